/*
 * Exercises UsersBloc with a UserRepository against a fresh StandinServer holding the demo users
 * for each test, and checks the states the bloc emits, the requests made, the shared
 * bvxdata::bvxUsers cache, and each write's SaveReply. Recorder turns states into text with
 * usersStateText and can acknowledge each operation error as the users page does, which changes
 * whether equal errors reach it. initTestCase sets up a storage directory and stores one session:
 * a token, the operator user id and the demo account id. init rebuilds the server so one test's
 * writes do not leak into the next, and both init and cleanup clear bvxdata. Tests compare the
 * cache after loads, creates, edits and password changes with the demo directory's own users.
 */
#include "bloc/users/users_bloc.h"
#include "bvxdata/bvxdata.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/user_model.h"
#include "data/repository/user_repository.h"
#include "demo_data.h"
#include "demo_users_directory.h"
#include "services/secure_storage_service.h"
#include "services/storage_service.h"
#include "standin_server.h"

#include <QtTest>
#include <nlohmann/json.hpp>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/standin_answers.h"
#include "support/users_state_text.h"

namespace {

// The list read for the demo account; requestsTo counts the GETs to it.
const QString usersPath = QStringLiteral("mobile/users/%1").arg(demo::accountId);
// The body of every failed read; its errorMsg reappears in loadFailure.
const QByteArray downBody = R"({"errorMsg": "down"})";
// The whole load-error text for a 500 with downBody. The body appears without spaces in it,
// although downBody has one after the colon.
const QString loadFailure =
    QStringLiteral("load error: Error: Exception: Error fetching users: HTTP request failed "
                   "[bad response]\nError: {\"errorMsg\":\"down\"}");

// The states a bloc emits, in order; optionally acknowledging each operation error as the page does.
class Recorder : public QObject {
public:
    // With acknowledgeErrors, each operation error is acknowledged from inside the state handler,
    // as the page does, so the bloc goes back to "loaded" before the next write's error arrives.
    explicit Recorder(UsersBloc& bloc, bool acknowledgeErrors = false) {
        connect(&bloc, &BlocBase::stateChanged, this, [this, &bloc, acknowledgeErrors] {
            states.append(usersStateText(bloc.state()));
            if (acknowledgeErrors && std::holds_alternative<UsersOperationErrorState>(bloc.state()))
                bloc.add(UsersOperationErrorAcknowledged{});
        });
    }

    // Waits until the list ends with the state.
    bool waitFor(const QString& state) {
        return QTest::qWaitFor([&] { return !states.isEmpty() && states.last() == state; }, 10000);
    }

    QStringList states;
};

std::shared_ptr<UserModel> user(std::optional<qint64> id, QString userName) {
    auto record = std::make_shared<UserModel>();
    record->id = id;
    record->accountId = demo::accountId;
    record->first = QStringLiteral("Ida");
    record->last = QStringLiteral("Rowe");
    record->userName = std::move(userName);
    record->email = record->userName + QStringLiteral("@example.com");
    return record;
}

// A record with no id, user name "ida", a password and the alert-contact role, as the add dialog
// would submit it.
std::shared_ptr<UserModel> newUser() {
    std::shared_ptr<UserModel> record = user(std::nullopt, QStringLiteral("ida"));
    record->password = QStringLiteral("typed-secret-1");
    record->roles = QList<qint64>{DemoUsersDirectory::alertContactRoleId};
    return record;
}

// The outcomes a write's reply was called with.
struct ReplyRecord {
    SaveReply reply() {
        return [this](const SaveOutcome& outcome) { outcomes.push_back(outcome); };
    }

    std::vector<SaveOutcome> outcomes;
};

// Wipes storage first, so the session holds exactly these three values;
// repositoryCategoryIsSilencedAlone calls it again to restore the session it deletes.
void storeSession() {
    SecureStorageService& storage = SecureStorageService::instance();
    awaitTask(storage.deleteAll());
    awaitTask(storage.saveToken(QStringLiteral("users-test-token")));
    awaitTask(storage.saveUserId(demo::operatorUserId));
    awaitTask(storage.saveAccountId(demo::accountId));
}

// The cached user names, in cache order.
QStringList userNames() {
    QStringList names;
    for (const std::shared_ptr<UserModel>& each : *bvxdata::bvxUsers)
        names.append(each->userName);
    return names;
}

} // namespace

