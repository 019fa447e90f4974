#include "devices_page_test_helper.h"
#include "list_page_test_helper.h"

#include "bloc/device/device_bloc.h"
#include "data/models/device_model.h"
#include "data/models/device_snoozes_dto.h"
#include "screens/devices/devices_page_controller.h"
#include "standin_server.h"

#include <QQmlEngine>
#include <optional>

#include "support/recording_navigator.h"

namespace {

QString idText(const std::shared_ptr<DeviceModel>& device) {
    return device && device->id ? QString::number(*device->id) : QStringLiteral("none");
}

} // namespace

// What the devices page's view tests set up and read back (module BrenvoxDevicesTest, singleton
// DevicesTest): account 41, its snooze dialogs recorded.
class DevicesPageTestHelper : public ListPageTestHelper {
    Q_OBJECT
    Q_PROPERTY(QStringList dialogs READ dialogs)
    Q_PROPERTY(QStringList moves READ moves)

public:
    explicit DevicesPageTestHelper(StandinServer& standin)
        : ListPageTestHelper(standin, 41, QStringLiteral("devices-view-token")) {}
    ~DevicesPageTestHelper() override { onFinish(); }

    QStringList dialogs() const { return _dialogs; }
    QStringList moves() const { return _navigator ? _navigator->moves : QStringList(); }

    // The page's tiles drawn as at that moment (ISO text), and its snooze dialogs recorded as
    // "active <snooze id> <device id>" and "snooze <device id>".
    Q_INVOKABLE void attach(QObject* controllerObject, const QString& now) {
        auto* controller = qobject_cast<DevicesPageController*>(controllerObject);
        if (!controller)
            return;
        const QDateTime moment = QDateTime::fromString(now, Qt::ISODateWithMs);
        controller->tiles()->setClock([moment] { return moment; });
        // Tiles already shown are drawn again with that moment.
        controller->tiles()->setTiles(std::vector<DeviceTile>(controller->tiles()->allTiles()));
        DevicesPageDialogs seams = DevicesPageDialogs::defaults(controller->bloc());
        seams.showSnoozeActive = [this](std::shared_ptr<DeviceSnoozesDTO> snooze,
                                        std::shared_ptr<DeviceModel> device) {
            const QString id = snooze && snooze->id ? QString::number(*snooze->id) : QStringLiteral("none");
            _dialogs.append(QStringLiteral("active %1 %2").arg(id, idText(device)));
        };
        seams.showSnoozeAlerts = [this](std::shared_ptr<DeviceModel> device) {
            _dialogs.append(QStringLiteral("snooze ") + idText(device));
        };
        controller->setDialogs(std::move(seams));
    }

    Q_INVOKABLE bool refreshTimerActive(QObject* controllerObject) const {
        auto* controller = qobject_cast<DevicesPageController*>(controllerObject);
        return controller && controller->bloc().refreshTimer() &&
               controller->bloc().refreshTimer()->isActive();
    }

protected:
    // Moves are recorded from each reset on.
    void onReset() override { _navigator.emplace(); }
    void onFinish() override {
        _navigator.reset();
        _dialogs.clear();
    }

private:
    std::optional<RecordingNavigator> _navigator;
    QStringList _dialogs;
};

void registerDevicesPageTestHelper(StandinServer& standin) {
    qmlRegisterSingletonType<DevicesPageTestHelper>(
        "BrenvoxDevicesTest", 1, 0, "DevicesTest",
        [&standin](QQmlEngine*, QJSEngine*) -> QObject* { return new DevicesPageTestHelper(standin); });
}

#include "devices_page_test_helper.moc"
