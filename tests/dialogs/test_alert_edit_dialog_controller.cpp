#include "bloc/alerts/alerts_bloc.h"
#include "bloc/device/device_bloc.h"
#include "bvxdata/bvxdata.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/alert_contact_link_model.h"
#include "data/models/alert_contact_model.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/repository/alert_repository.h"
#include "data/repository/device_repository.h"
#include "data/repository/location_repository.h"
#include "data/repository/user_repository.h"
#include "dialogs/add_contact_to_alert_dialog_controller.h"
#include "dialogs/alert_edit_dialog_controller.h"
#include "dialogs/alerts_edit_alert_dialog.h"
#include "dialogs/devices_edit_alert_dialog.h"
#include "standin_server.h"

#include <QSignalSpy>
#include <QtTest>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/scripted_dialog_presenter.h"
#include "support/standin_answers.h"

namespace {

// Sets only id and name; every other field keeps the model's default.
std::shared_ptr<AlertContactModel> contact(qint64 id, QString name) {
    auto made = std::make_shared<AlertContactModel>();
    made->id = id;
    made->name = std::move(name);
    return made;
}

// Every call makes fresh objects for definition 501 with one client-made link per id, in order.
// After init, linkedTo({1, 2}) links Ann and Ben, and an empty list gives a definition with no
// links.
std::shared_ptr<AlertDefinitionWithMetadataModel> linkedTo(const QList<qint64>& contactIds) {
    auto definition = std::make_shared<AlertDefinitionModel>();
    definition->id = 501;
    definition->name = QStringLiteral("Wet well high");
    definition->action = QStringLiteral("OnThreshold(16,>0.5,text,email)");
    auto record = std::make_shared<AlertDefinitionWithMetadataModel>(definition);
    for (const qint64 contactId : contactIds)
        record->alertContacts.push_back(AlertContactLinkModel::madeOnClient(contactId));
    return record;
}

// One twin: its state holder (made without a request), its editor and how its states are named.
struct Twin {
    // Returns a raw pointer that the tests wrap straight away in a unique_ptr.
    std::function<BlocBase*()> makeBloc;
    std::function<QCoro::Task<>(BlocBase&, std::shared_ptr<AlertDefinitionWithMetadataModel>)> open;
    // Reduces the holder's current state to "added", "loaded" or "other", so tests can compare a
    // plain list of names.
    std::function<QString(BlocBase&)> stateName;
    DialogKind kind;
};

// Both holder kinds take the same four fresh repositories, so one template serves both twins.
template <class BlocT> BlocT* makeBloc() {
    return new BlocT(std::make_shared<DeviceRepository>(), std::make_shared<UserRepository>(),
                     std::make_shared<LocationRepository>(), std::make_shared<AlertRepository>());
}

// Any name other than "devices" gives the alerts twin.
Twin twinOf(const QString& name) {
    if (name == QStringLiteral("devices"))
        return Twin{[] { return makeBloc<devices::DeviceBloc>(); },
                    [](BlocBase& bloc, auto definition) {
                        // The devices show function takes the extra arguments false, 31, 9, 101,
                        // 1; createdDefinitionIsUpdatedByAFurtherSave passes true in place of
                        // false.
                        return showDevicesEditAlertDialog(static_cast<devices::DeviceBloc&>(bloc),
                                                          std::move(definition), false, 31, 9, 101, 1);
                    },
                    [](BlocBase& bloc) {
                        const auto& state = static_cast<devices::DeviceBloc&>(bloc).state();
                        // A state that is neither alternative maps to "other", so an unexpected
                        // state shows up as a mismatch in the compared list rather than being
                        // dropped.
                        return std::holds_alternative<devices::AlertContactAddedState>(state)   ? "added"
                               : std::holds_alternative<devices::DevicesPageLoadedState>(state) ? "loaded"
                                                                                                : "other";
                    },
                    DialogKind::DevicesEditAlert};
    return Twin{[] { return makeBloc<alerts::AlertsBloc>(); },
                [](BlocBase& bloc, auto definition) {
                    // The alerts show function takes only the holder, the definition and 31.
                    return showAlertsEditAlertDialog(static_cast<alerts::AlertsBloc&>(bloc),
                                                     std::move(definition), 31);
                },
                [](BlocBase& bloc) {
                    const auto& state = static_cast<alerts::AlertsBloc&>(bloc).state();
                    return std::holds_alternative<alerts::AlertContactAddedState>(state)  ? "added"
                           : std::holds_alternative<alerts::AlertsPageLoadedState>(state) ? "loaded"
                                                                                          : "other";
                },
                DialogKind::AlertsEditAlert};
}

// QList::value gives a default request for an out-of-range index, and qobject_cast gives null for
// a missing or wrong-typed controller, so callers check the result with QVERIFY.
template <class Controller> Controller* controllerOf(const ScriptedDialogPresenter& presenter, int index) {
    return qobject_cast<Controller*>(presenter.requests().value(index).controller.data());
}

} // namespace

