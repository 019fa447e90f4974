/*
 * Exercises UserRepository against a StandinServer on loopback. It covers password and silent
 * sign-in, the session kept in secure storage and the legacy bvxdata.txt file, the cached user
 * list, the four user writes, session wipes, role permission lookup, and a full run against the
 * demo users. Each test starts with empty secure storage, cleared shared data, a new temporary
 * folder for the legacy file, and a client pointed at the server. storeSession() then writes a
 * token, user id 7 and account id 5 when a test needs a session. Failures are compared by exact
 * message text, which pins down every layer that wraps an error.
 */
#include "bvxdata/bvxdata.h"
#include "core/errors/exceptions.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/account_model.h"
#include "data/models/hmi_model.h"
#include "data/repository/user_repository.h"
#include "demo_data.h"
#include "demo_users_directory.h"
#include "services/navigator_service.h"
#include "services/secure_storage_service.h"
#include "services/storage_service.h"
#include "standin_server.h"

#include <QFile>
#include <QtTest>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/failure_of.h"
#include "support/fixtures.h"
#include "support/keychain_entry.h"
#include "support/log_capture.h"
#include "support/recording_navigator.h"
#include "support/standin_answers.h"

namespace {

// The token storeSession() writes. Requests carrying it prove that the stored session, and not a
// newly issued one, was used.
const QString storedToken = QStringLiteral("stored-token");
// The missing-client message. Sign-ins pass it on unchanged, the user list read prefixes it, and
// writes return it inside an ApiResult.
const QString missingClientText =
    QStringLiteral("Bad state: BrenvoxApiClient not initialized. Call BrenvoxApiClient.initialize() first.");

// Awaits a secure-storage read so each expected value fits in one QCOMPARE.
std::optional<QString> stored(QCoro::Task<std::optional<QString>> read) {
    return awaitTask(std::move(read));
}

// A user with no id and with a password, which is the shape a create sends.
UserModel newUser() {
    UserModel user;
    user.accountId = 5;
    user.first = QStringLiteral("Ann");
    user.last = QStringLiteral("Lee");
    user.userName = QStringLiteral("ann");
    user.email = QStringLiteral("ann@example.com");
    user.password = QStringLiteral("first-password");
    user.roles = QList<qint64>{12};
    return user;
}

// Id 7 and a reset password make the update body, which the writes table expects with no password
// key.
UserModel existingUser() {
    UserModel user = newUser();
    user.id = 7;
    user.password.reset();
    return user;
}

// The user writes by name, so that tables can name them.
QCoro::Task<ApiResult> runWrite(UserRepository& repository, const QString& operation) {
    if (operation == QLatin1String("create"))
        return repository.createUser(newUser());
    if (operation == QLatin1String("update"))
        return repository.updateUser(existingUser());
    if (operation == QLatin1String("change password"))
        return repository.changeUserPassword(7, QStringLiteral("old"), QStringLiteral("new"));
    return repository.requestAccountDeletion(7, QStringLiteral("moving on"));
}

// Roles are shared records, so a test can check that the permission lookup returns the exact
// record from the cache.
std::shared_ptr<BrenvoxRoleModel> role(qint64 id, QString name) {
    return std::make_shared<BrenvoxRoleModel>(BrenvoxRoleModel{id, std::move(name)});
}

} // namespace

class TestUserRepository : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void signInSendsTheCredentialsAndStoresTheSession();
    void silentSignInSendsTheStoredToken();
    void silentSignInKeepsTheRotatedToken();
    void signInAnswers_data();
    void signInAnswers();
    void signInFailures_data();
    void signInFailures();
    void silentSignInTakesOnlyDecimalIds_data();
    void silentSignInTakesOnlyDecimalIds();
    void missingClient();

    void usersAreReadAndCached();
    void usersReadFailures_data();
    void usersReadFailures();

    void writesSendTheirRequest_data();
    void writesSendTheirRequest();
    void writesSucceedOnlyOn200_data();
    void writesSucceedOnlyOn200();
    void userWriteFailureMessages_data();
    void userWriteFailureMessages();
    void updateWithoutIdSendsNothing();

    void sessionWipe();
    void silentSignInWithoutAWholeSessionWipes_data();
    void silentSignInWithoutAWholeSessionWipes();

    void rolePermission_data();
    void rolePermission();

    void demoSession();

private:
    void storeSession(const QString& accountId = QStringLiteral("5"));
    // bvxdata.txt in the per-test temporary folder. This is the legacy file whose credential keys
    // sign-in and wipes must remove.
    QString legacyPath() const { return _legacy->filePath(QStringLiteral("bvxdata.txt")); }

    StandinServer _server;
    // Optional so that each init() can emplace a new empty folder, which destroys the previous
    // one.
    std::optional<QTemporaryDir> _legacy;
};

void TestUserRepository::initTestCase() {
    // The /login route has to be registered for the logout navigation that sessionWipe checks.
    NavigationService::instance().registerRoute(QStringLiteral("/login"),
                                                QUrl(QStringLiteral("page:/login")));
    // When useTestKeyring() says no, the case stops here and the server never listens.
    if (!useTestKeyring())
        return;
    QVERIFY(_server.listenOnLoopback() != 0);
    // The one legacy migration of the process runs now, on an empty folder, so no test's legacy file is
    // taken for a session.
    const QTemporaryDir empty;
    StorageService::setDirectoryForTests(empty.path());
    // Any storage read triggers the migration. The token returned is not used.
    awaitTask(SecureStorageService::instance().getToken());
    StorageService::setDirectoryForTests({});
}

void TestUserRepository::init() {
    BrenvoxApiClient::initializeForTests(_server.apiBaseUrl());
    _server.clearRoutes();
    _server.clearRequests();
    // Storage is emptied before each test, so a test sees only what it stores itself.
    awaitTask(SecureStorageService::instance().deleteAll());
    // Emplacing destroys the previous temporary folder, and the legacy file in it.
    _legacy.emplace();
    StorageService::setDirectoryForTests(_legacy->path());
    bvxdata::clearAll();
}

