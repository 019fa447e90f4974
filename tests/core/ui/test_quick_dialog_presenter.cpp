/*
 * Runs QuickDialogPresenter inside a real QML window built around DialogHostView, so DialogHost
 * requests become popups in the window's overlay. init creates a fresh engine and window for each
 * test and finds the presenter by object name; cleanup destroys both and checks that the host has
 * no presenter left. The tests open every dialog kind through its public show function, compare
 * the results of finish and close, check that only the topmost of two stacked dialogs is modal,
 * and check that bad properties or controllers are refused with one warning and no dialog. Blocs,
 * repositories and the sign-in form are members, so they outlive any dialog opened on them.
 */
#include "app/app_services.h"
#include "bloc/alert_contacts/alert_contacts_bloc.h"
#include "bloc/alerts/alerts_bloc.h"
#include "bloc/device/device_bloc.h"
#include "bloc/hmi_edit/hmi_edit_bloc.h"
#include "bloc/users/users_bloc.h"
#include "core/ui/dialog_host.h"
#include "core/ui/quick_dialog_presenter.h"
#include "core/ui/role_permission_denied_dialog.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/brenvox_role_model.h"
#include "data/models/device_model.h"
#include "data/models/hmi_widget_model.h"
#include "data/models/saved_trend_graph_model.h"
#include "data/models/user_model.h"
#include "data/repository/alert_repository.h"
#include "data/repository/device_repository.h"
#include "data/repository/hmi_repository.h"
#include "data/repository/location_repository.h"
#include "data/repository/user_repository.h"
#include "dialogs/account_deletion_dialog.h"
#include "dialogs/add_alert_contact_dialog.h"
#include "dialogs/add_user_dialog.h"
#include "dialogs/alerts_edit_alert_dialog.h"
#include "dialogs/change_password_dialog.h"
#include "dialogs/deletion_request_submitted_dialog.h"
#include "dialogs/devices_add_contact2alert_dialog.h"
#include "dialogs/devices_edit_alert_dialog.h"
#include "dialogs/edit_channel_info_dialog.h"
#include "dialogs/edit_device_info_dialog.h"
#include "dialogs/edit_user_dialog.h"
#include "dialogs/show_command_hmi_widget_dialog.h"
#include "dialogs/show_config_hmi_widget_dialog.h"
#include "dialogs/show_edit_trendgraph_dialog.h"
#include "dialogs/show_hmi_discard_changes_dialog.h"
#include "dialogs/show_new_hmi_dialog.h"
#include "dialogs/show_snooze_active_dialog.h"
#include "dialogs/signin_form.h"
#include "dialogs/snooze_alerts_dialog.h"
#include "dialogs/support_info_dialog.h"
#include "dialogs/verification_code_dialog.h"
#include "support/await_task.h"
#include "support/dialog_outcome.h"
#include "widgets/hmi/show_hmi_confirm_delete_widget_dialog.h"
#include "widgets/trend_series_edit_state.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>

// Links in the statically built QML module so that the Brenvox import in the window source
// resolves.
Q_IMPORT_QML_PLUGIN(BrenvoxPlugin)

namespace {

// Overload for show functions that end with an optional reason string: a reason becomes the
// outcome's result, and resumed is set either way.
QCoro::Task<> collect(QCoro::Task<std::optional<QString>> opening, Outcome& outcome) {
    const std::optional<QString> reason = co_await std::move(opening);
    if (reason)
        outcome.result = QVariant(*reason);
    outcome.resumed = true;
}

// Overload for show functions with no result; only resumed is recorded.
QCoro::Task<> collect(QCoro::Task<> opening, Outcome& outcome) {
    co_await std::move(opening);
    outcome.resumed = true;
}

// A QObject that is no dialog's controller.
class StrayController : public QObject {
    Q_OBJECT
};

} // namespace

// The window's presenter in a real scene: every dialog of the table opens as a modal popup in the
// overlay, and a request it cannot open goes with one line and no result.
class TestQuickDialogPresenter : public QObject {
    Q_OBJECT

private slots:
    // The style is set once, before the first engine loads Controls, because it cannot take effect
    // after that.
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }
    void init();
    void cleanup();

    void everyDialogOpensThroughItsFunction_data();
    void everyDialogOpensThroughItsFunction();
    void dialogsAreModalPopupsWithTheirResult_data();
    void dialogsAreModalPopupsWithTheirResult();
    void presenterGoingResumesOpenDialogs();
    void onlyTheTopDialogIsModal();
    void refusesWhatTheDialogDoesNotTake_data();
    void refusesWhatTheDialogDoesNotTake();