// The editors' and pickers' dialogs with their real state holders, without a scene.
class TestAlertEditDialogController : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pickedContactRedrawsTheEditorThroughItsHolder_data();
    void pickedContactRedrawsTheEditorThroughItsHolder();
    void refusedSaveShowsMessagesUntilTheFieldChanges();
    void nothingReachesAHolderThatIsGone_data();
    void nothingReachesAHolderThatIsGone();
    void createdDefinitionIsUpdatedByAFurtherSave();

private:
    StandinServer _server;
    // Filled by startStandinTest and kept for the whole test case.
    std::optional<QTemporaryDir> _legacy;
};

void TestAlertEditDialogController::initTestCase() {
    startStandinTest(_legacy, _server);
}

// Seeds contacts 1 to 4 as Ann, Ben, Cy and Dee; the ids given to linkedTo refer to these names.
void TestAlertEditDialogController::init() {
    resetToDemo(_server);
    *bvxdata::bvxAlertContacts = {contact(1, "Ann"), contact(2, "Ben"), contact(3, "Cy"), contact(4, "Dee")};
}

void TestAlertEditDialogController::cleanup() {
    // Lets queued events and pending replies from the finished test run before the API client and
    // global data are reset.
    QTest::qWait(50);
    BrenvoxApiClient::resetForTests();
    bvxdata::clearAll();
}

void TestAlertEditDialogController::pickedContactRedrawsTheEditorThroughItsHolder_data() {
    QTest::addColumn<QString>("twin");
    QTest::newRow("devices") << "devices";
    QTest::newRow("alerts") << "alerts";
}

// The editor opens its twin's picker over its copy; Select with no row changes nothing; a picked row is
// linked, the holder's own AlertContactAddedState redraws the editor, which then posts the holder's
// AlertContactsRefreshed. The given definition keeps its links.
void TestAlertEditDialogController::pickedContactRedrawsTheEditorThroughItsHolder() {
    QFETCH(QString, twin);
    const Twin page = twinOf(twin);
    ScriptedDialogPresenter presenter;
    std::unique_ptr<BlocBase> bloc(page.makeBloc());
    QStringList states;
    // Each stateChanged appends the name of the state current at that moment.
    connect(bloc.get(), &BlocBase::stateChanged, this, [&] { states.append(page.stateName(*bloc)); });
    const auto given = linkedTo({1, 2});

    awaitTask(page.open(*bloc, given));
    // Once the awaited open returns, exactly one request, the non-dismissible editor, has been
    // recorded.
    QCOMPARE(presenter.requests().size(), 1);
    QCOMPARE(presenter.requests().first().kind, page.kind);
    QVERIFY(!presenter.requests().first().dismissible);
    auto* editor = controllerOf<AlertEditDialogController>(presenter, 0);
    QVERIFY(editor);
    QCOMPARE(editor->title(), QStringLiteral("Edit Alert Configuration"));
    QCOMPARE(editor->contactNames(), (QStringList{"Ann", "Ben"}));
    // Counts valuesChanged only from here on, so the later count of 1 means exactly one redraw for
    // the added contact.
    QSignalSpy redraws(editor, &AlertEditDialogController::valuesChanged);

    editor->addContact();
    // Polls, since the picker's request may arrive after addContact returns.
    QTRY_COMPARE(presenter.requests().size(), 2);
    QCOMPARE(presenter.requests().last().kind, DialogKind::AddContactToAlert);
    QVERIFY(!presenter.requests().last().dismissible);
    auto* picker = controllerOf<AddContactToAlertDialogController>(presenter, 1);
    QVERIFY(picker);
    QCOMPARE(picker->title(), QStringLiteral("Select a Alert Contact"));
    // The candidates are the seeded contacts minus the linked Ann and Ben, in seed order.
    QCOMPARE(picker->candidates(), (QStringList{"Cy", "Dee"}));
    QCOMPARE(picker->selectedIndex(), -1);
    picker->select();
    // Gives any asynchronous effect of the empty selection time to appear before checking that
    // none did.
    QTest::qWait(20);
    QVERIFY(states.isEmpty());
    QCOMPARE(editor->contactNames(), (QStringList{"Ann", "Ben"}));

    // Index 1 in {"Cy", "Dee"} picks Dee.
    picker->setSelectedIndex(1);
    picker->select();
    QTRY_COMPARE(states, (QStringList{"added", "loaded"}));
    QCOMPARE(redraws.size(), 1);
    QCOMPARE(editor->contactNames(), (QStringList{"Ann", "Ben", "Dee"}));
    // The given record still has its two links because the editor changed only its copy.
    QCOMPARE(given->alertContacts.size(), size_t(2));

    // Opened again, the picker no longer offers the contact.
    editor->addContact();
    QTRY_COMPARE(presenter.requests().size(), 3);
    QCOMPARE(controllerOf<AddContactToAlertDialogController>(presenter, 2)->candidates(), QStringList{"Cy"});
}