void TestUserRepository::cleanup() {
    StorageService::setDirectoryForTests({});
    BrenvoxApiClient::resetForTests();
}

void TestUserRepository::storeSession(const QString& accountId) {
    SecureStorageService& storage = SecureStorageService::instance();
    awaitTask(storage.saveToken(storedToken));
    awaitTask(storage.saveUserId(7));
    // The account id is written straight into the keychain instead of through saveAccountId. This
    // lets rows store texts such as 5/../../admin or 5.0 that are not whole numbers.
    awaitTask(writeKeychainEntry(QString::fromLatin1(SecureStorageService::accountIdKey), accountId));
}

void TestUserRepository::signInSendsTheCredentialsAndStoresTheSession() {
    // A session is stored first, so the checks below can see the sign-in overwrite its token while
    // keeping the ids.
    storeSession();
    {
        QFile legacy(legacyPath());
        QVERIFY(legacy.open(QIODevice::WriteOnly));
        // Credential keys sit next to an unrelated setting. The sign-in has to drop the
        // credentials and keep the setting.
        legacy.write(R"({"userName":"dana","password":"old","theme":"dark"})");
    }
    _server.setAnswer("POST", QStringLiteral("mobile/login"),
                      answer(200, fixture("users", "sign_in_answer.json")));

    UserRepository repository;
    // The password holds a double quote, so the body check below proves it is escaped in the JSON.
    const std::shared_ptr<UserModel> user = awaitTask(
        repository.loginUser(QStringLiteral("dana"), QStringLiteral("pa\"ss"), QStringLiteral("123456")));

    QCOMPARE(_server.requests().size(), 1);
    const StandinRequest request = _server.requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QStringLiteral("mobile/login"));
    QCOMPARE(request.body, QByteArray(R"({"Username":"dana","Password":"pa\"ss","TwoFactorCode":"123456"})"));
    // A password sign-in sends no bearer header, even though a token is stored.
    QVERIFY(request.header("authorization").isEmpty());

    QCOMPARE(user->id, std::optional<qint64>(7));
    QCOMPARE(user->userName, QStringLiteral("dana"));
    QCOMPARE(bvxdata::currentUser, user);
    SecureStorageService& storage = SecureStorageService::instance();
    // The token from the sign-in answer replaces the one storeSession() wrote, while user id 7 and
    // account id 5 stay.
    QCOMPARE(stored(storage.getToken()), std::optional<QString>("session-token-7"));
    QCOMPARE(stored(storage.getUserId()), std::optional<QString>("7"));
    QCOMPARE(stored(storage.getAccountId()), std::optional<QString>("5"));
    QFile legacy(legacyPath());
    QVERIFY(legacy.open(QIODevice::ReadOnly));
    // Only the theme key survives. The user name and password are removed from the legacy file.
    QCOMPARE(legacy.readAll(), QByteArray(R"({"theme":"dark"})"));
}

void TestUserRepository::silentSignInSendsTheStoredToken() {
    storeSession();
    // The silent sign-in path carries the account id and then the user id: 5, then 7.
    _server.setAnswer("GET", QStringLiteral("mobile/login/tokenLogin/5/7"),
                      answer(200, fixture("users", "sign_in_answer.json")));

    UserRepository repository;
    const std::shared_ptr<UserModel> user =
        awaitTask(repository.tokenLoginUser(QStringLiteral("5"), QStringLiteral("7")));

    QCOMPARE(_server.requests().size(), 1);
    QCOMPARE(_server.requests().first().method, QByteArray("GET"));
    // The stored token goes out as a bearer header, and the answer's token then replaces it in
    // storage.
    QCOMPARE(_server.requests().first().header("authorization"), "Bearer " + storedToken.toUtf8());
    QCOMPARE(bvxdata::currentUser, user);
    QCOMPARE(stored(SecureStorageService::instance().getToken()), std::optional<QString>("session-token-7"));
}

void TestUserRepository::silentSignInKeepsTheRotatedToken() {
    storeSession();
    // The service rotates the token on the silent sign-in; the answer's own "token" is the older one.
    StandinAnswer rotating = answer(200, fixture("users", "sign_in_answer.json"));
    // The rotated token arrives in a response header and has to win over the token in the answer
    // body.
    rotating.headers.emplaceBack("x-token-rotated", "rotated-token-8");
    _server.setAnswer("GET", QStringLiteral("mobile/login/tokenLogin/5/7"), rotating);
    // An empty user list answers the follow-up read, which has to carry the rotated token.
    _server.setAnswer("GET", QStringLiteral("mobile/users/5"), answer(200, "[]"));

    // isUserLoggedIn() performs the silent sign-in from the stored session, which is the first
    // request in the list below.
    QVERIFY(awaitTask(UserRepository().isUserLoggedIn()));
    awaitTask(UserRepository().getUsersForAccount(true));
    QCOMPARE(stored(SecureStorageService::instance().getToken()), std::optional<QString>("rotated-token-8"));
    // The next start: a new client, the session read back from the secret service.
    BrenvoxApiClient::initializeForTests(_server.apiBaseUrl());
    QVERIFY(awaitTask(UserRepository().isUserLoggedIn()));

    QStringList sent;
    for (const StandinRequest& request : _server.requests()) {
        // Each entry joins path, authorization header and token query value. All three requests
        // must carry the same token in both places.
        sent << request.path + QLatin1Char(' ') + QString::fromUtf8(request.header("authorization")) +
                    QLatin1Char(' ') +
                    request.query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
    }
    QCOMPARE(sent, (QStringList{"mobile/login/tokenLogin/5/7 Bearer stored-token stored-token",
                                "mobile/users/5 Bearer rotated-token-8 rotated-token-8",
                                "mobile/login/tokenLogin/5/7 Bearer rotated-token-8 rotated-token-8"}));
}