class TestUsersBloc : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loads_data();
    void loads();
    void createAppendsTheAnsweredUser();
    void createWithoutAnIdRefreshes_data();
    void createWithoutAnIdRefreshes();
    void createFailure();
    void writesAnswerTheirReply_data();
    void writesAnswerTheirReply();
    void lostCreateAnswerReloadsOnce();
    void edits_data();
    void edits();
    void passwordChange_data();
    void passwordChange();
    void equalOperationErrors_data();
    void equalOperationErrors();
    void buttonRoads();
    void repositoryCategoryIsSilencedAlone();

private:
    int requestsTo(const QByteArray& method, const QString& path) const;
    // The demo directory's users of the demo account, in directory order, which is what a
    // successful list read should leave in the cache.
    QStringList demoUserNames() const;

    // Optional so init can destroy the old server and build a new one for each test.
    std::optional<StandinServer> _server;
    std::optional<QTemporaryDir> _legacy;
};

void TestUsersBloc::initTestCase() {
    if (!useTestKeyring())
        return;
    // The temporary directory lives as long as the test case and holds what StorageService writes.
    _legacy.emplace();
    StorageService::setDirectoryForTests(_legacy->path());
    storeSession();
}

void TestUsersBloc::init() {
    // A new demo directory for each test: the writes change its users.
    _server.reset();
    _server.emplace();
    QVERIFY(_server->listenOnLoopback() != 0);
    // The demo users are installed on each new server, so every test starts from the same
    // directory.
    demo::installUsers(*_server);
    BrenvoxApiClient::initializeForTests(_server->apiBaseUrl());
    bvxdata::clearAll();
}

void TestUsersBloc::cleanup() {
    BrenvoxApiClient::resetForTests();
    bvxdata::clearAll();
}

// Counts only exact matches of both method and path.
int TestUsersBloc::requestsTo(const QByteArray& method, const QString& path) const {
    int count = 0;
    for (const StandinRequest& request : _server->requests())
        count += request.method == method && request.path == path ? 1 : 0;
    return count;
}

QStringList TestUsersBloc::demoUserNames() const {
    QStringList names;
    for (const DemoUser& each : DemoUsersDirectory::of(*_server)->users())
        if (each.accountId == demo::accountId)
            names.append(each.userName);
    return names;
}

// Rows cover a request with an empty or a full cache, a refresh, and a failed read under either
// event.
void TestUsersBloc::loads_data() {
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<bool>("cached");
    QTest::addColumn<int>("status"); // of the users read
    QTest::addColumn<int>("requests");
    QTest::addColumn<QStringList>("states");

    const QStringList loaded{"loading", "loaded"};
    QTest::newRow("request, empty cache") << false << false << 200 << 1 << loaded;
    // A request with a full cache answers from the cache and reads nothing.
    QTest::newRow("request, full cache") << false << true << 200 << 0 << loaded;
    // A refresh reads even with a full cache, and starts with "refreshing" rather than "loading".
    QTest::newRow("refresh, full cache") << true << true << 200 << 1 << QStringList{"refreshing", "loaded"};
    QTest::newRow("request fails") << false << false << 500 << 1 << QStringList{"loading", loadFailure};
    // The list view gives way to the error view although the cache still holds the users.
    QTest::newRow("refresh fails") << true << true << 500 << 1 << QStringList{"refreshing", loadFailure};
}