// Messages show under their fields after a refused Save and each goes when its own field changes.
void TestAlertEditDialogController::refusedSaveShowsMessagesUntilTheFieldChanges() {
    ScriptedDialogPresenter presenter;
    std::unique_ptr<BlocBase> bloc(twinOf("devices").makeBloc());
    // linkedTo({}) gives definition 501 with no contacts.
    awaitTask(twinOf("devices").open(*bloc, linkedTo({})));
    auto* editor = controllerOf<AlertEditDialogController>(presenter, 0);
    QVERIFY(editor);
    // "12a" is not an integer, "nan" is rejected as a threshold and an empty hysteresis is
    // missing; name and minutes stay untouched, so their messages stay empty.
    editor->setBitmask(QStringLiteral("12a"));
    editor->setThreshold(QStringLiteral("nan"));
    editor->setHysteresis(QString());
    QVERIFY(!editor->save());
    QTest::qWait(20);
    // A refused save sends no request.
    QVERIFY(_server.requests().isEmpty());
    QCOMPARE(editor->bitmaskError(), QStringLiteral("Bitmask must be an integer"));
    QCOMPARE(editor->thresholdError(), QStringLiteral("Threshold must be numeric"));
    QCOMPARE(editor->hysteresisError(), QStringLiteral("Please specify Alert Trigger Hysteresis"));
    QCOMPARE(editor->nameError(), QString());
    QCOMPARE(editor->minutesError(), QString());

    editor->setThreshold(QStringLiteral("1"));
    QCOMPARE(editor->thresholdError(), QString());
    // Clearing one field's message leaves the others as they were.
    QCOMPARE(editor->bitmaskError(), QStringLiteral("Bitmask must be an integer"));
    // Hiding the threshold block takes its checks away.
    editor->setThresholdKind(false);
    editor->setBitmask(QStringLiteral("255"));
    QSignalSpy saved(editor->progress(), &DialogSaveProgress::saved);
    // An accepted save starts the wait, which stays busy until saved is emitted.
    QVERIFY(editor->save());
    QVERIFY(editor->progress()->busy());
    QCOMPARE(editor->hysteresisError(), QString());
    QTRY_VERIFY(!_server.requests().isEmpty());
    const StandinRequest update = _server.requests().first();
    QCOMPARE(update.method, QByteArray("PUT"));
    // The PUT targets 501, the id linkedTo gave.
    QCOMPARE(update.path, QStringLiteral("mobile/alerts/501"));
    // With the threshold kind off, the action changes from linkedTo's OnThreshold form to
    // OnInactivity and keeps the text,email part.
    QVERIFY2(update.body.contains(R"j("action":"OnInactivity(text,email)")j"), update.body.constData());
    QVERIFY2(update.body.contains(R"("bitmask":255)"), update.body.constData());
    QTRY_COMPARE(saved.size(), 1);
    QVERIFY(!editor->progress()->busy());
}

void TestAlertEditDialogController::nothingReachesAHolderThatIsGone_data() {
    QTest::addColumn<QString>("twin");
    QTest::addColumn<bool>("deleted"); // else only closed
    QTest::newRow("devices, deleted") << "devices" << true;
    QTest::newRow("alerts, deleted") << "alerts" << true;
    // The devices twin is run only with its holder deleted.
    QTest::newRow("alerts, closed") << "alerts" << false;
}