void TestUserRepository::signInAnswers_data() {
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("persisted");
    const QByteArray codePendingWithToken =
        R"({"userId": 7, "accountId": 5, "token": "session-token-7", "twoFactorRequired": true,
            "twoFactorAttemptSuccess": false})";
    const QString noToken = QStringLiteral("Bad state: The sign-in answer carries no token");
    // No token and a pending code mean no session is stored and no failure is raised, because a
    // code is still expected.
    QTest::newRow("code asked for, no session yet")
        << false << QByteArray(R"({"twoFactorRequired": true, "twoFactorAttemptSuccess": false})")
        << QString() << false;
    // Until the code is accepted a token is no session.
    QTest::newRow("code asked for, a token already given")
        << false << codePendingWithToken << QString() << false;
    QTest::newRow("silent, code asked for, a token already given")
        << true << codePendingWithToken << QString() << false;
    // Only this row stores the session: the fixture's code was accepted and it carries a token.
    QTest::newRow("code accepted") << false << fixture("users", "sign_in_answer.json") << QString() << true;
    QTest::newRow("no token, no code asked for")
        << false << QByteArray(R"({"userId": 7, "accountId": 5})") << noToken << false;
    QTest::newRow("an empty token") << false << QByteArray(R"({"userId": 7, "accountId": 5, "token": ""})")
                                    << noToken << false;
    QTest::newRow("silent, an empty token")
        << true << QByteArray(R"({"userId": 7, "accountId": 5, "token": ""})") << noToken << false;
    // A confirmed code without a token still fails, because there is nothing to store.
    QTest::newRow("code accepted but no token")
        << false << QByteArray(R"({"userId": 7, "accountId": 5, "twoFactorRequired": true,
                          "twoFactorAttemptSuccess": true})")
        << noToken << false;
    // A token is not enough on its own: without a user id the answer fails before anything is
    // stored.
    QTest::newRow("token without a user id")
        << false << QByteArray(R"({"accountId": 5, "token": "session-token-7"})")
        << QStringLiteral("Bad state: The sign-in answer carries no user id or account id") << false;
}

void TestUserRepository::signInAnswers() {
    QFETCH(bool, silent);
    QFETCH(QByteArray, body);
    QFETCH(QString, failure);
    QFETCH(bool, persisted);
    storeSession();
    _server.setAnswer("POST", QStringLiteral("mobile/login"), answer(200, body));
    // Both routes answer with the same body, so one table serves both password and silent sign-in.
    _server.setAnswer("GET", QStringLiteral("mobile/login/tokenLogin/5/7"), answer(200, body));

    UserRepository repository;
    auto signIn = silent ? repository.tokenLoginUser(QStringLiteral("5"), QStringLiteral("7"))
                         : repository.loginUser(QStringLiteral("dana"), QStringLiteral("pw"), QString());
    if (failure.isEmpty()) {
        const std::shared_ptr<UserModel> user = awaitTask(std::move(signIn));
        // Every success row is a two-factor answer, so twoFactorRequired is true on each returned
        // user.
        QCOMPARE(user->twoFactorRequired, std::optional(true));
        // The returned user becomes the current user only when the session was persisted.
        QCOMPARE(bvxdata::currentUser == user, persisted);
    } else {
        // Storing the session is outside the read: its failure is not prefixed.
        QCOMPARE(failureOf(std::move(signIn)), failure);
    }
    QCOMPARE(bool(bvxdata::currentUser), persisted);
    SecureStorageService& storage = SecureStorageService::instance();
    // When nothing was persisted, the token storeSession() wrote has to still be there.
    QCOMPARE(stored(storage.getToken()),
             std::optional<QString>(persisted ? QStringLiteral("session-token-7") : storedToken));
    QCOMPARE(stored(storage.getUserId()), std::optional<QString>(QStringLiteral("7")));
    QCOMPARE(stored(storage.getAccountId()), std::optional<QString>(QStringLiteral("5")));
}

void TestUserRepository::signInFailures_data() {
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("failure");
    // A 401 replaces the service's own message with a fixed "log in again" text.
    QTest::newRow("401") << false << 401 << QByteArray(R"({"errorMsg": "Invalid user name or password"})")
                         << QStringLiteral("Exception: Error: HTTP request failed [bad response]\n"
                                           "Error: Authentication failed (401). Please log in again.");
    QTest::newRow("a 2xx other than 200") << false << 204 << QByteArray()
                                          << QStringLiteral("Exception: Error: HttpException: "
                                                            "Get user failed with HTTP code 204");
    // A user id sent as text is rejected by its type, not converted.
    QTest::newRow("a text id") << false << 200 << QByteArray(R"({"userId": "7", "token": "t"})")
                               << QStringLiteral("Exception: Error: FormatException: "
                                                 "Field \"userId\": expected a whole number, found a text");
    QTest::newRow("not JSON") << false << 200 << QByteArray("welcome")
                              << QStringLiteral("Exception: Error: FormatException: The answer is not JSON");
    // On a server error a text body is appended after the generic bad-response line.
    QTest::newRow("silent, 500 with a text") << true << 500 << QByteArray("down for maintenance")
                                             << QStringLiteral("Exception: Error: HTTP request failed "
                                                               "[bad response]\nError: down for maintenance");
    QTest::newRow("silent, a 2xx other than 200")
        << true << 201 << QByteArray("{}")
        << QStringLiteral("Exception: Error: HttpException: Get user failed with HTTP code 201");
}