private:
    QObject* openedDialog() const;

    // cleanup resets the window before this engine, so QML objects are destroyed while their
    // engine still exists.
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QQuickWindow> _window;
    // The window's scene owns the presenter; this pointer is only a lookup and is cleared in
    // cleanup.
    QuickDialogPresenter* _presenter = nullptr;
    SigninForm _form;
    TrendSeriesEditState _seriesEditor{std::make_shared<TrendSeriesModel>()};
    HmiRepository _hmiRepository;
    // This member is constructed from _hmiRepository, which is declared above it, so the
    // declaration order must be kept.
    HmiEditBloc _hmiEdit{_hmiRepository};
    devices::DeviceBloc _devices{std::make_shared<DeviceRepository>(), std::make_shared<UserRepository>(),
                                 std::make_shared<LocationRepository>(), std::make_shared<AlertRepository>()};
    alerts::AlertsBloc _alerts{std::make_shared<DeviceRepository>(), std::make_shared<UserRepository>(),
                               std::make_shared<LocationRepository>(), std::make_shared<AlertRepository>()};
};

void TestQuickDialogPresenter::init() {
    _engine = std::make_unique<QQmlEngine>();
    QQmlComponent component(_engine.get());
    // Minimal window: DialogHostView fills it, and its presenter becomes the host's presenter on
    // creation, as checked below.
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport Brenvox\n"
                      "ApplicationWindow { width: 640; height: 480; visible: true\n"
                      "    DialogHostView { anchors.fill: parent } }\n",
                      QUrl(QStringLiteral("qrc:/test_quick_dialog_presenter/Window.qml")));
    // create() returns a QObject; a failed load or a root that is not a window gives null, which
    // is reported with the component's errors.
    _window.reset(qobject_cast<QQuickWindow*>(component.create()));
    QVERIFY2(_window, qPrintable(component.errorString()));
    // Waits until the window is exposed, so popups have a live overlay to open in.
    QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
    _presenter = _window->findChild<QuickDialogPresenter*>(QStringLiteral("dialogHost"));
    QVERIFY(_presenter);
    QCOMPARE(DialogHost::instance().presenter(), _presenter);
    // Dialogs are expected to be parented to this overlay; the parent check in the per-kind test
    // compares against it.
    QVERIFY(_presenter->overlay());
}

void TestQuickDialogPresenter::cleanup() {
    // Destroying the window takes the presenter with it, and the presenter is expected to leave
    // the host as it goes.
    _window.reset();
    _engine.reset();
    _presenter = nullptr;
    QCOMPARE(DialogHost::instance().presenter(), nullptr);
}

// A dialog is told apart from the presenter's other children by its closed() signal; the first
// child that has one is returned, or null if none does.
QObject* TestQuickDialogPresenter::openedDialog() const {
    const QList<QObject*> children = _presenter->children();
    for (QObject* child : children) {
        if (child->metaObject()->indexOfSignal("closed()") >= 0)
            return child;
    }
    return nullptr;
}

void TestQuickDialogPresenter::everyDialogOpensThroughItsFunction_data() {
    QTest::addColumn<DialogKind>("kind");
    // Rows come from allDialogKinds, so a new kind adds a row by itself and fails until it gets an
    // opener below.
    for (const DialogKind kind : allDialogKinds())
        QTest::newRow(qPrintable(dialogComponentName(kind))) << kind;
}

