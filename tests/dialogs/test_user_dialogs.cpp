#include "bloc/users/users_bloc.h"
#include "bvxdata/bvxdata.h"
#include "core/ui/toast_service.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/account_model.h"
#include "data/models/brenvox_role_model.h"
#include "data/models/user_model.h"
#include "data/repository/user_repository.h"
#include "demo_data.h"
#include "dialogs/add_user_dialog_controller.h"
#include "dialogs/change_password_dialog_controller.h"
#include "dialogs/edit_user_dialog_controller.h"
#include "services/app_settings.h"
#include "standin_server.h"

#include <QProcessEnvironment>
#include <QtTest>

#include "support/log_capture.h"
#include "support/scripted_dialog_presenter.h"

namespace {

// Role ids shared by the account's role list from signIn and the roles of stored users. The
// dialogs list roles in this order, so row 0 is the add-user role, row 1 alerts and row 2
// locations, as the tick tests below rely on.
constexpr qint64 addUserRoleId = 1;
constexpr qint64 alertsRoleId = 2;
constexpr qint64 locationsRoleId = 3;
// Id of the signed-in user; a stored user with this id is the dialog's self in
// editRolesByPermission and passwordChecksInOrder.
constexpr qint64 signedInId = 7;
// Tells storedUser to leave the id unset, rather than storing -1 as an id.
constexpr qint64 none = -1;

// Wraps fromUtf8 so the test data can carry non-ASCII literals, such as the emoji and combining
// marks used further down.
QString text(const char* value) {
    return QString::fromUtf8(value);
}

// The account with its three roles; the signed-in user holds the add-user role or not.
void signIn(bool mayAddUsers) {
    // Account 31 matches the accountId that storedUser sets and that the expected add-user JSON
    // carries.
    bvxdata::currentAccount =
        std::make_shared<AccountModel>(AccountModel{31, addUserRoleId, alertsRoleId, 3, 4});
    const auto role = [](qint64 id, const char* name) {
        return std::make_shared<BrenvoxRoleModel>(BrenvoxRoleModel{id, text(name)});
    };
    *bvxdata::bvxAccountRoles = {role(addUserRoleId, "Add User"), role(alertsRoleId, "Alerts"),
                                 role(locationsRoleId, "Locations")};
    *bvxdata::bvxUserRoles = mayAddUsers ? std::vector{role(addUserRoleId, "Add User")}
                                         : std::vector<std::shared_ptr<BrenvoxRoleModel>>{};
    // The signed-in user carries only an id, which is what the dialogs compare a stored user's id
    // against to decide self.
    bvxdata::currentUser = std::make_shared<UserModel>();
    bvxdata::currentUser->id = signedInId;
}

// Builds a fresh user on each call, so a test can change it without touching other tests. Roles
// are stored as locations then alerts, the order the expected JSON keeps as [3,2].
std::shared_ptr<UserModel> storedUser(qint64 id) {
    auto user = std::make_shared<UserModel>();
    // With none the id stays empty. The last editRolesByPermission row uses this to show that self
    // needs both ids present.
    if (id != none)
        user->id = id;
    user->accountId = 31;
    user->first = text("Theo");
    user->middle = text("J.");
    user->last = text("Brandt");
    user->userName = text("technician");
    user->email = text("t@demo.example");
    user->roles = QList<qint64>{locationsRoleId, alertsRoleId};
    user->twoFactorEnabled = true;
    return user;
}

// Gives an empty string when no bar is up, so comparing it with an empty refusal means no bar was
// shown at all.
QString shownBar() {
    const ToastService& toasts = ToastService::instance();
    return toasts.messageBarShown() ? toasts.messageBarText() : QString();
}

// A bloc whose button events emit a state without a request.
UsersBloc* makeBloc(QObject* parent) {
    // The repository is default-built. The bloc is parented to the test object, and each test also
    // deletes it explicitly at its end.
    return new UsersBloc(std::make_shared<UserRepository>(), parent);
}

} // namespace

