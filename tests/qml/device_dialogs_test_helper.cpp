#include "device_dialogs_test_helper.h"

#include "dialog_scene_test_helper.h"

#include "bloc/device/device_bloc.h"
#include "bvxdata/bvxdata.h"
#include "core/async/run_detached.h"
#include "data/models/device_model.h"
#include "data/models/location_model.h"
#include "data/models/user_model.h"
#include "data/repository/alert_repository.h"
#include "data/repository/device_repository.h"
#include "data/repository/location_repository.h"
#include "data/repository/user_repository.h"
#include "dialogs/edit_channel_info_dialog.h"
#include "dialogs/edit_device_info_dialog.h"
#include "dialogs/show_snooze_active_dialog.h"
#include "dialogs/snooze_alerts_dialog.h"
#include "standin_server.h"

#include <QObject>
#include <QQmlEngine>

#include "support/standin_answers.h"

namespace {

// The owner tag given to runDetached for every dialog opened here.
const QString owner = QStringLiteral("DeviceDialogsTest");

} // namespace

// Opens the four dialogs on one cached device (id 301, part number "DAXO-8", channel "4" with database
// id 3014 and an active snooze 88) over a real DeviceBloc, whose requests go to the view tests'
// stand-in, answered 200 (module BrenvoxDeviceDialogsTest, singleton DeviceDialogsTest).
class DeviceDialogsTestHelper : public DialogSceneTestHelper {
    Q_OBJECT

public:
    explicit DeviceDialogsTestHelper(StandinServer& standin) : _standin(standin) {}

    // The device as the dialogs see it: "full", "emptyValues" (a values list without entries) or "bare"
    // (no part number, serial number, location or values).
    Q_INVOKABLE void reset(const QString& variant = QStringLiteral("full")) {
        // Closes dialogs left from the last test before the cache and bloc they use are replaced.
        closeAll();
        bvxdata::clearAll();
        // A new bloc each time; assigning it destroys the previous one.
        _bloc = std::make_unique<devices::DeviceBloc>(
            std::make_shared<DeviceRepository>(), std::make_shared<UserRepository>(),
            std::make_shared<LocationRepository>(), std::make_shared<AlertRepository>());
        _device = std::make_shared<DeviceModel>();
        _device->id = 301;
        _device->name = QStringLiteral("Intake Pump");
        _device->timezoneId = QStringLiteral("UTC");
        // Stays empty for "bare", so the device dialog gets no location.
        _location.reset();
        // Any text other than "bare" gets these fields; an unknown variant therefore acts like
        // "emptyValues", since only "full" adds a value below.
        if (variant != QLatin1String("bare")) {
            _device->serialNumber = QStringLiteral("SN-301");
            _device->partNumber = QStringLiteral("DAXO-8");
            _location = std::make_shared<LocationModel>();
            _location->name = QStringLiteral("Riverside Intake");
            _device->values = bvxdata::makeList<ValueModel>();
        }
        if (variant == QLatin1String("full")) {
            auto value = std::make_shared<ValueModel>();
            // A fixed UTC timestamp with milliseconds, independent of the clock.
            value->timeStamp = QDateTime(QDate(2026, 3, 1), QTime(9, 5, 7, 25), Qt::UTC);
            _device->values->push_back(value);
        }
        _channel = std::make_shared<ChannelModel>();
        _channel->id = 3014;
        _channel->channelId = QStringLiteral("4");
        _channel->channelName = QStringLiteral("Level");
        _channel->deviceId = 301;
        _channel->alertsActive = true;
        _device->channels.emplace({_channel});
        auto snooze = std::make_shared<DeviceSnoozesDTO>();
        snooze->id = 88;
        snooze->deviceId = 301;
        // Started ten minutes ago (−600 s), so the snooze is already running when a dialog opens.
        snooze->scheduledStart = QDateTime::currentDateTimeUtc().addSecs(-600);
        _device->snoozes.emplace({snooze});
        bvxdata::bvxDevices->push_back(_device);
        auto user = std::make_shared<UserModel>();
        user->id = 9;
        bvxdata::currentUser = user;

        // Answers for the requests the dialogs' saves send; answerWith can replace any of them
        // later.
        _standin.setAnswer("PUT", QStringLiteral("devices/301"), jsonAnswer(200, R"({"id":301})"));
        _standin.setAnswer("PUT", QStringLiteral("mobile/channels"), jsonAnswer(200, "{}"));
        _standin.setAnswer("POST", QStringLiteral("snooze-alerts/"), jsonAnswer(200, R"({"id":95})"));
        _standin.setAnswer("PUT", QStringLiteral("snooze-alerts/cancel/88"), jsonAnswer(200, "true"));
        // From here requests() lists only what the tests cause.
        _standin.clearRequests();
    }