void TestUsersBloc::loads() {
    QFETCH(bool, refresh);
    QFETCH(bool, cached);
    QFETCH(int, status);
    QFETCH(int, requests);
    QFETCH(QStringList, states);

    if (cached)
        bvxdata::bvxUsers->push_back(user(41, QStringLiteral("cached")));
    // Kept so that a failed read can be shown to leave bvxUsers as it was.
    const bvxdata::SharedList<UserModel> before = bvxdata::bvxUsers;
    // Only failing rows override the demo server's answer for the list read.
    if (status != 200)
        _server->setAnswer("GET", usersPath, jsonAnswer(status, downBody));

    UsersBloc bloc(std::make_shared<UserRepository>());
    Recorder recorder(bloc);
    if (refresh)
        bloc.add(UsersPageDataRefreshEvent{});
    else
        bloc.add(UsersPageDataRequestEvent{});
    QVERIFY2(recorder.waitFor(states.last()), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(recorder.states, states);
    QCOMPARE(requestsTo("GET", usersPath), requests);
    // A failed read leaves the cache unchanged, a cached request keeps the single cached user, and
    // a real read replaces the cache with the directory's users.
    if (status != 200)
        QCOMPARE(bvxdata::bvxUsers, before);
    else if (requests == 0)
        QCOMPARE(userNames(), QStringList{"cached"});
    else
        QCOMPARE(userNames(), demoUserNames());
}

void TestUsersBloc::createAppendsTheAnsweredUser() {
    // The cache already holds the operator, so the created record must come second.
    bvxdata::bvxUsers->push_back(user(1, QStringLiteral("operator")));
    LogCapture log;
    UsersBloc bloc(std::make_shared<UserRepository>());
    Recorder recorder(bloc);
    const std::shared_ptr<UserModel> created = newUser();
    bloc.add(SubmitNewUserEvent{created});
    QVERIFY2(recorder.waitFor(QStringLiteral("loaded")), qPrintable(recorder.states.join(" | ")));

    // A write emits "refreshing" then "loaded", but with no GET: the answered id was enough.
    QCOMPARE(recorder.states, (QStringList{"refreshing", "loaded"}));
    const DemoUser* stored = DemoUsersDirectory::of(*_server)->userNamed(QStringLiteral("ida"));
    QVERIFY(stored);
    // The demo directory received the typed password.
    QCOMPARE(stored->password, QStringLiteral("typed-secret-1"));
    // The record itself, with the answered id and without the password.
    QCOMPARE(bvxdata::bvxUsers->size(), size_t(2));
    // The appended entry is the submitted object itself, not a copy.
    QCOMPARE(bvxdata::bvxUsers->back(), created);
    QCOMPARE(created->id, std::optional<qint64>(stored->id));
    QVERIFY(!created->password);
    // No list read follows a create whose answer carries an id.
    QCOMPARE(requestsTo("GET", usersPath), 0);
    // The typed password must not appear in any captured log line.
    for (const QString& line : log.lines())
        QVERIFY2(!line.contains(QLatin1String("typed-secret-1")), qPrintable(line));
}

// Each answer lacks a plain integer id: an object, a quoted text, a fraction, and an empty body.
// The last row also fails the refresh read.
void TestUsersBloc::createWithoutAnIdRefreshes_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("readStatus");
    QTest::addColumn<QString>("last");

    QTest::newRow("an object") << QByteArray(R"({"userId": 12})") << 200 << QStringLiteral("loaded");
    QTest::newRow("a text") << QByteArray(R"("12")") << 200 << QStringLiteral("loaded");
    QTest::newRow("a fraction") << QByteArray("12.5") << 200 << QStringLiteral("loaded");
    QTest::newRow("an empty body") << QByteArray() << 200 << QStringLiteral("loaded");
    // The create answers "null" and the refresh then fails, so the list ends in loadFailure.
    QTest::newRow("the refresh fails") << QByteArray("null") << 500 << loadFailure;
}

// A record without an id could not be edited later: the service's list replaces the cache instead.
void TestUsersBloc::createWithoutAnIdRefreshes() {
    QFETCH(QByteArray, answer);
    QFETCH(int, readStatus);
    QFETCH(QString, last);

    _server->setAnswer("POST", QStringLiteral("mobile/users"), jsonAnswer(200, answer));
    if (readStatus != 200)
        _server->setAnswer("GET", usersPath, jsonAnswer(readStatus, downBody));
    bvxdata::bvxUsers->push_back(user(1, QStringLiteral("operator")));
    UsersBloc bloc(std::make_shared<UserRepository>());
    Recorder recorder(bloc);
    const std::shared_ptr<UserModel> created = newUser();
    bloc.add(SubmitNewUserEvent{created});
    QVERIFY2(recorder.waitFor(last), qPrintable(recorder.states.join(" | ")));

    QCOMPARE(recorder.states, (QStringList{"refreshing", last}));
    // Exactly one list read in every row.
    QCOMPARE(requestsTo("GET", usersPath), 1);
    // The record keeps no id and loses its password whether or not the refresh succeeds.
    QVERIFY(!created->id);
    QVERIFY(!created->password);
    // The submitted record is never in the cache, which was filled from the service's list
    // instead.
    for (const std::shared_ptr<UserModel>& each : *bvxdata::bvxUsers)
        QVERIFY(each != created);
    // Only a successful refresh makes the cache equal to the directory's users.
    if (readStatus == 200)
        QCOMPARE(userNames(), demoUserNames());
}

