#include "bloc/auth/auth_bloc.h"
#include "bvxdata/bvxdata.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/hmi_model.h"
#include "data/models/user_model.h"
#include "data/repository/user_repository.h"
#include "services/navigator_service.h"
#include "services/secure_storage_service.h"
#include "services/storage_service.h"
#include "standin_server.h"

#include <QtTest>

#include "support/app_test_start.h"
#include "support/await_task.h"
#include "support/keychain_entry.h"
#include "support/log_capture.h"
#include "support/recording_navigator.h"
#include "support/secret_service_rerun.h"
#include "support/standin_answers.h"

namespace {

const QString storedToken = QStringLiteral("stored-token");
const QString renewedToken = QStringLiteral("session-token-7");

using Stored = std::optional<QString>;

// Only the two end states are named. Any other alternative reads "uninitialized", which is what
// the navigator sees before the handler emits.
QString stateName(const AuthState& state) {
    if (std::holds_alternative<AuthAuthenticated>(state))
        return QStringLiteral("authenticated");
    if (std::holds_alternative<AuthUnauthenticated>(state))
        return QStringLiteral("unauthenticated");
    return QStringLiteral("uninitialized");
}

} // namespace

class TestAuthBloc : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void silentSignIn_data();
    void silentSignIn();
    void storageFailureKeepsTheSession();

private:
    // Runs AppStarted to its end, collecting the states emitted; false when it did not end.
    bool startApp(AuthBloc& bloc, QStringList& states);

    StandinServer _server;
    std::optional<QTemporaryDir> _legacy;
    // Decided once, when the test object is built. When true, the steps that need a secret service
    // are skipped and the storage-failure test runs its checks in this process.
    bool _withoutSecretService = runsWithoutSecretService();
};

void TestAuthBloc::initTestCase() {
    // Registers /login so that a move to the sign-in route can be resolved.
    NavigationService::instance().registerRoute(QStringLiteral("/login"),
                                                QUrl(QStringLiteral("page:/login")));
    // Without a test keyring, the server, folder and storage setup below is skipped.
    if (!useTestKeyring())
        return;
    QVERIFY(_server.listenOnLoopback() != 0);
    _legacy.emplace();
    StorageService::setDirectoryForTests(_legacy->path());
    if (_withoutSecretService)
        return;
    // The one legacy migration of the process runs now, on the empty folder.
    awaitTask(SecureStorageService::instance().getToken());
}

void TestAuthBloc::init() {
    BrenvoxApiClient::initializeForTests(_server.apiBaseUrl());
    _server.clearRoutes();
    _server.clearRequests();
    bvxdata::clearAll();
    // Stored entries are deleted only where a secret service is present to hold them.
    if (!_withoutSecretService)
        awaitTask(SecureStorageService::instance().deleteAll());
}

void TestAuthBloc::cleanup() {
    BrenvoxApiClient::resetForTests();
}

bool TestAuthBloc::startApp(AuthBloc& bloc, QStringList& states) {
    // The lambda captures states and bloc by reference, so both must outlive the connection; they
    // are the caller's locals.
    connect(&bloc, &BlocBase::stateChanged, this, [&] { states.append(stateName(bloc.state())); });
    bloc.add(AppStarted{});
    // The handler ends with its one state.
    return QTest::qWaitFor([&] { return !states.isEmpty(); }, 10000);
}

// Stored() leaves the key unwritten, while Stored(QString()) writes an empty value. A status of 0
// sets no route, and the test checks that no request is sent, as with the stored id "5/../9".
void TestAuthBloc::silentSignIn_data() {
    QTest::addColumn<Stored>("token");
    QTest::addColumn<Stored>("accountId");
    QTest::addColumn<Stored>("userId");
    QTest::addColumn<int>("status"); // of the silent sign-in; 0 when none may be sent
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("renewed");

    const Stored token(storedToken);
    const Stored five(QStringLiteral("5"));
    const Stored seven(QStringLiteral("7"));
    const QByteArray session =
        R"({"userId": 7, "accountId": 5, "userName": "dana", "token": "session-token-7"})";
    QTest::newRow("renewed") << token << five << seven << 200 << session << true;
    // A required second factor whose attempt succeeded still counts as renewed; the row at 637
    // with a failed attempt does not.
    QTest::newRow("renewed, the code was accepted")
        << token << five << seven << 200
        << QByteArray(R"({"userId": 7, "accountId": 5, "token": "session-token-7", "twoFactorRequired": true,
                          "twoFactorAttemptSuccess": true})")
        << true;
    QTest::newRow("no token stored") << Stored() << five << seven << 0 << QByteArray() << false;
    QTest::newRow("an empty token stored")
        << Stored(QString()) << five << seven << 0 << QByteArray() << false;
    QTest::newRow("no account id stored") << token << Stored() << seven << 0 << QByteArray() << false;
    QTest::newRow("no user id stored") << token << five << Stored() << 0 << QByteArray() << false;
    QTest::newRow("a stored id that is no number")
        << token << Stored(QStringLiteral("5/../9")) << seven << 0 << QByteArray() << false;
    QTest::newRow("an answer without a token")
        << token << five << seven << 200 << QByteArray(R"({"userId": 7, "accountId": 5})") << false;
    QTest::newRow("an answer with an empty token")
        << token << five << seven << 200 << QByteArray(R"({"userId": 7, "accountId": 5, "token": ""})")
        << false;
    QTest::newRow("an answer that still asks for the code")
        << token << five << seven << 200
        << QByteArray(R"({"userId": 7, "accountId": 5, "token": "session-token-7", "twoFactorRequired": true,
                          "twoFactorAttemptSuccess": false})")
        << false;
    QTest::newRow("a refused session") << token << five << seven << 401
                                       << QByteArray(R"({"errorMsg": "The session is not valid"})") << false;
    QTest::newRow("the service failing") << token << five << seven << 500 << QByteArray("{}") << false;
}