// Each dialog as its function opens it: its component loads, takes what the function gives, is a modal
// popup in the window's overlay and goes, with its controller, when it closes. Any warning fails.
void TestQuickDialogPresenter::everyDialogOpensThroughItsFunction() {
    QFETCH(DialogKind, kind);
    // Any warning at all, from QML or C++, fails the row.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    using Opener = std::function<void(Outcome&)>;
    // Each opener calls the dialog's show function with minimal inputs. The collected task is not
    // awaited, so the dialog stays open while the test inspects it.
    const std::map<DialogKind, Opener> openers{
        {DialogKind::AccountDeletion, [](Outcome& o) { collect(showAccountDeletionDialog(), o); }},
        {DialogKind::AddUser, [](Outcome& o) { collect(showAddUserDialog(nullptr), o); }},
        {DialogKind::AlertContact, [](Outcome& o) { collect(showAddAlertContactDialog(nullptr), o); }},
        {DialogKind::ChangePassword,
         [](Outcome& o) { collect(showChangePasswordDialog(nullptr, std::make_shared<UserModel>()), o); }},
        {DialogKind::ColorPicker, [this](Outcome& o) { collect(_seriesEditor.pickColor(), o); }},
        {DialogKind::DeletionRequestSubmitted,
         [](Outcome& o) { collect(showDeletionRequestSubmittedDialog(), o); }},
        {DialogKind::EditChannelInfo,
         [this](Outcome& o) {
             // Blank models are enough, because the row only checks that the dialog opens, sits in
             // the overlay and closes.
             collect(editChannelInfoDialog(_devices, std::make_shared<ChannelModel>()), o);
         }},
        {DialogKind::EditDeviceInfo,
         [this](Outcome& o) {
             collect(editDeviceInfoDialog(_devices, std::make_shared<DeviceModel>(), nullptr), o);
         }},
        {DialogKind::EditTrendGraph,
         [](Outcome& o) { collect(showEditTrendGraphDialog(std::make_shared<SavedTrendGraphModel>()), o); }},
        {DialogKind::EditUser,
         [](Outcome& o) {
             collect(showEditUserDialog(nullptr, std::make_shared<UserModel>(),
                                        std::make_shared<UserRepository>()),
                     o);
         }},
        {DialogKind::HmiConfirmDeleteWidget,
         [](Outcome& o) {
             collect(
                 []() -> QCoro::Task<DialogResult> {
                     // This show function yields a plain bool, so it is wrapped to give a
                     // DialogResult: true becomes a result and false becomes none.
                     const bool confirmed = co_await showHmiConfirmDeleteWidgetDialog();
                     co_return confirmed ? DialogResult(true) : DialogResult();
                 }(),
                 o);
         }},
        {DialogKind::HmiDiscardChanges,
         [](Outcome& o) {
             collect(
                 []() -> QCoro::Task<DialogResult> {
                     // An empty optional stays empty; any bool value becomes the result.
                     const std::optional<bool> discard = co_await showHmiDiscardChangesDialog();
                     co_return discard ? DialogResult(*discard) : DialogResult();
                 }(),
                 o);
         }},
        {DialogKind::NewHmi,
         [](Outcome& o) {
             // The new-HMI dialog is given one role to offer.
             auto roles = bvxdata::makeList<BrenvoxRoleModel>();
             roles->push_back(std::make_shared<BrenvoxRoleModel>(BrenvoxRoleModel{4, QStringLiteral("HMI")}));
             // Uses the application's own HMI bloc from AppServices rather than a member.
             collect(showNewHmiDialog(HmiData{}, roles, AppServices::instance().hmiBloc()), o);
         }},
        {DialogKind::RolePermissionDenied,
         [](Outcome& o) { collect(showRolePermissionDeniedDialog(QStringLiteral("Add User")), o); }},
        {DialogKind::SnoozeActive,
         [this](Outcome& o) {
             collect(showSnoozeActiveDialog(_devices, std::make_shared<DeviceSnoozesDTO>(),
                                            std::make_shared<DeviceModel>()),
                     o);
         }},
        {DialogKind::SnoozeAlerts,
         [this](Outcome& o) {
             collect(showSnoozeAlertsDialog(_devices, std::make_shared<DeviceModel>()), o);
         }},
        {DialogKind::SupportInfo,
         [](Outcome& o) { collect(showSupportInfoDialog(LinkFailureReport::Warning), o); }},
        {DialogKind::VerificationCode, [this](Outcome& o) { collect(showVerificationCodeDialog(_form), o); }},
        {DialogKind::WidgetCommand,
         [this](Outcome& o) {
             collect(showWidgetCommandDialog(_hmiEdit, std::make_shared<HmiWidgetModel>()), o);
         }},
        {DialogKind::WidgetConfig,
         [this](Outcome& o) {
             collect(showWidgetConfigComponentDialog(_hmiEdit, std::make_shared<HmiWidgetModel>(), nullptr),
                     o);
         }},
        {DialogKind::AddContactToAlert,
         [this](Outcome& o) {
             collect(showDevicesAddContactToAlertDialog(_devices,
                                                        std::make_shared<AlertDefinitionWithMetadataModel>(
                                                            std::make_shared<AlertDefinitionModel>())),
                     o);
         }},
        {DialogKind::AlertsEditAlert,
         [this](Outcome& o) {
             collect(showAlertsEditAlertDialog(_alerts,
                                               std::make_shared<AlertDefinitionWithMetadataModel>(
                                                   std::make_shared<AlertDefinitionModel>()),
                                               1),
                     o);
         }},
        {DialogKind::DevicesEditAlert,
         [this](Outcome& o) {
             collect(showDevicesEditAlertDialog(_devices,
                                                std::make_shared<AlertDefinitionWithMetadataModel>(
                                                    std::make_shared<AlertDefinitionModel>()),
                                                true, 1, 1, 101, 3),
                     o);
         }},
    };
    // Catches a kind with no opener here; at() below would otherwise throw.
    QVERIFY2(openers.count(kind) == 1, "a dialog kind without its function in this test");

    Outcome outcome;
    openers.at(kind)(outcome);
    QCOMPARE(_presenter->openCount(), 1);
    QObject* dialog = openedDialog();
    QVERIFY(dialog);
    // Class names of QML component types carry text after the component name, so only the prefix
    // is compared.
    QVERIFY(QString::fromLatin1(dialog->metaObject()->className()).startsWith(dialogComponentName(kind)));
    // Opening may take more than one event-loop pass, so the property is polled.
    QTRY_VERIFY(dialog->property("opened").toBool());
    QVERIFY(dialog->property("modal").toBool());
    QCOMPARE(dialog->property("parent").value<QQuickItem*>(), _presenter->overlay());
    // Read before closing and held in a QPointer, so its deletion can be observed.
    const QPointer<QObject> controller = dialog->property("controller").value<QObject*>();
    // Dialogs without a controller skip this check; when one is present, the dialog must be its
    // parent.
    if (controller)
        QCOMPARE(controller->parent(), dialog);

    // closeAll ends the dialog without a value, so every opener must resume with no result.
    _presenter->closeAll();
    QTRY_COMPARE(_presenter->openCount(), 0);
    QTRY_VERIFY(!controller);
    QTRY_VERIFY(outcome.resumed);
    QVERIFY(!outcome.result.has_value());
}