    Q_INVOKABLE void openDevice() { runDetached(editDeviceInfoDialog(*_bloc, _device, _location), owner); }
    Q_INVOKABLE void openChannel() { runDetached(editChannelInfoDialog(*_bloc, _channel), owner); }
    Q_INVOKABLE void openSnooze() { runDetached(showSnoozeAlertsDialog(*_bloc, _device), owner); }
    Q_INVOKABLE void openSnoozeActive() {
        // The single snooze seeded by reset, id 88.
        runDetached(showSnoozeActiveDialog(*_bloc, _device->snoozes->front(), _device), owner);
    }

    // The devices values load, as the page's listener posts it (here answered with nothing).
    Q_INVOKABLE void giveValues() {
        auto value = std::make_shared<ValueModel>();
        value->timeStamp = QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);
        // Replaces the values list with one fresh value before posting the event, so the bloc
        // finds it when it handles the event.
        _device->values = bvxdata::makeList<ValueModel>();
        _device->values->push_back(value);
        _bloc->add(devices::AlertContactsRefreshed{});
    }

    // The answer of one request from now on; a delay keeps the save running meanwhile.
    Q_INVOKABLE void answerWith(const QString& method, const QString& path, int status, const QString& body,
                                int delayMs = 0) {
        _standin.setAnswer(method.toLatin1(), path, jsonAnswer(status, body.toUtf8(), delayMs));
    }

    // Each request sent: "METHOD path body".
    Q_INVOKABLE QStringList requests() const { return requestLinesWithBodies(_standin); }

    // The bloc is back on the list after a change.
    Q_INVOKABLE bool settled() const {
        // False before the first reset, when there is no bloc.
        return _bloc && std::holds_alternative<devices::DevicesPageLoadedState>(_bloc->state());
    }

    // The cached records as the tiles would draw them now.
    Q_INVOKABLE QString deviceName() const { return _device->name.value_or(QStringLiteral("none")); }
    Q_INVOKABLE QString channelName() const {
        // Compares pointers: "same record" while the cache still holds the object reset made,
        // "replaced" once a save has put a new object in its place.
        const std::shared_ptr<ChannelModel>& cached = _device->channels->front();
        return cached->channelName.value_or(QStringLiteral("none")) +
               (cached == _channel ? QStringLiteral(" (same record)") : QStringLiteral(" (replaced)")) +
               (cached->alertsActive ? QStringLiteral(" alarmed") : QString());
    }
    Q_INVOKABLE QStringList snoozeIds() const {
        QStringList ids;
        for (const std::shared_ptr<DeviceSnoozesDTO>& snooze : *_device->snoozes)
            ids.append(snooze->id ? QString::number(*snooze->id) : QStringLiteral("none"));
        return ids;
    }

private:
    StandinServer& _standin;
    std::unique_ptr<devices::DeviceBloc> _bloc;
    std::shared_ptr<DeviceModel> _device;
    std::shared_ptr<LocationModel> _location;
    std::shared_ptr<ChannelModel> _channel;
};

void registerDeviceDialogsTestHelper(StandinServer& standin) {
    qmlRegisterSingletonType<DeviceDialogsTestHelper>(
        "BrenvoxDeviceDialogsTest", 1, 0, "DeviceDialogsTest",
        [&standin](QQmlEngine*, QJSEngine*) -> QObject* { return new DeviceDialogsTestHelper(standin); });
}

#include "device_dialogs_test_helper.moc"