// The checks and records of the add-user, edit-user and change-password dialogs, without a scene.
class TestUserDialogs : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs initTestCase and cleanupTestCase once around the whole class, and init and
    // cleanup around every test function and every data row.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Each _data function supplies the rows for the test of the same name without the suffix, and
    // QFETCH reads the columns by name.
    void addSaveRefusals_data();
    void addSaveRefusals();
    void addRecord();
    void editFieldsAndRecordWithoutChanges();
    void editRequiredFields();
    void editRolesByPermission_data();
    void editRolesByPermission();
    void editAsksAgainWithEachBlocState();
    void editChangePasswordOpensOnTheSameUser();
    void passwordChecksInOrder_data();
    void passwordChecksInOrder();
    void passwordEventForSelfAndForAnAdministrator();
    void passwordTitleAndEyes();
    void placeholderIsASetting();
    void passwordsReachNoLogAndGoOnClose();

private:
    // Where the posted writes go: the dialogs only post, the page's tests follow them to the service.
    std::optional<StandinServer> _server;
};

void TestUserDialogs::initTestCase() {
    // Test mode sends QStandardPaths lookups to test locations, keeping the run away from real
    // settings and data.
    QStandardPaths::setTestModeEnabled(true);
    _server.emplace();
    // A zero from listenOnLoopback fails the whole run here, before any test tries to post.
    QVERIFY(_server->listenOnLoopback() != 0);
    demo::installUsers(*_server);
    BrenvoxApiClient::initializeForTests(_server->apiBaseUrl());
}

void TestUserDialogs::cleanupTestCase() {
    BrenvoxApiClient::resetForTests();
}

void TestUserDialogs::init() {
    // Every test starts from an empty cache and no toast, then a signed-in user who may add users.
    bvxdata::clearAll();
    ToastService::instance().clear();
    signIn(true);
}

void TestUserDialogs::cleanup() {
    bvxdata::clearAll();
    ToastService::instance().clear();
}

void TestUserDialogs::addSaveRefusals_data() {
    QTest::addColumn<QStringList>("fields"); // first, last, username, e-mail, password
    QTest::addColumn<bool>("accountLoaded");
    QTest::addColumn<QString>("refusal");

    // The single refusal text for any missing required field; every blank-field row below expects
    // it.
    const QString required = UserDialogForm::requiredFieldsText;
    const QStringList full{"Ida", "Rowe", "ida", "ida@demo.example", "secret"};
    // Copies the passing set and replaces one field, so each row differs from the passing set in
    // exactly one place.
    const auto with = [&](int index, const char* value) {
        QStringList fields = full;
        fields[index] = text(value);
        return fields;
    };
    QTest::newRow("all filled") << full << true << QString();
    // Values made only of whitespace count as empty, so blanks and a tab are refused like an empty
    // field.
    QTest::newRow("first name of blanks") << with(0, "   ") << true << required;
    QTest::newRow("last name empty") << with(1, "") << true << required;
    QTest::newRow("username of a tab") << with(2, "\t") << true << required;
    QTest::newRow("e-mail of blanks") << with(3, "  ") << true << required;
    QTest::newRow("password empty") << with(4, "") << true << required;
    // Neither the password nor the e-mail and phone have any other rule.
    QTest::newRow("password of blanks") << with(4, "   ") << true << QString();
    QTest::newRow("one-letter password, odd e-mail") << with(3, "x") << true << QString();
    // With every field filled but no current account, the refusal is the account one.
    QTest::newRow("no account loaded") << full << false << AddUserDialogController::accountNotLoadedText;
    // When both checks fail, the field refusal wins, because fields are checked before the
    // account.
    QTest::newRow("fields first, then the account") << with(0, "") << false << required;
}