void TestUserRepository::signInFailures() {
    QFETCH(bool, silent);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, failure);
    storeSession();
    _server.setAnswer("POST", QStringLiteral("mobile/login"), answer(status, body, "text/plain"));
    _server.setAnswer("GET", QStringLiteral("mobile/login/tokenLogin/5/7"),
                      answer(status, body, "text/plain"));

    UserRepository repository;
    if (silent)
        QCOMPARE(failureOf(repository.tokenLoginUser(QStringLiteral("5"), QStringLiteral("7"))), failure);
    else
        QCOMPARE(failureOf(repository.loginUser(QStringLiteral("dana"), QStringLiteral("pw"), QString())),
                 failure);
    // A failed sign-in sets no current user and leaves the stored token as it was.
    QVERIFY(!bvxdata::currentUser);
    QCOMPARE(stored(SecureStorageService::instance().getToken()), std::optional(storedToken));
}

void TestUserRepository::silentSignInTakesOnlyDecimalIds_data() {
    QTest::addColumn<QString>("accountId");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("failure");
    const QString badAccount =
        QStringLiteral("Exception: Error: FormatException: The account id is not a decimal integer");
    const QString badUser =
        QStringLiteral("Exception: Error: FormatException: The user id is not a decimal integer");
    // Each row breaks one id, and the failure names which one, account or user.
    QTest::newRow("account id with a path") << "5/../../accounts"
                                            << "7" << badAccount;
    QTest::newRow("empty account id") << ""
                                      << "7" << badAccount;
    QTest::newRow("user id with a query") << "5"
                                          << "7?token=x" << badUser;
    QTest::newRow("user id with blanks") << "5"
                                         << " 7" << badUser;
}

void TestUserRepository::silentSignInTakesOnlyDecimalIds() {
    QFETCH(QString, accountId);
    QFETCH(QString, userId);
    QFETCH(QString, failure);
    UserRepository repository;
    QCOMPARE(failureOf(repository.tokenLoginUser(accountId, userId)), failure);
    // The ids are checked before any request is built, so the server records nothing.
    QVERIFY(_server.requests().isEmpty());
}

void TestUserRepository::missingClient() {
    storeSession();
    // The client is reset after storing, so the session exists and only the client is missing.
    BrenvoxApiClient::resetForTests();
    UserRepository repository;
    // The sign-in reads let it pass as it is; the other calls wrap it by their rules.
    QCOMPARE(failureOf(repository.loginUser(QStringLiteral("dana"), QStringLiteral("pw"), QString())),
             missingClientText);
    QCOMPARE(failureOf(repository.tokenLoginUser(QStringLiteral("5"), QStringLiteral("7"))),
             missingClientText);
    QCOMPARE(failureOf(repository.getUsersForAccount(true)),
             QStringLiteral("Exception: Error fetching users: ") + missingClientText);
    // Writes report the missing client through ApiResult instead of throwing.
    const ApiResult result = awaitTask(repository.createUser(newUser()));
    QVERIFY(!result.success);
    QCOMPARE(result.response.message, missingClientText);
}

void TestUserRepository::usersAreReadAndCached() {
    storeSession();
    _server.setAnswer("GET", QStringLiteral("mobile/users/5"), answer(200, fixture("users", "users.json")));
    UserRepository repository;
    // Kept to prove that the read installs a new list instead of filling the empty one.
    const bvxdata::SharedList<UserModel> before = bvxdata::bvxUsers;

    const bvxdata::SharedList<UserModel> users = awaitTask(repository.getUsersForAccount());
    QCOMPARE(_server.requests().size(), 1);
    QCOMPARE(_server.requests().first().method, QByteArray("GET"));
    QCOMPARE(users->size(), size_t(2));
    QCOMPARE(users->at(0)->id, std::optional<qint64>(7));
    // roles is optional. The fixture's first user carries ids 11 and 12.
    QCOMPARE(users->at(0)->roles, std::optional(QList<qint64>{11, 12}));
    QCOMPARE(users->at(1)->id, std::optional<qint64>(9));
    QCOMPARE(users->at(1)->mobilePhone, std::optional<QString>("+1 555 0199"));
    QCOMPARE(bvxdata::bvxUsers, users);
    QVERIFY(before != users && before->empty());

    // A filled cache answers without a request, unless a refresh is asked for.
    QCOMPARE(awaitTask(repository.getUsersForAccount(false)), users);
    QCOMPARE(_server.requests().size(), 1);
    QCOMPARE(bvxdata::bvxUsers, users);
    const bvxdata::SharedList<UserModel> refreshed = awaitTask(repository.getUsersForAccount(true));
    QCOMPARE(_server.requests().size(), 2);
    QVERIFY(refreshed != users);
    QCOMPARE(bvxdata::bvxUsers, refreshed);
    // The earlier list keeps both of its entries after the refresh replaced it.
    QCOMPARE(users->size(), size_t(2));

    // An empty list is asked for again.
    _server.setAnswer("GET", QStringLiteral("mobile/users/5"), answer(200, "[]"));
    awaitTask(repository.getUsersForAccount(true));
    QVERIFY(bvxdata::bvxUsers->empty());
    awaitTask(repository.getUsersForAccount(false));
    // That makes four requests: two before, the refresh, and the non-refresh read, which goes out
    // because an empty list does not count as loaded.
    QCOMPARE(_server.requests().size(), 4);
}

