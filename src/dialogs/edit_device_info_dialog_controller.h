#pragma once

#include "core/ui/dialog_save_progress.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

struct DeviceModel;
struct LocationModel;
namespace devices {
class DeviceBloc;
}

// The device info dialog: the device's details and a name field. Save posts a copy of the device with
// the typed name; the cached device keeps its name until the service has accepted the new one.
class EditDeviceInfoDialogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by editDeviceInfoDialog")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString partNumberText READ partNumberText CONSTANT)
    Q_PROPERTY(QString locationText READ locationText CONSTANT)
    Q_PROPERTY(QString lastReportText READ lastReportText NOTIFY shownChanged)
    Q_PROPERTY(DialogSaveProgress* progress READ progress CONSTANT)

public:
    EditDeviceInfoDialogController(std::shared_ptr<DeviceModel> device,
                                   std::shared_ptr<LocationModel> location, devices::DeviceBloc* bloc,
                                   QObject* parent = nullptr);

    QString title() const;
    QString name() const { return _name; }
    void setName(const QString& name);
    QString partNumberText() const;
    QString locationText() const;
    // "Fetching data..." until the device has values, then the first value's time.
    QString lastReportText() const;

    // The device as it would be sent: a copy with the typed name.
    std::shared_ptr<DeviceModel> editedCopy() const;
    DialogSaveProgress* progress() { return &_progress; }
    // Posts SubmitEditedDeviceModelEvent, unless a save runs; the dialog closes when it succeeded and
    // shows why when it did not.
    Q_INVOKABLE void save();

signals:
    void nameChanged();
    // The bloc emitted a state: the values may have come meanwhile.
    void shownChanged();

private:
    std::shared_ptr<DeviceModel> _device;
    std::shared_ptr<LocationModel> _location;
    QPointer<devices::DeviceBloc> _bloc;
    QString _name;
    DialogSaveProgress _progress;
};