void TestUserDialogs::addSaveRefusals() {
    QFETCH(QStringList, fields);
    QFETCH(bool, accountLoaded);
    QFETCH(QString, refusal);
    // Dropping the account after init makes the dialog see no current account.
    if (!accountLoaded)
        bvxdata::currentAccount.reset();

    UsersBloc* bloc = makeBloc(this);
    // Counts the states the bloc emits after the dialog posts its save.
    QSignalSpy states(bloc, &BlocBase::stateChanged);
    AddUserDialogController dialog(bloc);
    dialog.setFirstName(fields[0]);
    dialog.setLastName(fields[1]);
    dialog.setUserName(fields[2]);
    dialog.setEmail(fields[3]);
    dialog.setPassword(fields[4]);

    // saveRefusal gives the text Save would show, or nothing. An empty refusal in the data means
    // it must give nothing.
    QCOMPARE(dialog.saveRefusal().value_or(QString()), refusal);
    dialog.save();
    // Posted: the dialog waits for the service.
    QCOMPARE(dialog.progress()->busy(), refusal.isEmpty());
    if (refusal.isEmpty()) {
        // A posted save is answered with a state within two seconds, and no message bar appears.
        QVERIFY(states.wait(2000));
        QCOMPARE(shownBar(), QString());
    } else {
        QCOMPARE(shownBar(), refusal);
        // A refusal shows as a red bar that lasts 4000 ms.
        QCOMPARE(ToastService::instance().messageBarDurationMs(), 4000);
        QCOMPARE(ToastService::instance().messageBars()->shown()->color, QColor(QStringLiteral("#F44336")));
        // A refused save posts nothing, so no state may arrive within 100 ms.
        QVERIFY(!states.wait(100));
    }
    // Deleting the bloc here keeps each data row's bloc from living on until the test object goes.
    delete bloc;
}

void TestUserDialogs::addRecord() {
    // A null bloc is enough here: the test only reads the record and never saves.
    AddUserDialogController dialog(nullptr);
    // The three rows are the account roles set up by signIn.
    QCOMPARE(dialog.roles()->rowCount(), 3);
    // Every field has blanks and a tab around it. The record trims each one except the password,
    // whose surrounding blanks are kept.
    dialog.setFirstName(text("  Ida "));
    dialog.setLastName(text("Rowe\t"));
    dialog.setUserName(text(" ida "));
    dialog.setEmail(text(" ida@demo.example  "));
    dialog.setPassword(text(" pass word "));
    // Ticking A, then B, unticking A and ticking it again sends B, A.
    dialog.roles()->setTicked(0, true);
    dialog.roles()->setTicked(1, true);
    dialog.roles()->setTicked(0, false);
    dialog.roles()->setTicked(0, true);
    // Row 0 ends ticked, and row 2 was never touched.
    QVERIFY(dialog.roles()->data(dialog.roles()->index(0), UserDialogRoleListModel::TickedRole).toBool());
    QVERIFY(!dialog.roles()->data(dialog.roles()->index(2), UserDialogRoleListModel::TickedRole).toBool());

    const std::shared_ptr<UserModel> user = dialog.record();
    // The flags untouched: the reset forced, no second factor.
    QCOMPARE(QString::fromStdString(user->toJson().dump()),
             text(R"({"accountId":31,"first":"Ida","middle":null,"last":"Rowe","userName":"ida",)"
                  R"("email":"ida@demo.example","password":" pass word ","mobilePhone":"",)"
                  R"("forcePasswordReset":true,"twoFactorEnabled":false,"roles":[2,1]})"));
    // A new record carries no id, and the JSON above has no id key.
    QVERIFY(!user->id);

    // Flipping both flags and setting a phone shows that they reach the record; the phone is
    // trimmed like the other fields.
    dialog.setForcePasswordReset(false);
    dialog.setTwoFactorEnabled(true);
    dialog.setMobilePhone(text(" +1 555 "));
    const std::shared_ptr<UserModel> flipped = dialog.record();
    QCOMPARE(flipped->forcePasswordReset, std::optional(false));
    QCOMPARE(flipped->twoFactorEnabled, std::optional(true));
    QCOMPARE(flipped->mobilePhone, std::optional(text("+1 555")));
}

