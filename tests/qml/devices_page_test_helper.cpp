#include "devices_page_test_helper.h"

#include "bloc/device/device_bloc.h"
#include "bvxdata/bvxdata.h"
#include "core/ui/toast_service.h"
#include "data/models/device_model.h"
#include "data/models/device_snoozes_dto.h"
#include "screens/devices/devices_page_controller.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QObject>
#include <QQmlEngine>
#include <optional>

#include "support/await_task.h"
#include "support/recording_navigator.h"
#include "support/standin_answers.h"

namespace {

constexpr qint64 accountId = 41;

QString pathOf(const QString& kind) {
    if (kind == QLatin1String("devices"))
        return QStringLiteral("mobile/devices/%1").arg(accountId);
    if (kind == QLatin1String("values"))
        return QStringLiteral("mobile/devices/%1/values").arg(accountId);
    if (kind == QLatin1String("locations"))
        return QStringLiteral("locations/account/%1").arg(accountId);
    return QStringLiteral("mobile/alerts/%1").arg(accountId);
}

QString idText(const std::shared_ptr<DeviceModel>& device) {
    return device && device->id ? QString::number(*device->id) : QStringLiteral("none");
}

} // namespace

// What the devices page's view tests set up and read back (module BrenvoxDevicesTest, singleton
// DevicesTest). The page reads account 41 from the stand-in; the tests write its answers.
class DevicesPageTestHelper : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList dialogs READ dialogs)
    Q_PROPERTY(QStringList moves READ moves)

public:
    explicit DevicesPageTestHelper(StandinServer& standin) : _standin(standin) {}
    ~DevicesPageTestHelper() override { finish(); }

    QStringList dialogs() const { return _dialogs; }
    QStringList moves() const { return _navigator ? _navigator->moves : QStringList(); }

    // The stored session of account 41, empty answers for every list, empty caches, moves recorded.
    Q_INVOKABLE void reset() {
        finish();
        SecureStorageService& storage = SecureStorageService::instance();
        awaitTask(storage.saveToken(QStringLiteral("devices-view-token")));
        awaitTask(storage.saveAccountId(accountId));
        for (const char* kind : {"devices", "values", "locations"})
            answer(QString::fromLatin1(kind), 200, QStringLiteral("[]"));
        answer(QStringLiteral("alerts"), 200,
               QStringLiteral(R"({"alertDefinitions": [], "alertContacts": []})"));
        _navigator.emplace();
        _standin.clearRequests();
    }

    Q_INVOKABLE void finish() {
        _navigator.reset();
        _dialogs.clear();
        bvxdata::clearAll();
        ToastService::instance().clear();
    }

    // kind: "devices", "values", "locations" or "alerts".
    Q_INVOKABLE void answer(const QString& kind, int status, const QString& body, int delayMs = 0) {
        _standin.setAnswer("GET", pathOf(kind), jsonAnswer(status, body.toUtf8(), delayMs));
    }

    Q_INVOKABLE int reads(const QString& kind) const {
        int count = 0;
        for (const StandinRequest& request : _standin.requests())
            count += request.method == "GET" && request.path == pathOf(kind) ? 1 : 0;
        return count;
    }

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

private:
    StandinServer& _standin;
    std::optional<RecordingNavigator> _navigator;
    QStringList _dialogs;
};

void registerDevicesPageTestHelper(StandinServer& standin) {
    qmlRegisterSingletonType<DevicesPageTestHelper>(
        "BrenvoxDevicesTest", 1, 0, "DevicesTest",
        [&standin](QQmlEngine*, QJSEngine*) -> QObject* { return new DevicesPageTestHelper(standin); });
}

#include "devices_page_test_helper.moc"