void TestQuickDialogPresenter::dialogsAreModalPopupsWithTheirResult_data() {
    QTest::addColumn<bool>("dismissible");
    QTest::addColumn<int>("closePolicy");
    QTest::addColumn<QVariant>("finishWith");
    QTest::addColumn<DialogResult>("expected");
    QTest::newRow("finished with a value") << false << 0x00 << QVariant(QStringLiteral("saved"))
                                           << DialogResult(QVariant(QStringLiteral("saved")));
    // The two rows expect close policy 0 for a request that is not dismissible and 1 for one that
    // is; finishing with a value gives that value, and closing gives nothing.
    QTest::newRow("closed without a result") << true << 0x01 << QVariant() << DialogResult();
}

void TestQuickDialogPresenter::dialogsAreModalPopupsWithTheirResult() {
    QFETCH(bool, dismissible);
    QFETCH(int, closePolicy);
    QFETCH(QVariant, finishWith);
    QFETCH(DialogResult, expected);

    Outcome outcome;
    collect(DialogHost::instance().open(DialogRequest{DialogKind::DeletionRequestSubmitted,
                                                      {{QStringLiteral("title"), QStringLiteral("Done")}},
                                                      dismissible}),
            outcome);
    QObject* dialog = openedDialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Done"));
    QCOMPARE(dialog->property("closePolicy").toInt(), closePolicy);

    // finish(value) ends the dialog with a value, while close() ends it with none.
    if (finishWith.isValid())
        QMetaObject::invokeMethod(dialog, "finish", Q_ARG(QVariant, finishWith));
    else
        QMetaObject::invokeMethod(dialog, "close");
    QTRY_VERIFY(outcome.resumed);
    QCOMPARE(outcome.result, expected);
    // The dialog has left the count once its caller has resumed.
    QCOMPARE(_presenter->openCount(), 0);
}

void TestQuickDialogPresenter::presenterGoingResumesOpenDialogs() {
    Outcome outcome;
    collect(DialogHost::instance().open(DialogRequest{DialogKind::AccountDeletion, {}, true}), outcome);
    QVERIFY(!outcome.resumed);
    // Destroying the window destroys the presenter, which resumes the waiting caller at once and
    // without a result, with no event loop in between.
    _window.reset();
    QVERIFY(outcome.resumed);
    QVERIFY(!outcome.result.has_value());
}