void TestUserDialogs::editFieldsAndRecordWithoutChanges() {
    const std::shared_ptr<UserModel> user = storedUser(12);
    // Clearing the phone checks that an absent phone shows as an empty string in the dialog and in
    // its record.
    user->mobilePhone.reset();
    // Taken before any edit, so the test can show later that the stored user was not changed.
    const nlohmann::ordered_json before = user->toJson();
    EditUserDialogController dialog(user, nullptr, std::make_shared<UserRepository>());
    QCOMPARE(dialog.firstName(), text("Theo"));
    QCOMPARE(dialog.mobilePhone(), QString());
    // User 12 is not the signed-in user 7, so this is not self.
    QVERIFY(!dialog.self());

    const std::shared_ptr<UserModel> edited = dialog.record();
    // record returns a new object rather than the user passed in.
    QVERIFY(edited != user);
    // An absent reset flag goes as false; no password key.
    QCOMPARE(QString::fromStdString(edited->toJson().dump()),
             text(R"({"id":12,"accountId":31,"first":"Theo","middle":"J.","last":"Brandt",)"
                  R"("userName":"technician","email":"t@demo.example","mobilePhone":"",)"
                  R"("forcePasswordReset":false,"twoFactorEnabled":true,"roles":[3,2]})"));

    // The dialog works on a copy: the record stays as it was until Save.
    dialog.setRoleTicked(0, true);
    // Ticking row 0 appends the add-user role (1), and unticking row 2 drops locations (3), so
    // [3,2] becomes [2,1].
    dialog.setRoleTicked(2, false);
    dialog.setFirstName(text("Changed"));
    QCOMPARE(user->toJson(), before);
    QCOMPARE(*dialog.record()->roles, (QList<qint64>{alertsRoleId, addUserRoleId}));
}

void TestUserDialogs::editRequiredFields() {
    UsersBloc* bloc = makeBloc(this);
    QSignalSpy states(bloc, &BlocBase::stateChanged);
    EditUserDialogController dialog(storedUser(12), bloc, std::make_shared<UserRepository>());
    // An e-mail made only of blanks is refused with the required-fields text, the dialog stays
    // idle, and no state comes.
    dialog.setEmail(text("   "));
    dialog.save();
    QCOMPARE(shownBar(), UserDialogForm::requiredFieldsText);
    QVERIFY(!dialog.progress()->busy());
    QVERIFY(!states.wait(100));

    // Clearing the toast first lets the later empty-bar check show that the second save raised
    // none.
    ToastService::instance().clear();
    // The surrounding blanks are trimmed, so this e-mail passes and the save is posted.
    dialog.setEmail(text(" t2@demo.example "));
    dialog.save();
    QVERIFY(dialog.progress()->busy());
    QVERIFY(states.wait(2000));
    QCOMPARE(shownBar(), QString());
    delete bloc;
}

// shown tells whether the role list appears; enabled tells whether its boxes can be ticked.
void TestUserDialogs::editRolesByPermission_data() {
    QTest::addColumn<qint64>("userId");
    QTest::addColumn<bool>("mayAddUsers");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("enabled");

    // The signed-in user always sees their own roles, but may change them only with the add-user
    // role.
    QTest::newRow("self without the permission") << signedInId << false << true << false;
    QTest::newRow("self with the permission") << signedInId << true << true << true;
    QTest::newRow("another user with the permission") << qint64(12) << true << true << true;
    // Someone without the permission does not see another user's roles at all.
    QTest::newRow("another user without the permission") << qint64(12) << false << false << false;
    // Self needs both ids.
    QTest::newRow("a user without an id") << none << false << false << false;
}

void TestUserDialogs::editRolesByPermission() {
    QFETCH(qint64, userId);
    QFETCH(bool, mayAddUsers);
    QFETCH(bool, shown);
    QFETCH(bool, enabled);
    // Calling signIn again overrides the permission that init set, for this row only.
    signIn(mayAddUsers);

    const std::shared_ptr<UserModel> user = storedUser(userId);
    EditUserDialogController dialog(user, nullptr, std::make_shared<UserRepository>());
    // Runs queued events before the role properties are read.
    QCoreApplication::processEvents();
    QCOMPARE(dialog.rolesShown(), shown);
    QCOMPARE(dialog.canEditRoles(), enabled);

    // The disabled boxes change nothing: self's roles and reset flag go unchanged, the second factor can
    // always change.
    dialog.setRoleTicked(0, true);
    dialog.setForcePasswordReset(true);
    dialog.setTwoFactorEnabled(false);
    const std::shared_ptr<UserModel> edited = dialog.record();
    // Where editing is enabled, ticking row 0 appends the add-user role to [3,2]; otherwise the
    // roles stay as stored.
    QCOMPARE(*edited->roles, enabled ? (QList<qint64>{locationsRoleId, alertsRoleId, addUserRoleId})
                                     : (QList<qint64>{locationsRoleId, alertsRoleId}));
    // The reset flag follows the same rule. It is true only where roles can be edited; otherwise
    // it goes as false, since the stored user has no flag.
    QCOMPARE(edited->forcePasswordReset, std::optional(enabled));
    QCOMPARE(edited->twoFactorEnabled, std::optional(false));
}