void TestUsersBloc::createFailure() {
    bvxdata::bvxUsers->push_back(user(1, QStringLiteral("operator")));
    UsersBloc bloc(std::make_shared<UserRepository>());
    Recorder recorder(bloc);
    const std::shared_ptr<UserModel> created = newUser();
    // Already held by the demo directory, so the service refuses the create with "The user name is
    // taken".
    created->userName = QStringLiteral("operator"); // taken
    bloc.add(SubmitNewUserEvent{created});
    QVERIFY2(recorder.waitFor(QStringLiteral("operation error: The user name is taken")),
             qPrintable(recorder.states.join(" | ")));
    // Without a reply callback the failure becomes an operation error on the page.
    QCOMPARE(recorder.states, (QStringList{"refreshing", "operation error: The user name is taken"}));
    // The password is cleared even when the create fails.
    QVERIFY(!created->password);
    // A refused create leaves the cache as it was.
    QCOMPARE(userNames(), QStringList{"operator"});
}

// Three writes, each saved, refused with 400 or failed with 500, make nine rows; with a reply
// callback a failure ends in "loaded" rather than an operation error.
void TestUsersBloc::writesAnswerTheirReply_data() {
    QTest::addColumn<QString>("write");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message"); // empty for a success
    QTest::addColumn<QStringList>("states");

    const QByteArray taken = R"({"errorMsg": "Name already in use"})";
    // The message a 500 with body "{}" gives the reply.
    const QString serverError = QStringLiteral("HTTP request failed [bad response]\nError: {}");
    const QStringList loaded{"refreshing", "loaded"};
    // For each write, the body that counts as success and the states a success ends in; a
    // successful password change ends in "password changed".
    const struct {
        const char* write;
        QByteArray success;
        QStringList saved;
    } writes[] = {{"create", "12", loaded},
                  {"edit", "{}", loaded},
                  {"password", "true", {"refreshing", "password changed"}}};
    for (const auto& each : writes) {
        const QString write = QString::fromLatin1(each.write);
        QTest::addRow("%s saved", each.write) << write << 200 << each.success << QString() << each.saved;
        // A dialog shows the failure: no operation error for the page.
        QTest::addRow("%s refused", each.write)
            << write << 400 << taken << QStringLiteral("Name already in use") << loaded;
        QTest::addRow("%s failed", each.write) << write << 500 << QByteArray("{}") << serverError << loaded;
    }
}

// Each write answers the dialog that waits once, with the service's message on failure; the cache changes
// only after a success.
void TestUsersBloc::writesAnswerTheirReply() {
    QFETCH(QString, write);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    QFETCH(QStringList, states);

    // Two cached users, where id 2 is the target of edit and password.
    const std::vector<std::shared_ptr<UserModel>> cached{user(1, QStringLiteral("one")),
                                                         user(2, QStringLiteral("two"))};
    *bvxdata::bvxUsers = cached;
    UsersBloc bloc(std::make_shared<UserRepository>());
    Recorder recorder(bloc);
    ReplyRecord replies;
    const std::shared_ptr<UserModel> edited = user(2, QStringLiteral("edited"));
    if (write == QLatin1String("create")) {
        _server->setAnswer("POST", QStringLiteral("mobile/users"), jsonAnswer(status, body));
        bloc.add(SubmitNewUserEvent{newUser(), replies.reply()});
    } else if (write == QLatin1String("edit")) {
        _server->setAnswer("PUT", QStringLiteral("mobile/users/2"), jsonAnswer(status, body));
        bloc.add(SubmitEditedUserEvent{edited, replies.reply()});
    } else {
        _server->setAnswer("PUT", QStringLiteral("mobile/users/changepassword/2"), jsonAnswer(status, body));
        bloc.add(SubmitPasswordChangeEvent{2, QStringLiteral("old-secret"), QStringLiteral("new-secret-2"),
                                           replies.reply()});
    }
    QVERIFY2(recorder.waitFor(states.last()), qPrintable(recorder.states.join(" | ")));
    // Lets a reply delivered after the last state be counted.
    QCoreApplication::processEvents();

    QCOMPARE(recorder.states, states);
    // Exactly one reply, saved exactly when no message is expected.
    QCOMPARE(replies.outcomes.size(), size_t(1));
    QCOMPARE(replies.outcomes.front().saved, message.isEmpty());
    QCOMPARE(replies.outcomes.front().message, message);
    // One request only: no refresh read follows any of the nine rows.
    QCOMPARE(_server->requests().size(), 1);
    QStringList expected{"one", "two"};
    // The cache changes only on success: a create appends "ida", an edit replaces index 1, and a
    // password change leaves it alone.
    if (message.isEmpty() && write == QLatin1String("create"))
        expected.append(QStringLiteral("ida"));
    else if (message.isEmpty() && write == QLatin1String("edit"))
        expected[1] = QStringLiteral("edited");
    QCOMPARE(userNames(), expected);
}