void TestUserRepository::usersReadFailures_data() {
    QTest::addColumn<QString>("storedAccountId");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("failure");
    const QString prefix = QStringLiteral("Exception: Error fetching users: ");
    QTest::newRow("a 2xx other than 200")
        << "5" << 201 << QByteArray("[]") << prefix + "HttpException: Get users failed with HTTP code 201";
    QTest::newRow("404")
        << "5" << 404 << QByteArray(R"({"errorMsg":"No such account"})")
        << prefix + "HTTP request failed [bad response]\nError: {\"errorMsg\":\"No such account\"}";
    QTest::newRow("not a list") << "5" << 200 << QByteArray("{}")
                                << prefix + "FormatException: users: expected a list, found an object";
    QTest::newRow("a user with a text id")
        << "5" << 200 << QByteArray(R"([{"userId": 1}, {"userId": "2"}])")
        << prefix + "FormatException: Field \"userId\": expected a whole number, found a text";
    // The stored account id is checked before the request. Traversal text is rejected with the
    // "stored account id" message.
    QTest::newRow("stored account id not decimal")
        << "5/../../admin" << 200 << QByteArray("[]")
        << prefix + "FormatException: The stored account id is not a decimal integer";
    QTest::newRow("stored account id a real")
        << "5.0" << 200 << QByteArray("[]")
        << prefix + "FormatException: The stored account id is not a decimal integer";
}

void TestUserRepository::usersReadFailures() {
    QFETCH(QString, storedAccountId);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, failure);
    storeSession(storedAccountId);
    _server.setAnswer("GET", QStringLiteral("mobile/users/5"), answer(status, body));
    // A non-empty cache makes it visible if a failed read replaced or cleared it.
    bvxdata::bvxUsers->push_back(std::make_shared<UserModel>());
    const bvxdata::SharedList<UserModel> before = bvxdata::bvxUsers;

    UserRepository repository;
    QCOMPARE(failureOf(repository.getUsersForAccount(true)), failure);
    QCOMPARE(bvxdata::bvxUsers, before);
    // Rows with a stored id that is not a whole number must fail before any request goes out.
    if (storedAccountId != QLatin1String("5"))
        QVERIFY(_server.requests().isEmpty());
}

void TestUserRepository::writesSendTheirRequest_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("answerBody");
    QTest::addColumn<QString>("data");
    // The expected body fixes key order and shape: unset optional texts go out as null, and the
    // flags go out as false.
    QTest::newRow("create")
        << "create" << QByteArray("POST") << "mobile/users"
        << QByteArray(R"({"accountId":5,"first":"Ann","middle":null,"last":"Lee","userName":"ann",)"
                      R"("email":"ann@example.com","password":"first-password","mobilePhone":null,)"
                      R"("forcePasswordReset":false,"twoFactorEnabled":false,"roles":[12]})")
        << QByteArray("12") << "12";
    // The update body starts with the id and has no password key, because existingUser() reset it.
    QTest::newRow("update")
        << "update" << QByteArray("PUT") << "mobile/users/7"
        << QByteArray(R"({"id":7,"accountId":5,"first":"Ann","middle":null,"last":"Lee","userName":"ann",)"
                      R"("email":"ann@example.com","mobilePhone":null,"forcePasswordReset":false,)"
                      R"("twoFactorEnabled":false,"roles":[12]})")
        << QByteArray(R"({"userId":7})") << R"({"userId":7})";
    QTest::newRow("change password") << "change password" << QByteArray("PUT")
                                     << "mobile/users/changepassword/7"
                                     << QByteArray(R"({"oldPassword":"old","newPassword":"new"})")
                                     << QByteArray("true") << "true";
    QTest::newRow("request deletion")
        << "request deletion" << QByteArray("POST") << "mobile/users/7/requestdeletion"
        << QByteArray(R"({"reason":"moving on"})") << QByteArray(R"({"ok":1})") << QString();
}

void TestUserRepository::writesSendTheirRequest() {
    QFETCH(QString, operation);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, answerBody);
    QFETCH(QString, data);
    storeSession();
    _server.setAnswer(method, path, answer(200, answerBody));

    UserRepository repository;
    const ApiResult result = awaitTask(runWrite(repository, operation));
    QVERIFY(result.success);
    QCOMPARE(result.response.message, QString());
    // decodedBodyText gives the answer data as text. An absent value is compared as an empty
    // string.
    QCOMPARE(decodedBodyText(result.response.data).value_or(QString()), data);
    QCOMPARE(_server.requests().size(), 1);
    const StandinRequest request = _server.requests().first();
    QCOMPARE(request.method, method);
    QCOMPARE(request.path, path);
    QCOMPARE(request.body, body);
    QCOMPARE(request.header("authorization"), "Bearer " + storedToken.toUtf8());
}

void TestUserRepository::writesSucceedOnlyOn200_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    QTest::newRow("create") << "create" << QByteArray("POST") << "mobile/users"
                            << "Create user failed with HTTP code 201";
    QTest::newRow("update") << "update" << QByteArray("PUT") << "mobile/users/7"
                            << "Update user failed with HTTP code 201";
    QTest::newRow("change password") << "change password" << QByteArray("PUT")
                                     << "mobile/users/changepassword/7"
                                     << "Change password failed with HTTP code 201";
    QTest::newRow("request deletion")
        << "request deletion" << QByteArray("POST") << "mobile/users/7/requestdeletion"
        << "Request failed with HTTP code 201";
}

void TestUserRepository::writesSucceedOnlyOn200() {
    QFETCH(QString, operation);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QString, message);
    // A 201 is still a failure, and its errorMsg is ignored in favour of the operation's own fixed
    // message.
    _server.setAnswer(method, path, answer(201, R"({"errorMsg":"not this one"})"));
    UserRepository repository;
    const ApiResult result = awaitTask(runWrite(repository, operation));
    QVERIFY(!result.success);
    QCOMPARE(result.response.message, message);
}