void TestUserDialogs::editAsksAgainWithEachBlocState() {
    // Starts without the permission, so the dialog's first answer is no.
    signIn(false);
    UsersBloc* bloc = makeBloc(this);
    EditUserDialogController dialog(storedUser(signedInId), bloc, std::make_shared<UserRepository>());
    // Waits for the dialog to announce canEditRoles again, which the test expects after the bloc's
    // next state.
    QSignalSpy answers(&dialog, &EditUserDialogController::canEditRolesChanged);
    QVERIFY(!dialog.canEditRoles());

    // The role granted meanwhile, and an account role added: both seen with the bloc's next state.
    signIn(true);
    bvxdata::bvxAccountRoles->push_back(
        std::make_shared<BrenvoxRoleModel>(BrenvoxRoleModel{9, text("HMI Modify")}));
    // Any event that makes the bloc emit will do; the add-button press emits a state without a
    // request.
    bloc->add(UsersAddButtonPress{});
    QVERIFY(answers.wait(2000));
    QVERIFY(dialog.canEditRoles());
    // The added account role becomes the fourth row, at index 3.
    QCOMPARE(dialog.roles()->rowCount(), 4);
    QCOMPARE(dialog.roles()->data(dialog.roles()->index(3), UserDialogRoleListModel::NameRole).toString(),
             text("HMI Modify"));
    delete bloc;
}

void TestUserDialogs::editChangePasswordOpensOnTheSameUser() {
    // Records each dialog request instead of showing it, so the test can read the request that
    // changePassword makes.
    ScriptedDialogPresenter presenter;
    const std::shared_ptr<UserModel> user = storedUser(signedInId);
    EditUserDialogController dialog(user, nullptr, std::make_shared<UserRepository>());
    // This unsaved edit must not reach the password dialog's title.
    dialog.setFirstName(text("Dropped"));
    dialog.changePassword();
    // Exactly one request: a change-password dialog that cannot be dismissed.
    QCOMPARE(presenter.requests().size(), 1);
    const DialogRequest& request = presenter.requests().first();
    QCOMPARE(request.kind, DialogKind::ChangePassword);
    QVERIFY(!request.dismissible);
    const auto* password = qobject_cast<ChangePasswordDialogController*>(request.controller.data());
    QVERIFY(password);
    // User 7 is the signed-in one, so the password dialog is for self.
    QVERIFY(password->self());
    // The record as stored, not the edited text.
    QCOMPARE(password->title(), text("Change Password for Theo"));
    // The stored user keeps its first name as well.
    QCOMPARE(user->first, std::optional(text("Theo")));
}