// The connection drops after the service made the user: the POST is not sent again (a second one would be
// refused as a taken name), the dialog hears the connection failure, and the list is read once so that it
// shows the user the service holds.
void TestUsersBloc::lostCreateAnswerReloadsOnce() {
    // Adds the user to the demo directory and then drops the connection, so the service holds the
    // user while the client sees a failure; a second POST with the same name would be refused with
    // 400.
    _server->setHandler("POST", QRegularExpression(QStringLiteral("mobile/users")),
                        [this](const StandinRequest& request) {
                            DemoUsersDirectory& directory = *DemoUsersDirectory::of(*_server);
                            const auto body = nlohmann::json::parse(request.body.toStdString());
                            DemoUser made;
                            made.accountId = demo::accountId;
                            made.userName = QString::fromStdString(body.at("userName").get<std::string>());
                            if (directory.userNamed(made.userName))
                                return jsonAnswer(400, R"({"errorMsg": "The user name is taken"})");
                            directory.addUser(made);
                            StandinAnswer lost;
                            lost.dropConnection = true;
                            return lost;
                        });
    bvxdata::bvxUsers->push_back(user(1, QStringLiteral("operator")));
    UsersBloc bloc(std::make_shared<UserRepository>());
    Recorder recorder(bloc);
    ReplyRecord replies;
    const std::shared_ptr<UserModel> created = newUser();
    bloc.add(SubmitNewUserEvent{created, replies.reply()});
    // Waits for at least four states, then 100 ms more so that any fifth state would show.
    QVERIFY(QTest::qWaitFor([&] { return recorder.states.size() >= 4; }, 10000));
    QTest::qWait(100);

    // The failed create ends in "loaded", and the single reload adds one more "refreshing" and
    // "loaded".
    QCOMPARE(recorder.states, (QStringList{"refreshing", "loaded", "refreshing", "loaded"}));
    QCOMPARE(requestsTo("POST", QStringLiteral("mobile/users")), 1);
    QCOMPARE(replies.outcomes.size(), size_t(1));
    QVERIFY(!replies.outcomes.front().saved);
    // The reply carries the connection failure, not an error from the service.
    QCOMPARE(replies.outcomes.front().message, QStringLiteral("HTTP request failed [connection error]"));
    QCOMPARE(requestsTo("GET", usersPath), 1);
    QVERIFY(userNames().contains(QStringLiteral("ida")));
    // After the reload the cache matches the directory, including the user the lost answer made.
    QCOMPARE(userNames(), demoUserNames());
    QVERIFY(!created->password);
}

// Rows: an id held twice in the cache, an id not cached at all, and a refused update.
void TestUsersBloc::edits_data() {
    QTest::addColumn<qint64>("id");
    QTest::addColumn<int>("status");
    // The expected index of the replaced entry; with id 2 this is 1, the first of the two entries
    // holding that id.
    QTest::addColumn<int>("replaced"); // index in the cache, -1 for none
    QTest::addColumn<QString>("last");

    QTest::newRow("the first entry with the id") << qint64(2) << 200 << 1 << QStringLiteral("loaded");
    // Editing a user that is not cached succeeds and leaves the cache unchanged.
    QTest::newRow("a user no longer cached") << qint64(99) << 200 << -1 << QStringLiteral("loaded");
    // A 500 with an errorMsg becomes an operation error carrying that text.
    QTest::newRow("refused") << qint64(2) << 500 << -1 << QStringLiteral("operation error: Update refused");
}