void TestAuthBloc::silentSignIn() {
    QFETCH(Stored, token);
    QFETCH(Stored, accountId);
    QFETCH(Stored, userId);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(bool, renewed);
    if (token)
        awaitTask(writeKeychainEntry(QString::fromLatin1(SecureStorageService::tokenKey), *token));
    if (accountId)
        awaitTask(writeKeychainEntry(QString::fromLatin1(SecureStorageService::accountIdKey), *accountId));
    if (userId)
        awaitTask(writeKeychainEntry(QString::fromLatin1(SecureStorageService::userIdKey), *userId));
    if (status != 0)
        _server.setAnswer("GET", QStringLiteral("mobile/login/tokenLogin/5/7"), jsonAnswer(status, answer));
    // Left from before: a failed silent sign-in wipes it with the session.
    bvxdata::currentHmi = std::make_shared<HmiModel>();

    UserRepository repository;
    AuthBloc bloc(repository);
    QStringList navigations;
    RecordingNavigator navigator;
    // Reduces each page URL to its path, so the recorded move reads "/login".
    navigator.describe = [](const QUrl& page) { return page.path(); };
    navigator.onMove = [&](const QString& move) {
        // The sign-in screen comes before the state that shows it.
        navigations.append(move + QStringLiteral(" while ") + stateName(bloc.state()));
    };

    QStringList states;
    QVERIFY(startApp(bloc, states));

    QCOMPARE(states,
             QStringList{renewed ? QStringLiteral("authenticated") : QStringLiteral("unauthenticated")});
    // "while uninitialized" shows the move to /login happens before the unauthenticated state is
    // emitted.
    QCOMPARE(navigations, renewed
                              ? QStringList()
                              : QStringList{QStringLiteral("replace all with /login while uninitialized")});
    QCOMPARE(_server.requests().size(), status != 0 ? 1 : 0);
    if (status != 0)
        QCOMPARE(_server.requests().first().header("authorization"), "Bearer " + storedToken.toUtf8());

    SecureStorageService& storage = SecureStorageService::instance();
    // A failed sign-in leaves all three stored values empty; a renewed one stores the new token
    // and the ids 5 and 7.
    QCOMPARE(awaitTask(storage.getToken()), renewed ? Stored(renewedToken) : Stored());
    QCOMPARE(awaitTask(storage.getAccountId()), renewed ? Stored(QStringLiteral("5")) : Stored());
    QCOMPARE(awaitTask(storage.getUserId()), renewed ? Stored(QStringLiteral("7")) : Stored());
    QCOMPARE(bool(bvxdata::currentUser), renewed);
    if (renewed)
        QCOMPARE(bvxdata::currentUser->token, Stored(renewedToken));
    QCOMPARE(bool(bvxdata::currentHmi), renewed);
}

void TestAuthBloc::storageFailureKeepsTheSession() {
    if (!_withoutSecretService) {
        // Repeats this test in a separate process without a secret service; this run only starts
        // that one.
        rerunWithoutSecretService(QStringLiteral("storageFailureKeepsTheSession"));
        return;
    }

    UserRepository repository;
    AuthBloc bloc(repository);
    RecordingNavigator navigator;
    bvxdata::currentHmi = std::make_shared<HmiModel>();
    QStringList states;
    QList<std::pair<QtMsgType, QString>> lines;
    {
        // The capture is scoped so its entries are read before it is destroyed.
        LogCapture log;
        QVERIFY(startApp(bloc, states));
        lines = log.entries();
    }

    QCOMPARE(states, QStringList{QStringLiteral("unauthenticated")});
    QCOMPARE(navigator.moves, QStringList());
    QVERIFY(_server.requests().isEmpty());
    // Nothing was wiped: a wipe would have cleared the current records too.
    QVERIFY(bvxdata::currentHmi);
    QStringList warnings;
    // Debug and info lines are ignored; every other message type is counted as a warning.
    for (const auto& [type, line] : lines) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            warnings.append(line);
    }
    QCOMPARE(warnings.size(), 1);
    // Exactly one warning: it names the failed read and the unavailable storage, all on a single
    // line.
    QVERIFY2(warnings.first().startsWith(QStringLiteral("UserRepository: cannot read the stored session")) &&
                 warnings.first().contains(QLatin1String("Secure storage is unavailable")) &&
                 !warnings.first().contains(QLatin1Char('\n')),
             qPrintable(warnings.first()));
}

QTEST_GUILESS_MAIN(TestAuthBloc)
#include "test_auth_bloc.moc"
