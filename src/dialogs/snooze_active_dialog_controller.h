#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>

struct DeviceModel;
struct DeviceSnoozesDTO;
namespace devices {
class DeviceBloc;
}

// The active-snooze dialog's one action: cancelling the snooze.
class SnoozeActiveDialogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showSnoozeActiveDialog")

public:
    SnoozeActiveDialogController(std::shared_ptr<DeviceSnoozesDTO> snooze, std::shared_ptr<DeviceModel> device,
                                 devices::DeviceBloc* bloc, QObject* parent = nullptr);

    // Posts CancelDeviceSnoozeEvent; the dialog closes itself afterwards.
    Q_INVOKABLE void cancelSnooze();

private:
    std::shared_ptr<DeviceSnoozesDTO> _snooze;
    std::shared_ptr<DeviceModel> _device;
    QPointer<devices::DeviceBloc> _bloc;
};