void TestUsersBloc::edits() {
    QFETCH(qint64, id);
    QFETCH(int, status);
    QFETCH(int, replaced);
    QFETCH(QString, last);

    const QString path = QStringLiteral("mobile/users/%1").arg(id);
    _server->setAnswer("PUT", path, jsonAnswer(status, R"({"errorMsg": "Update refused"})"));
    // Id 2 appears twice on purpose, so the test shows that only the first match is replaced.
    const std::vector<std::shared_ptr<UserModel>> cached{
        user(1, QStringLiteral("one")), user(2, QStringLiteral("two")), user(2, QStringLiteral("two again"))};
    *bvxdata::bvxUsers = cached;
    UsersBloc bloc(std::make_shared<UserRepository>());
    Recorder recorder(bloc);
    const std::shared_ptr<UserModel> edited = user(id, QStringLiteral("edited"));
    bloc.add(SubmitEditedUserEvent{edited});
    QVERIFY2(recorder.waitFor(last), qPrintable(recorder.states.join(" | ")));

    QCOMPARE(recorder.states, (QStringList{"refreshing", last}));
    QCOMPARE(requestsTo("PUT", path), 1);
    std::vector<std::shared_ptr<UserModel>> expected = cached;
    if (replaced >= 0)
        expected[size_t(replaced)] = edited;
    // The vectors compare their shared pointers, so each entry must be the very same object.
    QVERIFY(*bvxdata::bvxUsers == expected);
}

void TestUsersBloc::passwordChange_data() {
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("last");

    // demo-password is what the demo directory holds as the operator's password.
    QTest::newRow("success") << QStringLiteral("demo-password") << QStringLiteral("password changed");
    // A wrong old password gets the demo service's refusal as an operation error.
    QTest::newRow("wrong old password")
        << QStringLiteral("not-it") << QStringLiteral("operation error: The old password is not correct");
}

void TestUsersBloc::passwordChange() {
    QFETCH(QString, oldPassword);
    QFETCH(QString, last);

    LogCapture log;
    UsersBloc bloc(std::make_shared<UserRepository>());
    Recorder recorder(bloc);
    bloc.add(SubmitPasswordChangeEvent{demo::operatorUserId, oldPassword, QStringLiteral("new-secret-2")});
    QVERIFY2(recorder.waitFor(last), qPrintable(recorder.states.join(" | ")));
    QCOMPARE(recorder.states, (QStringList{"refreshing", last}));
    const bool changed = last == QLatin1String("password changed");
    // The directory's password changes only on success.
    QCOMPARE(DemoUsersDirectory::of(*_server)->user(demo::operatorUserId)->password,
             changed ? QStringLiteral("new-secret-2") : QStringLiteral("demo-password"));
    // Neither the old nor the new password may appear in the log.
    for (const QString& line : log.lines())
        QVERIFY2(!line.contains(QLatin1String("new-secret-2")) && !line.contains(oldPassword),
                 qPrintable(line));
}

void TestUsersBloc::equalOperationErrors_data() {
    QTest::addColumn<bool>("acknowledged");
    QTest::addColumn<QStringList>("states");

    const QString taken = QStringLiteral("operation error: Taken");
    const QString other = QStringLiteral("operation error: Other");
    // With acknowledgement, every error is followed by "loaded", so the second equal error is a
    // change of state and shows.
    QTest::newRow("acknowledged between")
        << true << QStringList{"refreshing", taken, "loaded", taken, "loaded", other, "loaded"};
    // The second equal error reaches no listener.
    QTest::newRow("not acknowledged") << false << QStringList{"refreshing", taken, other};
}