void TestUserDialogs::passwordChecksInOrder_data() {
    QTest::addColumn<bool>("self");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("refusal");

    using C = ChangePasswordDialogController;
    // The checks run in order: the current password for self, then a missing new one, then a
    // length under 8, then a mismatch. Each row expects the first check that fails.
    QTest::newRow("self, no current password") << true << ""
                                               << ""
                                               << "x" << C::currentMissingText;
    QTest::newRow("self, no new password") << true << "old"
                                           << ""
                                           << "" << C::newMissingText;
    // For another user the current password is not checked, so the first failure is the missing
    // new one.
    QTest::newRow("another user needs no current password") << false << ""
                                                            << ""
                                                            << "" << C::newMissingText;
    // Length is checked before the match, so seven characters with a differing confirmation are
    // refused as too short.
    QTest::newRow("7 characters, the confirmation differing") << true << "old"
                                                              << "1234567"
                                                              << "other" << C::tooShortText;
    QTest::newRow("8 characters") << true << "old"
                                  << "12345678"
                                  << "12345678" << QString();
    QTest::newRow("mismatch") << false << ""
                              << "12345678"
                              << "12345679" << C::mismatchText;
    // Nothing is trimmed: a trailing blank is a character of its own.
    QTest::newRow("blanks count, untrimmed") << true << " "
                                             << "1234567 "
                                             << "1234567 " << QString();
    QTest::newRow("confirmation with a trailing blank") << false << ""
                                                        << "12345678"
                                                        << "12345678 " << C::mismatchText;
    // Characters are code points: an emoji is one, though it takes two UTF-16 units.
    const QString grin = text("\U0001F600");
    // Four emoji take 8 UTF-16 units but are only 4 code points, so they are too short.
    QTest::newRow("4 emoji, 8 units")
        << false << "" << grin.repeated(4) << grin.repeated(4) << C::tooShortText;
    QTest::newRow("7 emoji") << false << "" << grin.repeated(7) << grin.repeated(7) << C::tooShortText;
    QTest::newRow("8 emoji") << false << "" << grin.repeated(8) << grin.repeated(8) << QString();
    // abc plus 4 emoji is 7 code points, one short of 8.
    QTest::newRow("3 letters and 4 emoji, 11 units")
        << false << "" << text("abc") + grin.repeated(4) << text("abc") + grin.repeated(4) << C::tooShortText;
    // A combining mark is a code point of its own: four accented letters written with one are 8.
    const QString accented = text("e\u0301").repeated(4);
    QTest::newRow("4 letters with combining marks") << false << "" << accented << accented << QString();
    // Three e's with three marks plus x come to 7 code points, one short.
    QTest::newRow("3 letters with combining marks and one more")
        << false << "" << text("e\u0301").repeated(3) + text("x") << text("e\u0301").repeated(3) + text("x")
        << C::tooShortText;
}

void TestUserDialogs::passwordChecksInOrder() {
    QFETCH(bool, self);
    QFETCH(QString, current);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirm);
    QFETCH(QString, refusal);

    UsersBloc* bloc = makeBloc(this);
    QSignalSpy states(bloc, &BlocBase::stateChanged);
    // The third argument is the administrator placeholder. Whether the current password is asked
    // for depends on whether the user is self.
    ChangePasswordDialogController dialog(storedUser(self ? signedInId : 12), bloc, text("skipthis"));
    QCOMPARE(dialog.self(), self);
    dialog.setCurrentPassword(current);
    dialog.setNewPassword(newPassword);
    dialog.setConfirmPassword(confirm);
    QCOMPARE(dialog.refusal().value_or(QString()), refusal);
    dialog.submit();
    // Only a passing submit goes busy, and a refusal is also the message bar's text.
    QCOMPARE(dialog.progress()->busy(), refusal.isEmpty());
    QCOMPARE(shownBar(), refusal);
    if (refusal.isEmpty())
        QVERIFY(states.wait(2000));
    else
        QVERIFY(!states.wait(100));
    bloc->close();
    delete bloc;
}

void TestUserDialogs::passwordEventForSelfAndForAnAdministrator() {
    // For self, the event carries the current password as typed.
    ChangePasswordDialogController self(storedUser(signedInId), nullptr, text("skipthis"));
    self.setCurrentPassword(text("old pass"));
    self.setNewPassword(text("new password"));
    self.setConfirmPassword(text("new password"));
    QCOMPARE(self.passwordChange(),
             (SubmitPasswordChangeEvent{signedInId, text("old pass"), text("new password")}));

    // What the dialog function gives: the placeholder setting.
    const QString placeholder = AppSettings::instance().adminPasswordPlaceholder();
    // With no setting present, the placeholder defaults to this value, as placeholderIsASetting
    // also checks.
    QCOMPARE(placeholder, text("skipthis"));
    ChangePasswordDialogController other(storedUser(12), nullptr, placeholder);
    other.setCurrentPassword(text("typed anyway"));
    other.setNewPassword(text("new password"));
    other.setConfirmPassword(text("new password"));
    // For another user the typed current password is ignored and the placeholder is sent in its
    // place.
    QCOMPARE(other.passwordChange(), (SubmitPasswordChangeEvent{12, text("skipthis"), text("new password")}));
}

