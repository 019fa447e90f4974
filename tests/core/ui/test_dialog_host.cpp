#include "core/ui/dialog_host.h"
#include "core/ui/quick_dialog_presenter.h"
#include "dialogs/role_permission_denied_dialog.h"
#include "services/navigator_service.h"
#include "support/app_wiring.h"
#include "support/await_task.h"
#include "support/recording_navigator.h"
#include "support/scripted_dialog_presenter.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>
#include <memory>

Q_IMPORT_QML_PLUGIN(BrenvoxPlugin)

using DialogResult = std::optional<QVariant>;
Q_DECLARE_METATYPE(DialogResult)

namespace {

// Where an open() that is left running puts its result once the dialog closes.
struct Outcome {
    bool resumed = false;
    DialogResult result;
};

QCoro::Task<> collect(QCoro::Task<DialogResult> opening, Outcome& outcome) {
    outcome.result = co_await std::move(opening);
    outcome.resumed = true;
}

// Counts the host's requests to close everything.
class CountingPresenter : public ScriptedDialogPresenter {
public:
    void closeAll() override {
        ++closeAllCalls;
        ScriptedDialogPresenter::closeAll();
    }
    int closeAllCalls = 0;
};

DialogRequest request(const QString& name, QVariantMap properties = {}, bool dismissible = false) {
    return DialogRequest{name, std::move(properties), dismissible};
}

} // namespace