void TestUserRepository::userWriteFailureMessages_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    const QString badResponse = QStringLiteral("HTTP request failed [bad response]");
    // When both fields are present, errorMsg is shown instead of publicErrorMsg.
    QTest::newRow("create, errorMsg in a JSON body")
        << "create" << 400 << QByteArray(R"({"publicErrorMsg":"Shown","errorMsg":"The user name is taken"})")
        << "The user name is taken";
    // A numeric errorMsg is shown as its text, here 42.
    QTest::newRow("update, errorMsg a number") << "update" << 409 << QByteArray(R"({"errorMsg":42})") << "42";
    // A null errorMsg is not used, so the generic text and the raw body are reported.
    QTest::newRow("change password, errorMsg null")
        << "change password" << 400 << QByteArray(R"({"errorMsg":null})")
        << badResponse + "\nError: {\"errorMsg\":null}";
    // errorMsg is found even when it is nested inside another object.
    QTest::newRow("create, errorMsg only deeper in the body")
        << "create" << 422 << QByteArray(R"({"detail":{"errorMsg":"Password too short"}})")
        << "Password too short";
    // publicErrorMsg alone is not shown. The generic text and the raw body are reported.
    QTest::newRow("update, only publicErrorMsg")
        << "update" << 400 << QByteArray(R"({"publicErrorMsg":"Shown"})")
        << badResponse + "\nError: {\"publicErrorMsg\":\"Shown\"}";
    // A plain text body that mentions errorMsg is shown whole, without the generic line.
    QTest::newRow("change password, a text body naming errorMsg")
        << "change password" << 400 << QByteArray("errorMsg: the old password is wrong")
        << "errorMsg: the old password is wrong";
    // A body that is a JSON string is shown decoded, without its quotes.
    QTest::newRow("update, a JSON text body naming errorMsg")
        << "update" << 400 << QByteArray(R"("errorMsg: name taken")") << "errorMsg: name taken";
    QTest::newRow("create, a text body") << "create" << 503 << QByteArray("Service unavailable")
                                         << badResponse + "\nError: Service unavailable";
    // With no body, only the generic text remains.
    QTest::newRow("update, no body") << "update" << 500 << QByteArray() << badResponse;
    QTest::newRow("create, 401 hides the body")
        << "create" << 401 << QByteArray(R"({"errorMsg":"Expired"})")
        << badResponse + "\nError: Authentication failed (401). Please log in again.";
    // The deletion request never extracts errorMsg. It keeps the generic text followed by the raw
    // body.
    QTest::newRow("request deletion keeps the failure text")
        << "request deletion" << 400 << QByteArray(R"({"errorMsg":"Not allowed"})")
        << badResponse + "\nError: {\"errorMsg\":\"Not allowed\"}";
}

void TestUserRepository::userWriteFailureMessages() {
    QFETCH(QString, operation);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    const StandinAnswer failing = answer(status, body, "text/plain");
    // All four routes share the failing answer, so runWrite can pick any operation.
    _server.setAnswer("POST", QStringLiteral("mobile/users"), failing);
    _server.setAnswer("PUT", QStringLiteral("mobile/users/7"), failing);
    _server.setAnswer("PUT", QStringLiteral("mobile/users/changepassword/7"), failing);
    _server.setAnswer("POST", QStringLiteral("mobile/users/7/requestdeletion"), failing);

    UserRepository repository;
    const ApiResult result = awaitTask(runWrite(repository, operation));
    QVERIFY(!result.success);
    QCOMPARE(result.response.message, message);
}

void TestUserRepository::updateWithoutIdSendsNothing() {
    UserRepository repository;
    // newUser() has no id, so the update fails with a FormatException before any request is built.
    const ApiResult result = awaitTask(repository.updateUser(newUser()));
    QVERIFY(!result.success);
    QCOMPARE(result.response.message, QStringLiteral("FormatException: The user to update has no id"));
    QVERIFY(_server.requests().isEmpty());
}

void TestUserRepository::sessionWipe() {
    // Records each navigation together with whether the session data was already wiped at that
    // moment.
    struct SeenAtNavigation {
        QString route;
        bool cachesWiped = false;
    };
    QList<SeenAtNavigation> navigations;
    // The first pass runs the plain data wipe and the second runs logout, which also navigates.
    // Only the second pass may navigate.
    for (const bool withNavigator : {false, true}) {
        storeSession();
        {
            QFile legacy(legacyPath());
            QVERIFY(legacy.open(QIODevice::WriteOnly));
            // bvx_token and password have to go. theme stays.
            legacy.write(R"({"bvx_token":"old","password":"pw","theme":"dark"})");
        }
        bvxdata::bvxUsers->push_back(std::make_shared<UserModel>());
        bvxdata::bvxAccountRoles->push_back(role(1, QStringLiteral("A")));
        bvxdata::bvxUserRoles->push_back(role(1, QStringLiteral("A")));
        bvxdata::currentUser = std::make_shared<UserModel>();
        bvxdata::currentAccount = std::make_shared<AccountModel>();
        bvxdata::currentHmi = std::make_shared<HmiModel>();
        const bvxdata::SharedList<UserModel> keptUsers = bvxdata::bvxUsers;
        const bvxdata::SharedList<BrenvoxRoleModel> keptRoles = bvxdata::bvxUserRoles;
        std::optional<RecordingNavigator> navigator;
        if (withNavigator) {
            navigator.emplace();
            // Pages are described by their path, so the recorded move reads "replace all with
            // /login".
            navigator->describe = [](const QUrl& page) { return page.path(); };
            // The wipe state is sampled at the moment of the move, so navigating before clearing
            // would record false.
            navigator->onMove = [&navigations](const QString& move) {
                navigations.append({move, !bvxdata::currentUser && !bvxdata::currentAccount &&
                                              !bvxdata::currentHmi && bvxdata::bvxUsers->empty() &&
                                              bvxdata::bvxUserRoles->empty()});
            };
        }

        UserRepository repository;
        if (withNavigator)
            awaitTask(repository.logoutUser());
        else
            awaitTask(UserRepository::deleteUserData());

        SecureStorageService& storage = SecureStorageService::instance();
        QCOMPARE(stored(storage.getToken()), std::nullopt);
        QCOMPARE(stored(storage.getUserId()), std::nullopt);
        QCOMPARE(stored(storage.getAccountId()), std::nullopt);
        QFile legacy(legacyPath());
        QVERIFY(legacy.open(QIODevice::ReadOnly));
        QCOMPARE(legacy.readAll(), QByteArray(R"({"theme":"dark"})"));
        QVERIFY(!bvxdata::currentUser && !bvxdata::currentAccount && !bvxdata::currentHmi);
        QVERIFY(bvxdata::bvxUsers->empty() && bvxdata::bvxAccountRoles->empty() &&
                bvxdata::bvxUserRoles->empty());
        // The lists were replaced, not emptied: whoever kept one still sees its entries.
        QCOMPARE(keptUsers->size(), size_t(1));
        QCOMPARE(keptRoles->size(), size_t(1));
    }
    // Only the logout pass navigates, exactly once, and only after every cache was cleared.
    QCOMPARE(navigations.size(), 1);
    QCOMPARE(navigations.first().route, QStringLiteral("replace all with /login"));
    QVERIFY(navigations.first().cachesWiped);
}

