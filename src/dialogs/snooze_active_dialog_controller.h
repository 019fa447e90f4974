#pragma once

#include "core/ui/dialog_save_progress.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>

struct DeviceModel;
struct DeviceSnoozesDTO;
namespace devices {
class DeviceBloc;
}

// The active-snooze dialog's one action: cancelling the snooze, waiting for the service.
class SnoozeActiveDialogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showSnoozeActiveDialog")
    Q_PROPERTY(DialogSaveProgress* progress READ progress CONSTANT)

public:
    SnoozeActiveDialogController(std::shared_ptr<DeviceSnoozesDTO> snooze,
                                 std::shared_ptr<DeviceModel> device, devices::DeviceBloc* bloc,
                                 QObject* parent = nullptr);

    DialogSaveProgress* progress() { return &_progress; }
    // Posts CancelDeviceSnoozeEvent, unless a cancellation runs; the dialog closes when it succeeded and
    // shows why when it did not.
    Q_INVOKABLE void cancelSnooze();

private:
    std::shared_ptr<DeviceSnoozesDTO> _snooze;
    std::shared_ptr<DeviceModel> _device;
    QPointer<devices::DeviceBloc> _bloc;
    DialogSaveProgress _progress;
};