void TestUserDialogs::passwordTitleAndEyes() {
    const std::shared_ptr<UserModel> user = storedUser(12);
    // Without a first name, the title falls back to User.
    user->first.reset();
    ChangePasswordDialogController dialog(user, nullptr, text("skipthis"));
    QCOMPARE(dialog.title(), text("Change Password for User"));

    // All three fields start hidden, and each toggle flips only its own field.
    QVERIFY(dialog.currentHidden() && dialog.newHidden() && dialog.confirmHidden());
    dialog.toggleHidden(ChangePasswordDialogController::Field::New);
    QVERIFY(dialog.currentHidden() && !dialog.newHidden() && dialog.confirmHidden());
    dialog.toggleHidden(ChangePasswordDialogController::Field::Confirm);
    // Toggling New a second time returns it to hidden.
    dialog.toggleHidden(ChangePasswordDialogController::Field::New);
    QVERIFY(dialog.currentHidden() && dialog.newHidden() && !dialog.confirmHidden());
}

void TestUserDialogs::placeholderIsASetting() {
    // The temporary folder and the file written into it are removed when the test ends.
    QTemporaryDir folder;
    QFile ini(folder.filePath(QStringLiteral("brenvox.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[General]\nadmin_password_placeholder=fromini\n");
    ini.close();
    // A settings file that does not exist yields the default placeholder.
    QCOMPARE(AppSettings(folder.filePath(QStringLiteral("none.ini")), {}).adminPasswordPlaceholder(),
             text("skipthis"));
    // The key is read from the General group of the ini file.
    QCOMPARE(AppSettings(ini.fileName(), {}).adminPasswordPlaceholder(), text("fromini"));
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("BRENVOX_ADMIN_PASSWORD_PLACEHOLDER"), QStringLiteral("fromenv"));
    // The environment variable wins over the ini value.
    QCOMPARE(AppSettings(ini.fileName(), environment).adminPasswordPlaceholder(), text("fromenv"));
}

// Every password text, the placeholder too, stays out of the log, posted or refused; a failed change keeps
// them for another try, and closing clears them.
void TestUserDialogs::passwordsReachNoLogAndGoOnClose() {
    // Each value is distinct, so a match in the log can only come from the field it was typed
    // into.
    const QStringList secrets{"add-secret", "old-secret", "new-secret1", "placeholder-secret"};
    // Captures log lines from here until the check at the end.
    LogCapture log;
    {
        UsersBloc* bloc = makeBloc(this);
        AddUserDialogController add(bloc);
        add.setPassword(secrets[0]);
        // Only the password is set, so the save is refused for missing fields and never goes busy.
        add.save();
        QVERIFY(!add.progress()->busy());
        add.clearPasswords();
        QCOMPARE(add.password(), QString());

        // The placeholder is given to both password dialogs, so it would be caught too if it were
        // logged.
        ChangePasswordDialogController self(storedUser(signedInId), bloc, secrets[3]);
        self.setCurrentPassword(secrets[1]);
        self.setNewPassword(secrets[2]);
        self.setConfirmPassword(secrets[2]);
        self.submit();
        QVERIFY(self.progress()->busy());
        ChangePasswordDialogController other(storedUser(12), bloc, secrets[3]);
        other.setNewPassword(secrets[2]);
        other.setConfirmPassword(text("differs"));
        // A differing confirmation is refused before anything is posted.
        other.submit();
        QVERIFY(!other.progress()->busy());
        other.clearPasswords();
        QCOMPARE(other.newPassword() + other.confirmPassword() + other.currentPassword(), QString());
        // The service refuses the change: the dialog keeps what was typed for another try.
        QTRY_VERIFY(!self.progress()->busy());
        // The service's refusal leaves a failure text on the progress.
        QVERIFY(!self.progress()->failureText().isEmpty());
        QCOMPARE(self.currentPassword() + self.newPassword() + self.confirmPassword(),
                 secrets[1] + secrets[2] + secrets[2]);
        self.clearPasswords();
        QCOMPARE(self.newPassword() + self.confirmPassword() + self.currentPassword(), QString());
        delete bloc;
    }
    // Joins every captured line into one text, so each value is sought once.
    const QString written = log.lines().join(u'\n');
    // QVERIFY2 names the value that was found in the log in its failure message.
    for (const QString& secret : secrets)
        QVERIFY2(!written.contains(secret), qPrintable(secret));
}

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestUserDialogs)
#include "test_user_dialogs.moc"
