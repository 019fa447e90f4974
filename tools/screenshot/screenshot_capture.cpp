#include "screenshot_capture.h"

#include "core/async/run_detached.h"
#include "screens/users/user_tile.h"
#include "screens/users/users_page_state.h"
#include "screenshot_alert_editors.h"
#include "screenshot_devices_page.h"
#include "screenshot_hmi_editor.h"
#include "screenshot_trend_page.h"
#include "screenshot_widget_config.h"
#include "services/navigator_service.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

namespace {
Q_LOGGING_CATEGORY(logScreenshot, "brenvox.screenshot")
} // namespace

namespace {

QQuickWindow* windowOf(QQmlApplicationEngine& engine) {
    return engine.rootObjects().isEmpty() ? nullptr
                                          : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
}

QObject* signinController(QQuickWindow* window) {
    QQuickItem* screen = window ? window->findChild<QQuickItem*>(QStringLiteral("signinScreen")) : nullptr;
    return screen ? screen->property("controller").value<QObject*>() : nullptr;
}

// Routes past the sign-in screen need a session: when the sign-in screen shows, signs in with
// BRENVOX_SCREENSHOT_USER, BRENVOX_SCREENSHOT_PASSWORD and the texted code BRENVOX_SCREENSHOT_CODE; the
// sign-in lands on "/home".
bool signIn(QQuickWindow* window) {
    QObject* controller = signinController(window);
    if (!controller)
        return false;
    controller->setProperty("userName", qEnvironmentVariable("BRENVOX_SCREENSHOT_USER"));
    controller->setProperty("password", qEnvironmentVariable("BRENVOX_SCREENSHOT_PASSWORD"));
    controller->setProperty("code", qEnvironmentVariable("BRENVOX_SCREENSHOT_CODE"));
    QMetaObject::invokeMethod(controller, "submit");
    return true;
}

// The users page's edit button on the signed-in user's own tile.
bool editOwnUser(QQuickWindow* window) {
    UsersPageState* page = window ? window->findChild<UsersPageState*>() : nullptr;
    UserTileListModel* tiles = page ? page->tiles() : nullptr;
    for (int row = 0; tiles && row < tiles->rowCount(); ++row) {
        if (tiles->userAt(row) && isSignedInUser(*tiles->userAt(row))) {
            page->editUser(row);
            return true;
        }
    }
    return false;
}

// What the picture should show beyond the route: "drawer" opens the page's navigation drawer, "newHmi"
// presses the home page's create button, "code" signs in with BRENVOX_SCREENSHOT_USER and
// BRENVOX_SCREENSHOT_PASSWORD so that the service asks for the code; on "/users", "editSelf" opens the
// edit-user dialog on the operator's own record and "password" goes on from there to change the password;
// "expand" opens the first tile of the devices or the alerts page; on "/alert_contacts", "addContact" and
// "editContact" open the add dialog and the edit dialog of the second contact. The HMI editor's actions
// are in screenshot_hmi_editor.h (tried first, as "edit" is also the trend page's), the trend page's in
// screenshot_trend_page.h, the devices page's dialogs in screenshot_devices_page.h and "widgetConfig" in
// screenshot_widget_config.h.
void runAction(QQuickWindow* window, const QString& action) {
    if (!window || action.isEmpty())
        return;
    if (action == QLatin1String("drawer")) {
        if (QQuickItem* drawer = window->findChild<QQuickItem*>(QStringLiteral("pageDrawer")))
            QMetaObject::invokeMethod(drawer, "open");
        return;
    }
    if (action == QLatin1String("newHmi")) {
        if (QQuickItem* button = window->findChild<QQuickItem*>(QStringLiteral("homeCreateButton")))
            QMetaObject::invokeMethod(button, "clicked");
        return;
    }
    if (action == QLatin1String("code")) {
        QObject* controller = signinController(window);
        if (!controller)
            return;
        controller->setProperty("userName", qEnvironmentVariable("BRENVOX_SCREENSHOT_USER"));
        controller->setProperty("password", qEnvironmentVariable("BRENVOX_SCREENSHOT_PASSWORD"));
        QMetaObject::invokeMethod(controller, "submit");
        return;
    }
    // The home page's editor actions (its "edit" before the trend page's).
    if (runHmiEditorScreenshotAction(window, action))
        return;
    // The alert editors' actions (screenshot_alert_editors.h), before the trend page's "pick".
    if (isAlertEditorScreenshotAction(window, action)) {
        runDetached(runAlertEditorScreenshotAction(window, action), QStringLiteral("Screenshot"));
        return;
    }
    if (isTrendPageScreenshotAction(action)) {
        runDetached(runTrendPageScreenshotAction(window, action), QStringLiteral("Screenshot"));
        return;
    }
    if (action == QLatin1String("editSelf")) {
        editOwnUser(window);
        return;
    }
    if (action == QLatin1String("password")) {
        if (!editOwnUser(window))
            return;
        QTimer::singleShot(500, window, [window] {
            if (QObject* button = window->findChild<QObject*>(QStringLiteral("changePasswordButton")))
                QMetaObject::invokeMethod(button, "clicked");
        });
        return;
    }
    if (action == QLatin1String("expand")) {
        QQuickItem* page = window->findChild<QQuickItem*>(QStringLiteral("devicesPage"));
        QObject* controller = page ? page->property("controller").value<QObject*>() : nullptr;
        if (controller)
            QMetaObject::invokeMethod(controller, "expandFirstDevice");
        // On "/alerts" it opens the first alert tile.
        QQuickItem* alertsPage = window->findChild<QQuickItem*>(QStringLiteral("alertsPage"));
        QObject* alerts = alertsPage ? alertsPage->property("controller").value<QObject*>() : nullptr;
        if (alerts)
            QMetaObject::invokeMethod(alerts, "expandFirstTile");
        return;
    }
    if (action == QLatin1String("addContact") || action == QLatin1String("editContact")) {
        // The alert contacts page's add button, or the settings button of its second tile.
        QQuickItem* page = window->findChild<QQuickItem*>(QStringLiteral("alertContactsPage"));
        QObject* controller = page ? page->property("controller").value<QObject*>() : nullptr;
        if (controller && action == QLatin1String("addContact"))
            QMetaObject::invokeMethod(controller, "addContact");
        else if (controller)
            QMetaObject::invokeMethod(controller, "editContact", Q_ARG(int, 1));
        return;
    }
    if (isDevicesPageScreenshotAction(action)) {
        runDetached(runDevicesPageScreenshotAction(window, action), QStringLiteral("Screenshot"));
        return;
    }
    if (isWidgetConfigScreenshotAction(action)) {
        runDetached(runWidgetConfigScreenshotAction(window), QStringLiteral("Screenshot"));
        return;
    }
    qCWarning(logScreenshot).noquote() << "Screenshot: unknown action" << action;
}

} // namespace

