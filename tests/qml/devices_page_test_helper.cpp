#include "devices_page_test_helper.h"
#include "list_page_test_helper.h"

#include "bloc/device/device_bloc.h"
#include "data/models/device_model.h"
#include "data/models/device_snoozes_dto.h"
#include "screens/devices/devices_page_state.h"
#include "standin_server.h"

#include "support/standin_answers.h"

#include <QQmlEngine>
#include <optional>

#include "support/recording_navigator.h"

namespace {

// A null device or an unset id gives "none"; a device whose id is 12 gives "12".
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
        : ListPageTestHelper(standin, 41, QStringLiteral("devices-view-token")), _standin(standin) {}
    // Runs this class's teardown hook on destruction, so the navigator and recorded dialogs go
    // with the singleton; the base destructor then clears the shared data.
    ~DevicesPageTestHelper() override { onFinish(); }

    QStringList dialogs() const { return _dialogs; }
    // Empty until the first reset emplaces a navigator, and again after finish resets it.
    QStringList moves() const { return _navigator ? _navigator->moves : QStringList(); }

    // The page's tiles drawn as at that moment (ISO text), and its snooze dialogs recorded as
    // "active <snooze id> <device id>" and "snooze <device id>".
    Q_INVOKABLE void attach(QObject* controllerObject, const QString& now) {
        // An object that is not a DevicesPageState leaves the controller untouched.
        auto* controller = qobject_cast<DevicesPageState*>(controllerObject);
        if (!controller)
            return;
        // A string that does not parse gives an invalid QDateTime, and the clock then returns
        // that.
        const QDateTime moment = QDateTime::fromString(now, Qt::ISODateWithMs);
        // The moment is captured by value, so every later clock call returns the same instant.
        controller->tiles()->setClock([moment] { return moment; });
        // Tiles already shown are drawn again with that moment.
        controller->tiles()->setTiles(std::vector<DeviceTile>(controller->tiles()->allTiles()));
        // Starts from the defaults built for the controller's bloc; only the two snooze seams are
        // replaced below.
        DevicesPageDialogs seams = DevicesPageDialogs::defaults(controller->bloc());
        seams.showSnoozeActive = [this](std::shared_ptr<DeviceSnoozesDTO> snooze,
                                        std::shared_ptr<DeviceModel> device) {
            // A snooze with id 5 on device 12 records "active 5 12"; a null snooze or an unset id
            // records "none" in its place.
            const QString id = snooze && snooze->id ? QString::number(*snooze->id) : QStringLiteral("none");
            _dialogs.append(QStringLiteral("active %1 %2").arg(id, idText(device)));
        };
        seams.showSnoozeAlerts = [this](std::shared_ptr<DeviceModel> device) {
            _dialogs.append(QStringLiteral("snooze ") + idText(device));
        };
        // The seams capture this, so the helper must outlive the controller's use of them.
        controller->setDialogs(std::move(seams));
    }

    // False when the object is not a DevicesPageState or the bloc has no refresh timer, so nothing
    // null is dereferenced.
    Q_INVOKABLE bool refreshTimerActive(QObject* controllerObject) const {
        auto* controller = qobject_cast<DevicesPageState*>(controllerObject);
        return controller && controller->bloc().refreshTimer() &&
               controller->bloc().refreshTimer()->isActive();
    }

    // A change's answer, such as "POST" "snooze-alerts/".
    Q_INVOKABLE void answerChange(const QString& method, const QString& path, int status, const QString& body,
                                  int delayMs) {
        _standin.setAnswer(method.toLatin1(), path, jsonAnswer(status, body.toUtf8(), delayMs));
    }
    // Counts every logged request whose method is not GET; after a reset the log is empty, so two
    // GETs and one POST give 1.
    Q_INVOKABLE int writes() const {
        int count = 0;
        for (const StandinRequest& request : _standin.requests())
            count += request.method != "GET" ? 1 : 0;
        return count;
    }

    // What the snooze dialog's Save posts for the cached device: a snooze from that moment (ISO text).
    Q_INVOKABLE void postSnooze(QObject* controllerObject, int deviceId, const QString& start, int minutes) {
        auto* controller = qobject_cast<DevicesPageState*>(controllerObject);
        if (!controller)
            return;
        // Only devices the page already holds can be posted; an id with no tile posts nothing.
        for (const DeviceTile& tile : controller->tiles()->allTiles()) {
            // Location headers and device-less tiles are skipped, and an unset optional id never
            // equals deviceId.
            if (tile.isLocationHeader || !tile.device || tile.device->id != deviceId)
                continue;
            auto snooze = std::make_shared<DeviceSnoozesDTO>();
            snooze->id = 0;
            snooze->deviceId = deviceId;
            snooze->scheduledStart = QDateTime::fromString(start, Qt::ISODateWithMs);
            snooze->durationInMinutes = minutes;
            snooze->repeat = QStringLiteral("Never");
            snooze->status = QStringLiteral("Snoozed");
            // The first matching tile's own device pointer goes with the event, and the return
            // stops the search.
            controller->bloc().add(devices::SubmitDeviceSnoozeEvent{snooze, tile.device, {}});
            return;
        }
    }

protected:
    // Moves are recorded from each reset on.
    void onReset() override { _navigator.emplace(); }
    // Reset calls finish before anything else, so this also runs at the start of every reset and
    // each test begins with no moves and no dialogs.
    void onFinish() override {
        _navigator.reset();
        _dialogs.clear();
    }

private:
    StandinServer& _standin;
    std::optional<RecordingNavigator> _navigator;
    QStringList _dialogs;
};

// The engine's callback builds the helper; it keeps a reference to the server, so the server must
// outlive it.
void registerDevicesPageTestHelper(StandinServer& standin) {
    qmlRegisterSingletonType<DevicesPageTestHelper>(
        "BrenvoxDevicesTest", 1, 0, "DevicesTest",
        [&standin](QQmlEngine*, QJSEngine*) -> QObject* { return new DevicesPageTestHelper(standin); });
}

#include "devices_page_test_helper.moc"
