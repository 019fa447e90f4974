#include "alerts_page_test_helper.h"
#include "list_page_test_helper.h"

#include "screens/alerts/alerts_page_state.h"
#include "standin_server.h"

#include <QQmlEngine>

// What the alerts page's view tests set up and read back (module BrenvoxAlertsTest, singleton AlertsTest):
// account 42.
class AlertsPageTestHelper : public ListPageTestHelper {
    Q_OBJECT

public:
    explicit AlertsPageTestHelper(StandinServer& standin)
        : ListPageTestHelper(standin, 42, QStringLiteral("alerts-view-token")) {}

    // The page's tiles drawn as at that moment (ISO text).
    Q_INVOKABLE void attach(QObject* controllerObject, const QString& now) {
        auto* controller = qobject_cast<AlertsPageState*>(controllerObject);
        if (!controller)
            return;
        const QDateTime moment = QDateTime::fromString(now, Qt::ISODateWithMs);
        controller->alertTiles().setClock([moment] { return moment; });
    }
};

void registerAlertsPageTestHelper(StandinServer& standin) {
    qmlRegisterSingletonType<AlertsPageTestHelper>(
        "BrenvoxAlertsTest", 1, 0, "AlertsTest",
        [&standin](QQmlEngine*, QJSEngine*) -> QObject* { return new AlertsPageTestHelper(standin); });
}

#include "alerts_page_test_helper.moc"