// Two writes that fail alike, answered one after the other, then a third that fails otherwise and ends the
// sequence.
void TestUsersBloc::equalOperationErrors() {
    QFETCH(bool, acknowledged);
    QFETCH(QStringList, states);

    // The three answers are delayed 0, 300 and 700 ms, so the errors arrive in submission order.
    _server->setAnswer("POST", QStringLiteral("mobile/users"), jsonAnswer(400, R"({"errorMsg": "Taken"})"));
    _server->setAnswer("PUT", QStringLiteral("mobile/users/2"),
                       jsonAnswer(400, R"({"errorMsg": "Taken"})", 300));
    _server->setAnswer("PUT", QStringLiteral("mobile/users/changepassword/2"),
                       jsonAnswer(400, R"({"errorMsg": "Other"})", 700));
    UsersBloc bloc(std::make_shared<UserRepository>());
    // Whether errors are acknowledged decides whether the second "Taken" follows a different
    // state.
    Recorder recorder(bloc, acknowledged);
    bloc.add(SubmitNewUserEvent{newUser()});
    bloc.add(SubmitEditedUserEvent{user(2, QStringLiteral("two"))});
    bloc.add(SubmitPasswordChangeEvent{2, QStringLiteral("a"), QStringLiteral("b")});
    // Waits for at least the expected number of states; a shorter list times out and the
    // comparison then shows it.
    QVERIFY(QTest::qWaitFor([&] { return recorder.states.size() >= states.size(); }, 10000));
    QCOMPARE(recorder.states, states);
}

void TestUsersBloc::buttonRoads() {
    UsersBloc bloc(std::make_shared<UserRepository>());
    Recorder recorder(bloc);
    // Each press and completion pair emits its pressed state and then "loaded".
    bloc.add(UsersAddButtonPress{});
    bloc.add(UsersAddComplete{});
    bloc.add(UsersEditButtonPress{});
    bloc.add(UsersEditComplete{});
    bloc.add(UsersOperationErrorAcknowledged{});
    // The acknowledgement adds no state, so four is the full count; processEvents gives it a
    // chance to run before the comparison.
    QVERIFY(QTest::qWaitFor([&] { return recorder.states.size() == 4; }, 5000));
    QCoreApplication::processEvents();
    // The acknowledgement finds the page loaded already.
    QCOMPARE(recorder.states, (QStringList{"add pressed", "loaded", "edit pressed", "loaded"}));
    // The buttons and the acknowledgement send nothing to the service.
    QVERIFY(_server->requests().isEmpty());
}

// The state holder and the repository write under categories of their own, so either can be silenced alone.
void TestUsersBloc::repositoryCategoryIsSilencedAlone() {
    // Logged by the bloc after a create answer without an id; it must appear in both passes.
    const QString blocLine = QStringLiteral("UsersBloc: the create answer has no user id; refreshing");
    // Logged by the repository when it finds no stored session; it must appear only when its
    // category is not silenced.
    const QString repositoryLine = QStringLiteral("UserRepository: no valid stored session, wiping it");
    // An object answer has no plain id, so the bloc logs its line and refreshes.
    _server->setAnswer("POST", QStringLiteral("mobile/users"), jsonAnswer(200, R"({"userId": 12})"));
    for (const bool silenced : {true, false}) {
        // Silences only the brenvox.users.repository category in the first pass; the second pass
        // clears all rules.
        QLoggingCategory::setFilterRules(silenced ? QStringLiteral("brenvox.users.repository=false")
                                                  : QString());
        LogCapture log;
        {
            // The inner scope destroys the bloc and its recorder before storage is wiped.
            UsersBloc bloc(std::make_shared<UserRepository>());
            Recorder recorder(bloc);
            bloc.add(SubmitNewUserEvent{newUser()});
            QVERIFY2(recorder.waitFor(QStringLiteral("loaded")), qPrintable(recorder.states.join(" | ")));
        }
        // Without a stored session the repository writes its line and asks the service nothing.
        awaitTask(SecureStorageService::instance().deleteAll());
        // With storage wiped, the repository reports no session and writes its line.
        const bool signedIn = awaitTask(UserRepository().isUserLoggedIn());
        // Restores the session and clears the rules before the checks, since a failing check ends
        // the test early and would otherwise leave the category silenced.
        storeSession();
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(!signedIn);
        QVERIFY2(log.lines().contains(blocLine), qPrintable(log.lines().join('\n')));
        QCOMPARE(log.lines().contains(repositoryLine), !silenced);
    }
}

QTEST_GUILESS_MAIN(TestUsersBloc)
#include "test_users_bloc.moc"
