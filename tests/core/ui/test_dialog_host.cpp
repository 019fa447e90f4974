/*
 * Exercises DialogHost, the singleton that forwards DialogRequests to the installed presenter and
 * resumes the awaiting caller with a DialogResult. Each test constructs ScriptedDialogPresenter
 * objects on the stack; constructing one makes the host use it, and cleanup checks that none is
 * still installed after every test. Scripted results answer requests in order, and a request
 * beyond the script stays open until closeOpenDialog or closeAll ends it. Without a presenter the
 * host logs one warning, deletes the request's controller and resumes with no value.
 */
#include "core/ui/dialog_host.h"
#include "core/ui/role_permission_denied_dialog.h"
#include "services/navigator_service.h"
#include "support/app_wiring.h"
#include "support/await_task.h"
#include "support/dialog_outcome.h"
#include "support/recording_navigator.h"
#include "support/scripted_dialog_presenter.h"

#include <QtTest>
#include <memory>

namespace {

// Counts the host's requests to close everything.
class CountingPresenter : public ScriptedDialogPresenter {
public:
    // It counts first and then defers to the base class, so its open dialogs are still closed
    // without a result.
    void closeAll() override {
        ++closeAllCalls;
        ScriptedDialogPresenter::closeAll();
    }
    int closeAllCalls = 0;
};

// Builds a request without a controller; properties default to empty and dismissible to false.
DialogRequest request(DialogKind kind, QVariantMap properties = {}, bool dismissible = false) {
    return DialogRequest{kind, std::move(properties), dismissible};
}

} // namespace

class TestDialogHost : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test: a presenter left installed would answer the next test's requests.
    void cleanup() { QCOMPARE(DialogHost::instance().presenter(), nullptr); }

    // Without a presenter nothing hangs: one diagnostic line, the controller goes, and the caller goes
    // on without a result.
    void noPresenterResumesWithoutResult() {
        // The warning is matched exactly, including the dialog's component name, so renaming the
        // component fails this test.
        QTest::ignoreMessage(QtWarningMsg, "DialogHost: no dialog host for SupportInfoDialog");
        const QPointer<QObject> controller = new QObject;
        DialogRequest withController = request(DialogKind::SupportInfo);
        withController.controller = controller;
        const DialogResult result = awaitTask(DialogHost::instance().open(withController));
        QVERIFY(!result.has_value());
        // The QPointer going null shows that the host deleted the controller even though nothing
        // was shown.
        QVERIFY(!controller);

        QTest::ignoreMessage(QtWarningMsg, "DialogHost: no dialog host for RolePermissionDeniedDialog");
        // The role-denied helper takes the same path: it only has to complete, with the warning
        // expected just above.
        awaitTask(showRolePermissionDeniedDialog(QStringLiteral("Admin")));
    }

    void scriptedPresenterRecordsAndAnswers_data() {
        QTest::addColumn<DialogResult>("scripted");
        QTest::newRow("a result") << DialogResult(QVariant(QStringLiteral("saved")));
        QTest::newRow("a map") << DialogResult(QVariant(QVariantMap{{QStringLiteral("id"), 7}}));
        // An empty optional is scripted too, and it must come back as-is instead of leaving the
        // request open.
        QTest::newRow("no result") << DialogResult();
    }
    void scriptedPresenterRecordsAndAnswers() {
        QFETCH(DialogResult, scripted);
        ScriptedDialogPresenter presenter;
        presenter.scriptResult(scripted);

        const QVariantMap properties{{QStringLiteral("userName"), QStringLiteral("Ada")}};
        const DialogResult result =
            awaitTask(DialogHost::instance().open(request(DialogKind::AccountDeletion, properties, true)));
        QCOMPARE(result, scripted);
        QCOMPARE(presenter.requests().size(), 1);
        QCOMPARE(presenter.requests().at(0).kind, DialogKind::AccountDeletion);
        QCOMPARE(presenter.requests().at(0).properties, properties);
        QVERIFY(presenter.requests().at(0).dismissible);
        // A scripted answer closes its dialog at once, so none stays open afterwards.
        QCOMPARE(presenter.openCount(), 0);
    }

    // Answers go to requests in order; a request past the script stays open until it is closed.
    void callerResumesOnlyWhenTheDialogCloses() {
        ScriptedDialogPresenter presenter;
        // Only one answer is scripted, so the second request has to wait.
        presenter.scriptResult(QVariant(1));
        Outcome first, second;
        collect(DialogHost::instance().open(request(DialogKind::AccountDeletion)), first);
        collect(DialogHost::instance().open(request(DialogKind::SupportInfo)), second);
        QVERIFY(first.resumed);
        QCOMPARE(first.result, DialogResult(QVariant(1)));
        QVERIFY(!second.resumed);
        QCOMPARE(presenter.openCount(), 1);

        QVERIFY(presenter.closeOpenDialog(QVariant(2)));
        QVERIFY(second.resumed);
        QCOMPARE(second.result, DialogResult(QVariant(2)));
        // Nothing is left open, so closing again reports false.
        QVERIFY(!presenter.closeOpenDialog());
    }

    void presenterGoingClosesItsDialogsWithoutResult() {
        Outcome outcome;
        {
            ScriptedDialogPresenter presenter;
            collect(DialogHost::instance().open(request(DialogKind::AccountDeletion)), outcome);
            QVERIFY(!outcome.resumed);
        }
        // Leaving the scope destroys the presenter, which must resume its open request without a
        // value.
        QVERIFY(outcome.resumed);
        QVERIFY(!outcome.result.has_value());
    }

    // A presenter that goes after a newer one was installed leaves the newer one in place.
    void olderPresenterGoingKeepsTheNewerOne() {
        auto older = std::make_unique<ScriptedDialogPresenter>();
        ScriptedDialogPresenter newer;
        // Destroying the older presenter after the newer one was installed must not clear the
        // host's presenter.
        older.reset();
        QCOMPARE(DialogHost::instance().presenter(), &newer);
    }

    // The application's wiring, made twice as a second start-up call would: a push leaves the dialogs
    // open, a replacement of the whole stack closes each of them once, without a result.
    void replacingTheRouteStackClosesEveryDialog() {
        connectApplicationForTests();
        // Wiring twice must not double the connections; closeAllCalls below is expected to stay at
        // 1.
        connectApplicationForTests();
        NavigationService& navigation = NavigationService::instance();
        navigation.registerRoute(QStringLiteral("/login"), QUrl(QStringLiteral("page:/login")));
        RecordingNavigator navigator;
        CountingPresenter presenter;
        Outcome first, second;
        collect(DialogHost::instance().open(request(DialogKind::AccountDeletion)), first);
        collect(DialogHost::instance().open(request(DialogKind::SupportInfo)), second);

        QVERIFY(navigation.pushNamed(QStringLiteral("/login")));
        // A plain push leaves both unanswered dialogs open.
        QCOMPARE(presenter.openCount(), 2);
        // Passing true removes every route below the new one; that replacement is what triggers
        // closeAll.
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
        QCOMPARE(shown.kind, DialogKind::RolePermissionDenied);
        QCOMPARE(shown.properties, (QVariantMap{{QStringLiteral("roleName"), QStringLiteral("Add User")}}));
        // The helper sends the role name as the only property, in a request that is not
        // dismissible.
        QVERIFY(!shown.dismissible);
    }
};

QTEST_GUILESS_MAIN(TestDialogHost)
#include "test_dialog_host.moc"