class TestDialogHost : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }
    void cleanup() { QCOMPARE(DialogHost::instance().presenter(), nullptr); }

    // Without a presenter nothing hangs: one diagnostic line, and the caller goes on without a result.
    void noPresenterResumesWithoutResult() {
        QTest::ignoreMessage(QtWarningMsg, "DialogHost: no dialog host for EditUserDialog");
        const DialogResult result = awaitTask(DialogHost::instance().open(request("EditUserDialog")));
        QVERIFY(!result.has_value());

        QTest::ignoreMessage(QtWarningMsg, "DialogHost: no dialog host for RolePermissionDeniedDialog");
        awaitTask(showRolePermissionDeniedDialog(QStringLiteral("Admin")));
    }

    void scriptedPresenterRecordsAndAnswers_data() {
        QTest::addColumn<DialogResult>("scripted");
        QTest::newRow("a result") << DialogResult(QVariant(QStringLiteral("saved")));
        QTest::newRow("a map") << DialogResult(QVariant(QVariantMap{{QStringLiteral("id"), 7}}));
        QTest::newRow("no result") << DialogResult();
    }
    void scriptedPresenterRecordsAndAnswers() {
        QFETCH(DialogResult, scripted);
        ScriptedDialogPresenter presenter;
        presenter.scriptResult(scripted);

        const QVariantMap properties{{QStringLiteral("userName"), QStringLiteral("Ada")}};
        const DialogResult result =
            awaitTask(DialogHost::instance().open(request("EditUserDialog", properties, true)));
        QCOMPARE(result, scripted);
        QCOMPARE(presenter.requests().size(), 1);
        QCOMPARE(presenter.requests().at(0).name, QStringLiteral("EditUserDialog"));
        QCOMPARE(presenter.requests().at(0).properties, properties);
        QVERIFY(presenter.requests().at(0).dismissible);
        QCOMPARE(presenter.openCount(), 0);
    }

    // Answers go to requests in order; a request past the script stays open until it is closed.
    void callerResumesOnlyWhenTheDialogCloses() {
        ScriptedDialogPresenter presenter;
        presenter.scriptResult(QVariant(1));
        Outcome first, second;
        collect(DialogHost::instance().open(request("FirstDialog")), first);
        collect(DialogHost::instance().open(request("SecondDialog")), second);
        QVERIFY(first.resumed);
        QCOMPARE(first.result, DialogResult(QVariant(1)));
        QVERIFY(!second.resumed);
        QCOMPARE(presenter.openCount(), 1);

        QVERIFY(presenter.closeOpenDialog(QVariant(2)));
        QVERIFY(second.resumed);
        QCOMPARE(second.result, DialogResult(QVariant(2)));
        QVERIFY(!presenter.closeOpenDialog());
    }

    void presenterGoingClosesItsDialogsWithoutResult() {
        Outcome outcome;
        {
            ScriptedDialogPresenter presenter;
            collect(DialogHost::instance().open(request("EditUserDialog")), outcome);
            QVERIFY(!outcome.resumed);
        }
        QVERIFY(outcome.resumed);
        QVERIFY(!outcome.result.has_value());
    }

    // A presenter that goes after a newer one was installed leaves the newer one in place.
    void olderPresenterGoingKeepsTheNewerOne() {
        auto older = std::make_unique<ScriptedDialogPresenter>();
        ScriptedDialogPresenter newer;
        older.reset();
        QCOMPARE(DialogHost::instance().presenter(), &newer);
    }

    // The application's wiring, made twice as a second start-up call would: a push leaves the dialogs
    // open, a replacement of the whole stack closes each of them once, without a result.
    void replacingTheRouteStackClosesEveryDialog() {
        connectApplicationForTests();
        connectApplicationForTests();
        NavigationService& navigation = NavigationService::instance();
        navigation.registerRoute(QStringLiteral("/login"), QUrl(QStringLiteral("page:/login")));
        RecordingNavigator navigator;
        CountingPresenter presenter;
        Outcome first, second;
        collect(DialogHost::instance().open(request("FirstDialog")), first);
        collect(DialogHost::instance().open(request("SecondDialog")), second);

        QVERIFY(navigation.pushNamed(QStringLiteral("/login")));
        QCOMPARE(presenter.openCount(), 2);
        QVERIFY(navigation.pushNamedAndRemoveUntil(QStringLiteral("/login"), true));
        QCOMPARE(presenter.closeAllCalls, 1);
        QVERIFY(first.resumed && second.resumed);
        QVERIFY(!first.result && !second.result);
        QCOMPARE(navigator.moves, (QStringList{"push page:/login", "replace all with page:/login"}));
    }

    void accessDeniedDialogShowsAndReturnsAtOnce() {
        ScriptedDialogPresenter presenter;
        awaitTask(showRolePermissionDeniedDialog(QStringLiteral("Add User")));
        QCOMPARE(presenter.openCount(), 1);
        QCOMPARE(presenter.requests().size(), 1);
        const DialogRequest& shown = presenter.requests().at(0);
        QCOMPARE(shown.name, QStringLiteral("RolePermissionDeniedDialog"));
        QCOMPARE(shown.properties, (QVariantMap{{QStringLiteral("roleName"), QStringLiteral("Add User")}}));
        QVERIFY(!shown.dismissible);
    }

    // The window's presenter: a modal popup in the overlay, closed with finish(value) or without a result.
    void windowPresenterOpensModalPopups_data() {
        QTest::addColumn<bool>("dismissible");
        QTest::addColumn<int>("closePolicy");
        QTest::addColumn<QVariant>("finishWith");
        QTest::addColumn<DialogResult>("expected");
        QTest::newRow("finished with a value") << false << 0x00 << QVariant(QStringLiteral("saved"))
                                               << DialogResult(QVariant(QStringLiteral("saved")));
        QTest::newRow("closed without a result") << true << (0x01 | 0x10) << QVariant() << DialogResult();
    }
    void windowPresenterOpensModalPopups() {
        QFETCH(bool, dismissible);
        QFETCH(int, closePolicy);
        QFETCH(QVariant, finishWith);
        QFETCH(DialogResult, expected);

        QQmlEngine engine;
        std::unique_ptr<QQuickWindow> window = createWindow(engine);
        QVERIFY(window);
        auto* presenter = window->findChild<QuickDialogPresenter*>(QStringLiteral("dialogHost"));
        QVERIFY(presenter);
        QCOMPARE(DialogHost::instance().presenter(), presenter);

        Outcome outcome;
        collect(DialogHost::instance().open(request(
                    "BvxDialog", {{QStringLiteral("objectName"), QStringLiteral("probe")}}, dismissible)),
                outcome);
        QObject* dialog = presenter->findChild<QObject*>(QStringLiteral("probe"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QVERIFY(dialog->property("modal").toBool());
        QCOMPARE(dialog->property("closePolicy").toInt(), closePolicy);
        QCOMPARE(dialog->property("parent").value<QQuickItem*>(), presenter->overlay());
        QVERIFY(presenter->overlay());
        QCOMPARE(presenter->openCount(), 1);

        if (finishWith.isValid())
            QMetaObject::invokeMethod(dialog, "finish", Q_ARG(QVariant, finishWith));
        else
            QMetaObject::invokeMethod(dialog, "close");
        QTRY_VERIFY(outcome.resumed);
        QCOMPARE(outcome.result, expected);
        QCOMPARE(presenter->openCount(), 0);

        window.reset();
        QCOMPARE(DialogHost::instance().presenter(), nullptr);
    }

    void windowPresenterGoingResumesOpenDialogs() {
        QQmlEngine engine;
        std::unique_ptr<QQuickWindow> window = createWindow(engine);
        QVERIFY(window);
        Outcome outcome;
        collect(DialogHost::instance().open(request("BvxDialog")), outcome);
        QVERIFY(!outcome.resumed);
        window.reset();
        QVERIFY(outcome.resumed);
        QVERIFY(!outcome.result.has_value());
    }

    void windowPresenterRefusesWhatIsNoDialog_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("diagnostic");
        QTest::newRow("unknown type") << "NoSuchDialog"
                                      << "DialogHost: cannot open NoSuchDialog: .*";
        QTest::newRow("not a type name") << "Item {} Rectangle"
                                         << "DialogHost: cannot open Item \\{\\} Rectangle";
        QTest::newRow("not a popup") << "BvxAppBar"
                                     << "DialogHost: cannot open BvxAppBar: .*closePolicy.*";
    }
    void windowPresenterRefusesWhatIsNoDialog() {
        QFETCH(QString, name);
        QFETCH(QString, diagnostic);
        QQmlEngine engine;
        std::unique_ptr<QQuickWindow> window = createWindow(engine);
        QVERIFY(window);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QLatin1Char('^') + diagnostic + QLatin1Char('$')));
        const DialogResult result = awaitTask(DialogHost::instance().open(request(name)));
        QVERIFY(!result.has_value());
        QCOMPARE(window->findChild<QuickDialogPresenter*>()->openCount(), 0);
    }

private:
    static std::unique_ptr<QQuickWindow> createWindow(QQmlEngine& engine) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport Brenvox\n"
                          "ApplicationWindow { width: 640; height: 480; visible: true\n"
                          "    DialogHostView { anchors.fill: parent } }\n",
                          QUrl(QStringLiteral("qrc:/test_dialog_host/Window.qml")));
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
        if (!window)
            qWarning().noquote() << component.errorString();
        else if (!QTest::qWaitForWindowExposed(window.get()))
            window.reset();
        return window;
    }
};

QTEST_MAIN(TestDialogHost)
#include "test_dialog_host.moc"