// A modal popup over another modal one gets no wheel events, so the one under it is made non-modal (and
// stays dimmed) until the top one closes.
void TestQuickDialogPresenter::onlyTheTopDialogIsModal() {
    Outcome lowerOutcome;
    collect(DialogHost::instance().open(DialogRequest{DialogKind::DeletionRequestSubmitted, {}, false}),
            lowerOutcome);
    QObject* lower = openedDialog();
    QVERIFY(lower);
    QTRY_VERIFY(lower->property("opened").toBool());
    Outcome upperOutcome;
    collect(
        DialogHost::instance().open(DialogRequest{DialogKind::RolePermissionDenied,
                                                  {{QStringLiteral("roleName"), QStringLiteral("Add User")}},
                                                  false}),
        upperOutcome);
    // Searches for the closed()-carrying child other than lower; if several are found, the last
    // one wins.
    QObject* upper = nullptr;
    for (QObject* child : _presenter->children()) {
        if (child != lower && child->metaObject()->indexOfSignal("closed()") >= 0)
            upper = child;
    }
    QVERIFY(upper);
    QTRY_VERIFY(upper->property("opened").toBool());
    QVERIFY(upper->property("modal").toBool());
    // While upper is open, lower is not modal but is still dimmed.
    QVERIFY(!lower->property("modal").toBool());
    QVERIFY(lower->property("dim").toBool());

    QMetaObject::invokeMethod(upper, "close");
    QTRY_VERIFY(upperOutcome.resumed);
    // Once upper has closed, lower becomes modal again.
    QVERIFY(lower->property("modal").toBool());
    QMetaObject::invokeMethod(lower, "close");
    QTRY_VERIFY(lowerOutcome.resumed);
}

void TestQuickDialogPresenter::refusesWhatTheDialogDoesNotTake_data() {
    QTest::addColumn<DialogKind>("kind");
    QTest::addColumn<QVariantMap>("properties");
    QTest::addColumn<bool>("strayController");
    QTest::addColumn<QString>("diagnostic");

    // The diagnostic must name the unknown property, matched here by the .* wildcards around it.
    QTest::newRow("a property it lacks")
        << DialogKind::RolePermissionDenied << QVariantMap{{QStringLiteral("roleNam"), QStringLiteral("x")}}
        << false << "DialogHost: cannot open RolePermissionDeniedDialog: .*roleNam.*";
    // A QObject given among the plain properties is refused; objects must travel as the request's
    // controller.
    QTest::newRow("an object among the plain values")
        << DialogKind::RolePermissionDenied
        << QVariantMap{{QStringLiteral("screen"), QVariant::fromValue<QObject*>(&_form)}} << false
        << "DialogHost: cannot open RolePermissionDeniedDialog: the object screen goes as its controller";
    // The controller's class must be the one the dialog takes; the message names the stray class.
    QTest::newRow("a controller it does not take")
        << DialogKind::VerificationCode << QVariantMap() << true
        << "DialogHost: cannot open VerificationCodeDialog: it takes no StrayController";
    QTest::newRow("a controller where it takes none")
        << DialogKind::RolePermissionDenied << QVariantMap() << true
        << "DialogHost: cannot open RolePermissionDeniedDialog: it takes no controller";
    // SupportInfo needs a controller, so a request without one is refused.
    QTest::newRow("no controller where it needs one")
        << DialogKind::SupportInfo << QVariantMap() << false
        << "DialogHost: cannot open SupportInfoDialog: .*controller.*";
}

void TestQuickDialogPresenter::refusesWhatTheDialogDoesNotTake() {
    QFETCH(DialogKind, kind);
    QFETCH(QVariantMap, properties);
    QFETCH(bool, strayController);
    QFETCH(QString, diagnostic);
    DialogRequest request{kind, properties, true};
    // The stray controller has no owner here; the host is expected to delete it on refusal, which
    // the QPointer checks at the end.
    const QPointer<QObject> controller = strayController ? new StrayController : nullptr;
    request.controller = controller;

    // The diagnostic is anchored at both ends, so the whole message must match, with any .* in a
    // row acting as a wildcard.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QLatin1Char('^') + diagnostic + QLatin1Char('$')));
    // A refused request still ends the awaited task, with no value.
    const DialogResult result = awaitTask(DialogHost::instance().open(request));
    QVERIFY(!result.has_value());
    QCOMPARE(_presenter->openCount(), 0);
    QVERIFY(!openedDialog());
    QVERIFY(!controller);
}

// QTEST_MAIN creates a full GUI application, which the QML window needs.
QTEST_MAIN(TestQuickDialogPresenter)
#include "test_quick_dialog_presenter.moc"
