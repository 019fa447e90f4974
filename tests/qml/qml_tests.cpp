#include "alerts_page_test_helper.h"
#include "core/async/run_detached.h"
#include "core/errors/app_error.h"
#include "core/ui/app_error_presentation.h"
#include "core/ui/application_fonts.h"
#include "core/ui/role_permission_denied_dialog.h"
#include "core/ui/toast_service.h"
#include "data/api/brenvox_api_client.h"
#include "device_dialogs_test_helper.h"
#include "devices_page_test_helper.h"
#include "frame_test_helper.h"
#include "hmi_widget_test_helper.h"
#include "services/navigator_service.h"
#include "signin_test_helper.h"
#include "standin_server.h"
#include "trend_graph_dialog_test_helper.h"
#include "trend_test_helper.h"
#include "users_page_test_helper.h"
#include "tank_graph_test_helper.h"
#include "widget_command_dialog_test_helper.h"
#include "alert_contacts_page_test_helper.h"
#include "widget_config_dialog_test_helper.h"
#include "alert_editors_test_helper.h"
#include "hmi_editor_layout_test_helper.h"

#include <QApplication>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest>

#include "support/app_wiring.h"

Q_IMPORT_QML_PLUGIN(BrenvoxPlugin)

namespace {

// Support contact values of the view tests, so that they are seen to come from the settings.
constexpr auto testSupportPhone = "+1 (555) 010-7788";
constexpr auto testSupportEmail = "help@views.test";

} // namespace

// What the view tests hand to the views from C++ (module BrenvoxTest, singleton ViewTest).
class ViewTestHelper : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString supportPhone READ supportPhone CONSTANT)
    Q_PROPERTY(QString supportEmail READ supportEmail CONSTANT)

public:
    QString supportPhone() const { return QString::fromLatin1(testSupportPhone); }
    QString supportEmail() const { return QString::fromLatin1(testSupportEmail); }

    // The presentation of an error of the kind named ("NetworkError", ..., anything else is unknown).
    Q_INVOKABLE AppErrorPresentation error(const QString& kind, const QString& userMessage) const {
        const auto withMessage = [&](auto error) {
            error.userMessage = userMessage;
            return AppErrorPresentation(AppError(error));
        };
        if (kind == QLatin1String("NetworkError"))
            return withMessage(NetworkError{});
        if (kind == QLatin1String("AuthError"))
            return withMessage(AuthError{});
        if (kind == QLatin1String("ServerError"))
            return withMessage(ServerError{});
        if (kind == QLatin1String("ValidationError"))
            return withMessage(ValidationError{});
        return withMessage(UnknownError{});
    }

    Q_INVOKABLE void showRolePermissionDeniedDialog(const QString& roleName) const {
        runDetached(::showRolePermissionDeniedDialog(roleName), QStringLiteral("ViewTest"));
    }

    // No message bar or toast shown or waiting.
    Q_INVOKABLE void clearToasts() const { ToastService::instance().clear(); }
};

// Every view test runs with the client's fonts and style.
class QmlTestSetup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() {
        // Before the settings are first read.
        qputenv("BRENVOX_SUPPORT_PHONE", testSupportPhone);
        qputenv("BRENVOX_SUPPORT_EMAIL", testSupportEmail);
        QQuickStyle::setStyle(QStringLiteral("Material"));
        ApplicationFonts::load();
        // One in-process stand-in service for every view test that makes REST calls.
        static StandinServer standin;
        standin.listenOnLoopback();
        BrenvoxApiClient::initializeForTests(standin.apiBaseUrl());
        connectApplicationForTests();
        registerSigninTestHelper(standin);
        registerFrameTestHelper(standin);
        registerTrendTestHelper(standin);
        registerTrendGraphDialogTestHelper();
        registerHmiWidgetTestHelper();
        registerUsersPageTestHelper(standin);
        registerTankGraphTestHelper(standin);
        registerWidgetCommandDialogTestHelper(standin);
        registerDevicesPageTestHelper(standin);
        registerAlertsPageTestHelper(standin);
        registerAlertContactsPageTestHelper(standin);
        registerDeviceDialogsTestHelper(standin);
        registerWidgetConfigDialogTestHelper();
        registerAlertEditorsTestHelper(standin);
        registerHmiEditorLayoutTestHelper(standin);
        qmlRegisterSingletonType<ViewTestHelper>(
            "BrenvoxTest", 1, 0, "ViewTest",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new ViewTestHelper; });
    }
    void qmlEngineAvailable(QQmlEngine*) {}
};

// The chart view is drawn with the widgets' painting, so it needs a QApplication; the stock main makes a
// QGuiApplication, and Qt Quick Test keeps an application that already exists.
int main(int argc, char** argv) {
    QTEST_SET_MAIN_SOURCE_PATH
    QApplication application(argc, argv);
    QmlTestSetup setup;
    return quick_test_main_with_setup(argc, argv, "brenvox_views", QUICK_TEST_SOURCE_DIR, &setup);
}
#include "qml_tests.moc"