void TestUserRepository::rolePermission_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("withAccount");
    QTest::addColumn<bool>("withHmi");
    QTest::addColumn<QList<qint64>>("userRoles");
    QTest::addColumn<int>("grantedIndex"); // index into the user's roles, -1 refused
    // Ids 11 to 14 are the account's grants for users, alert contacts, locations and HMIs. Ids 21
    // and 22 are the HMI's modify and edit roles. grantedIndex points into this list.
    const QList<qint64> held{12, 13, 14, 21, 22, 11};
    QTest::newRow("alertContact") << "alertContact" << true << true << held << 0;
    QTest::newRow("location") << "location" << true << true << held << 1;
    QTest::newRow("createHmi") << "createHmi" << true << true << held << 2;
    QTest::newRow("hmiModify") << "hmiModify" << true << true << held << 3;
    QTest::newRow("hmiEdit") << "hmiEdit" << true << true << held << 4;
    QTest::newRow("addUser") << "addUser" << true << true << held << 5;
    QTest::newRow("addUser not held") << "addUser" << true << true << QList<qint64>{12, 13} << -1;
    QTest::newRow("hmiEdit not held") << "hmiEdit" << true << true << QList<qint64>{21} << -1;
    QTest::newRow("no user roles") << "location" << true << true << QList<qint64>{} << -1;
    QTest::newRow("hmiEdit without an HMI") << "hmiEdit" << true << false << held << -1;
    QTest::newRow("hmiModify without an HMI") << "hmiModify" << true << false << held << -1;
    QTest::newRow("location without an account") << "location" << false << true << held << -1;
    QTest::newRow("createHmi without an account") << "createHmi" << false << true << held << -1;
    // Editing an HMI needs only the HMI's role id, so a missing account does not refuse it.
    QTest::newRow("hmiEdit without an account") << "hmiEdit" << false << true << held << 4;
    QTest::newRow("a role key is no permission key") << "hmi" << true << true << held << -1;
    QTest::newRow("an unknown key") << "deleteEverything" << true << true << held << -1;
    // With the granting id listed twice, the first matching entry, at index 1, is returned.
    QTest::newRow("the granting id twice: the first entry")
        << "location" << true << true << QList<qint64>{12, 13, 13} << 1;
}

void TestUserRepository::rolePermission() {
    QFETCH(QString, key);
    QFETCH(bool, withAccount);
    QFETCH(bool, withHmi);
    QFETCH(QList<qint64>, userRoles);
    QFETCH(int, grantedIndex);
    if (withAccount) {
        // Fields in order: account id 5, then the role ids named in the inline comments.
        bvxdata::currentAccount =
            std::make_shared<AccountModel>(AccountModel{5, /*addUser*/ 11, /*addAlertContact*/ 12,
                                                        /*addLocation*/ 13, /*addHMI*/ 14});
    }
    if (withHmi) {
        auto hmi = std::make_shared<HmiModel>();
        hmi->modifyRoleId = 21;
        hmi->editRoleId = 22;
        bvxdata::currentHmi = hmi;
    }
    for (qsizetype index = 0; index < userRoles.size(); ++index)
        bvxdata::bvxUserRoles->push_back(role(userRoles[index], QStringLiteral("role %1").arg(index)));

    UserRepository repository;
    const std::shared_ptr<BrenvoxRoleModel> granted = awaitTask(repository.userHasRolePermission(key));
    if (grantedIndex < 0)
        QVERIFY(!granted);
    else
        QCOMPARE(granted, bvxdata::bvxUserRoles->at(size_t(grantedIndex)));
}

void TestUserRepository::silentSignInWithoutAWholeSessionWipes_data() {
    QTest::addColumn<QStringList>("entries"); // the keys stored before the check
    QTest::newRow("nothing stored") << QStringList{};
    QTest::newRow("token only") << QStringList{SecureStorageService::tokenKey};
    QTest::newRow("ids only") << QStringList{SecureStorageService::userIdKey, SecureStorageService::accountIdKey};
    QTest::newRow("no user id") << QStringList{SecureStorageService::tokenKey, SecureStorageService::accountIdKey};
}

void TestUserRepository::silentSignInWithoutAWholeSessionWipes() {
    QFETCH(QStringList, entries);
    // Each listed key is written straight into the keychain with the value 5.
    for (const QString& key : entries)
        awaitTask(writeKeychainEntry(key, QStringLiteral("5")));
    bvxdata::currentUser = std::make_shared<UserModel>();

    // Any missing part of the session means not signed in. Every stored part and the current user
    // are then wiped, and no request is made.
    QVERIFY(!awaitTask(UserRepository().isUserLoggedIn()));
    SecureStorageService& storage = SecureStorageService::instance();
    QCOMPARE(stored(storage.getToken()), std::nullopt);
    QCOMPARE(stored(storage.getUserId()), std::nullopt);
    QCOMPARE(stored(storage.getAccountId()), std::nullopt);
    QVERIFY2(!bvxdata::currentUser, "the rest of the wipe runs whatever was stored");
    QVERIFY(_server.requests().isEmpty());
}

