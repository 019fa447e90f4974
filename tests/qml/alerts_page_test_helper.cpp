#include "alerts_page_test_helper.h"

#include "bvxdata/bvxdata.h"
#include "core/ui/toast_service.h"
#include "screens/alerts/alerts_page_controller.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QObject>
#include <QQmlEngine>

#include "support/await_task.h"
#include "support/standin_answers.h"

namespace {

constexpr qint64 accountId = 42;

QString pathOf(const QString& kind) {
    if (kind == QLatin1String("devices"))
        return QStringLiteral("mobile/devices/%1").arg(accountId);
    if (kind == QLatin1String("locations"))
        return QStringLiteral("locations/account/%1").arg(accountId);
    return QStringLiteral("mobile/alerts/%1").arg(accountId);
}

} // namespace

// What the alerts page's view tests set up and read back (module BrenvoxAlertsTest, singleton AlertsTest).
// The page reads account 42 from the stand-in; the tests write its answers.
class AlertsPageTestHelper : public QObject {
    Q_OBJECT

public:
    explicit AlertsPageTestHelper(StandinServer& standin) : _standin(standin) {}
    ~AlertsPageTestHelper() override { finish(); }

    // The stored session of account 42, empty answers for every list, empty caches.
    Q_INVOKABLE void reset() {
        finish();
        SecureStorageService& storage = SecureStorageService::instance();
        awaitTask(storage.saveToken(QStringLiteral("alerts-view-token")));
        awaitTask(storage.saveAccountId(accountId));
        answer(QStringLiteral("devices"), 200, QStringLiteral("[]"));
        answer(QStringLiteral("locations"), 200, QStringLiteral("[]"));
        answer(QStringLiteral("alerts"), 200,
               QStringLiteral(R"({"alertDefinitions": [], "alertContacts": []})"));
        _standin.clearRequests();
    }

    Q_INVOKABLE void finish() {
        bvxdata::clearAll();
        ToastService::instance().clear();
    }

    // kind: "devices", "locations" or "alerts".
    Q_INVOKABLE void answer(const QString& kind, int status, const QString& body, int delayMs = 0) {
        _standin.setAnswer("GET", pathOf(kind), jsonAnswer(status, body.toUtf8(), delayMs));
    }

    Q_INVOKABLE int reads(const QString& kind) const {
        int count = 0;
        for (const StandinRequest& request : _standin.requests())
            count += request.method == "GET" && request.path == pathOf(kind) ? 1 : 0;
        return count;
    }

    // The page's tiles drawn as at that moment (ISO text).
    Q_INVOKABLE void attach(QObject* controllerObject, const QString& now) {
        auto* controller = qobject_cast<AlertsPageController*>(controllerObject);
        if (!controller)
            return;
        const QDateTime moment = QDateTime::fromString(now, Qt::ISODateWithMs);
        controller->alertTiles().setClock([moment] { return moment; });
    }

private:
    StandinServer& _standin;
};

void registerAlertsPageTestHelper(StandinServer& standin) {
    qmlRegisterSingletonType<AlertsPageTestHelper>(
        "BrenvoxAlertsTest", 1, 0, "AlertsTest",
        [&standin](QQmlEngine*, QJSEngine*) -> QObject* { return new AlertsPageTestHelper(standin); });
}

#include "alerts_page_test_helper.moc"