void ScreenshotCapture::installIfRequested(QQmlApplicationEngine& engine) {
    const QString file = qEnvironmentVariable("BRENVOX_SCREENSHOT_FILE");
    if (file.isEmpty())
        return;
    bool ok = false;
    int delayMs = qEnvironmentVariableIntValue("BRENVOX_SCREENSHOT_DELAY_MS", &ok);
    if (!ok)
        delayMs = 3000;
    // "ROUTE" or "ROUTE#ACTION"; "/" is the first view as the session leaves it.
    const QString target = qEnvironmentVariable("BRENVOX_SCREENSHOT_ROUTE", QStringLiteral("/"));
    const QString route = target.section(u'#', 0, 0);
    const QString action = target.section(u'#', 1);
    const bool needsSession = !route.isEmpty() && route != QLatin1String("/") && !route.startsWith(u"/login");
    QTimer::singleShot(delayMs / 4, &engine, [&engine, route, needsSession] {
        // Without a session the route is the sign-in's own landing page, "/home", or one pushed after it.
        const bool signedIn = needsSession && signIn(windowOf(engine));
        if (signedIn && route == QLatin1String("/home"))
            return;
        if (!route.isEmpty() && route != QLatin1String("/"))
            QTimer::singleShot(signedIn ? 1000 : 0, &engine, [route] {
                NavigationService::instance().pushNamedAndRemoveUntil(route, true);
            });
    });
    QTimer::singleShot(2 * delayMs / 3, &engine, [&engine, action] { runAction(windowOf(engine), action); });
    QTimer::singleShot(delayMs, &engine, [&engine, file] {
        QQuickWindow* window = windowOf(engine);
        const bool saved = window && window->grabWindow().save(file);
        qCInfo(logScreenshot).noquote()
            << (saved ? "Screenshot: saved " : "Screenshot: could not save ") + file;
        QCoreApplication::exit(saved ? 0 : 1);
    });
}