// Once the page's holder is closed or gone the editor and its picker still answer, but open and post
// nothing: Save starts no wait that nobody would end, and the dialog stays until Close.
void TestAlertEditDialogController::nothingReachesAHolderThatIsGone() {
    QFETCH(QString, twin);
    QFETCH(bool, deleted);
    const Twin page = twinOf(twin);
    ScriptedDialogPresenter presenter;
    std::unique_ptr<BlocBase> bloc(page.makeBloc());
    // Ann is linked, so the picker offers Ben, Cy and Dee, and index 0 below is Ben.
    awaitTask(page.open(*bloc, linkedTo({1})));
    auto* editor = controllerOf<AlertEditDialogController>(presenter, 0);
    editor->addContact();
    QTRY_COMPARE(presenter.requests().size(), 2);
    auto* picker = controllerOf<AddContactToAlertDialogController>(presenter, 1);
    QStringList states;
    // Connected before the holder goes, so any state posted after closing would land in states;
    // destroying the holder drops the connection.
    connect(bloc.get(), &BlocBase::stateChanged, this, [&] { states.append(page.stateName(*bloc)); });

    if (deleted)
        bloc.reset();
    else
        bloc->close();
    picker->setSelectedIndex(0);
    picker->select();
    editor->addContact();
    QVERIFY(!editor->save());
    QVERIFY(!editor->progress()->busy());
    QTest::qWait(20);
    // Neither the second addContact nor the refused save opened a dialog.
    QCOMPARE(presenter.requests().size(), 2);
    QVERIFY(states.isEmpty());
    // The picker still linked the contact to the copy, which the closed dialog drops.
    QCOMPARE(editor->contactNames(), (QStringList{"Ann", "Ben"}));
}

// The devices editor's new definition takes the id its POST answered: a further Save, as after a later
// failure that kept the editor open, updates that definition and links its contacts instead of creating
// it again.
void TestAlertEditDialogController::createdDefinitionIsUpdatedByAFurtherSave() {
    ScriptedDialogPresenter presenter;
    // Held as its concrete type so it can be passed directly to the devices show function with
    // true.
    std::unique_ptr<devices::DeviceBloc> bloc(makeBloc<devices::DeviceBloc>());
    const auto given = linkedTo({2});
    // Id 0 makes the first save create the definition with a POST.
    given->alertDefinition->id = 0;
    awaitTask(showDevicesEditAlertDialog(*bloc, given, true, 31, 9, 101, 1));
    auto* editor = controllerOf<AlertEditDialogController>(presenter, 0);
    QVERIFY(editor);
    QSignalSpy saved(editor->progress(), &DialogSaveProgress::saved);
    // The POST answers 601, which the editor must store as the definition's id; the two PUTs are
    // answered for the second save.
    _server.setAnswer("POST", QStringLiteral("mobile/alerts"), jsonAnswer(200, "601"));
    _server.setAnswer("PUT", QStringLiteral("mobile/alerts/601"), jsonAnswer(200, "{}"));
    _server.setAnswer("PUT", QStringLiteral("mobile/alertcontactlinks"), jsonAnswer(200, "{}"));

    QVERIFY(editor->save());
    QTRY_COMPARE(saved.size(), 1);
    // The first save sends only the POST and no link request for contact 2.
    QCOMPARE(_server.requests().size(), 1);
    QCOMPARE(_server.requests()[0].method + ' ' + _server.requests()[0].path.toUtf8(),
             QByteArray("POST mobile/alerts"));
    // Cleared so that the second save's requests are counted from zero.
    _server.clearRequests();

    QVERIFY(editor->save());
    QTRY_COMPARE(saved.size(), 2);
    const QList<StandinRequest> requests = _server.requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[0].method + ' ' + requests[0].path.toUtf8(), QByteArray("PUT mobile/alerts/601"));
    // The body starts with id 601, which shows that the answered id replaced 0.
    QVERIFY2(requests[0].body.startsWith(R"({"id":601,)"), requests[0].body.constData());
    QCOMPARE(requests[1].method + ' ' + requests[1].path.toUtf8() + ' ' + requests[1].body,
             QByteArray(R"(PUT mobile/alertcontactlinks {"alertId":601,"contactIds":[2]})"));
}

// Runs the test under a QCoreApplication, which matches the controllers being driven without any
// widgets.
QTEST_GUILESS_MAIN(TestAlertEditDialogController)
#include "test_alert_edit_dialog_controller.moc"