void TestUserRepository::demoSession() {
    StandinServer demoServer;
    QVERIFY(demoServer.listenOnLoopback() != 0);
    // The demo users are installed on their own server, which this test alone uses.
    demo::installUsers(demoServer);
    const QString code = DemoUsersDirectory::of(demoServer)->signInCode();
    // The sign-in code has to be exactly six digits.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(code).hasMatch());
    BrenvoxApiClient::initializeForTests(demoServer.apiBaseUrl());
    const QString password = QStringLiteral("demo-password");
    UserRepository repository;
    LogCapture log;

    // A wrong password fails with a 401 even when the right code is given.
    QVERIFY(
        failureOf(repository.loginUser(QStringLiteral("operator"), QStringLiteral("wrong-password"), code))
            .contains(QLatin1String("Authentication failed (401)")));
    // Without a code the demo asks for one and hands out no token, so no session begins.
    const std::shared_ptr<UserModel> asked =
        awaitTask(repository.loginUser(QStringLiteral("operator"), password, QString()));
    QCOMPARE(asked->twoFactorRequired, std::optional(true));
    QCOMPARE(asked->twoFactorAttemptSuccess, std::optional(false));
    QVERIFY(!asked->token);
    QVERIFY(!bvxdata::currentUser);

    const std::shared_ptr<UserModel> signedIn =
        awaitTask(repository.loginUser(QStringLiteral("operator"), password, code));
    QCOMPARE(signedIn->id, std::optional<qint64>(demo::operatorUserId));
    QCOMPARE(signedIn->accountId, std::optional<qint64>(demo::accountId));
    QVERIFY(signedIn->token && !signedIn->token->isEmpty());
    // The stored token is the one the sign-in answer carried.
    QCOMPARE(stored(SecureStorageService::instance().getToken()), signedIn->token);

    // The silent sign-in takes the stored token and no other.
    const std::shared_ptr<UserModel> silent =
        awaitTask(repository.tokenLoginUser(QStringLiteral("1"), QStringLiteral("1")));
    QCOMPARE(silent->token, signedIn->token);
    QVERIFY(failureOf(repository.tokenLoginUser(QStringLiteral("1"), QStringLiteral("2")))
                .contains(QLatin1String("Authentication failed (401)")));
    // A foreign stored token is refused. The real token is then put back for the rest of the run.
    awaitTask(SecureStorageService::instance().saveToken(QStringLiteral("not-the-demo-token")));
    QVERIFY(failureOf(repository.tokenLoginUser(QStringLiteral("1"), QStringLiteral("1")))
                .contains(QLatin1String("Authentication failed (401)")));
    awaitTask(SecureStorageService::instance().saveToken(*signedIn->token));

    const bvxdata::SharedList<UserModel> users = awaitTask(repository.getUsersForAccount(true));
    const QList<DemoUser>& demoUsers = DemoUsersDirectory::of(demoServer)->users();
    // The list holds exactly the demo users whose account is the demo account.
    QCOMPARE(users->size(),
             size_t(std::count_if(demoUsers.begin(), demoUsers.end(),
                                  [](const DemoUser& each) { return each.accountId == demo::accountId; })));
    QCOMPARE(users->at(0)->userName, QStringLiteral("operator"));
    // Users read from the list carry no token.
    QVERIFY(!users->at(0)->token);

    UserModel added = newUser();
    added.accountId = demo::accountId;
    // The created id is expected to be one more than the listed count: with two listed users, the
    // new id is 3.
    const qint64 addedId = qint64(users->size()) + 1;
    const ApiResult created = awaitTask(repository.createUser(added));
    QVERIFY(created.success);
    QCOMPARE(decodedBodyText(created.response.data), std::optional<QString>(QString::number(addedId)));
    // A second create with the same user name is refused with the demo's message.
    const ApiResult taken = awaitTask(repository.createUser(added));
    QCOMPARE(taken.response.message, QStringLiteral("The user name is taken"));
    UserModel renamed = added;
    renamed.id = addedId;
    renamed.password.reset();
    renamed.userName = QStringLiteral("ann.lee");
    QVERIFY(awaitTask(repository.updateUser(renamed)).success);
    // The added user comes last in the refreshed list, at index addedId - 1.
    QCOMPARE(awaitTask(repository.getUsersForAccount(true))->at(size_t(addedId - 1))->userName,
             QStringLiteral("ann.lee"));

    // A wrong old password fails with the demo's message. The correct one then changes the
    // password.
    const ApiResult wrongOld =
        awaitTask(repository.changeUserPassword(addedId, QStringLiteral("not-it"), QStringLiteral("second")));
    QCOMPARE(wrongOld.response.message, QStringLiteral("The old password is not correct"));
    QVERIFY(awaitTask(repository.changeUserPassword(addedId, QStringLiteral("first-password"),
                                                    QStringLiteral("second")))
                .success);
    // The deletion request is recorded by the directory, and the next line counts it.
    QVERIFY(awaitTask(repository.requestAccountDeletion(1, QStringLiteral("testing"))).success);
    QCOMPARE(DemoUsersDirectory::of(demoServer)->deletionRequests().size(), 1);

    // Neither the password nor the texted code ever reaches a diagnostic line.
    QVERIFY(!log.lines().isEmpty());
    // The capture has to hold lines, or the secrecy checks below would pass without checking
    // anything.
    for (const QString& line : log.lines()) {
        // Each logged line is checked for the password, the sign-in code and the session token. A
        // failing line is printed with the failure.
        QVERIFY2(!line.contains(password) && !line.contains(code) && !line.contains(*signedIn->token),
                 qPrintable(line));
    }
}

QTEST_GUILESS_MAIN(TestUserRepository)
#include "test_user_repository.moc"
