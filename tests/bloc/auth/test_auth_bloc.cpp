#include "bloc/auth/auth_bloc.h"
#include "bvxdata/bvxdata.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/hmi_model.h"
#include "data/models/user_model.h"
#include "data/repository/session_navigation.h"
#include "data/repository/user_repository.h"
#include "services/secure_storage_service.h"
#include "services/storage_service.h"
#include "standin_server.h"

#include <QCoro/QCoroSignal>
#include <QtTest>
#include <qt6keychain/keychain.h>

#include "support/await_task.h"

namespace {

// Set for the child run of storageFailureKeepsTheSession, which has no session bus at all.
constexpr auto withoutSecretServiceVariable = "BRENVOX_TEST_WITHOUT_SECRET_SERVICE";
const QString storedToken = QStringLiteral("stored-token");
const QString renewedToken = QStringLiteral("session-token-7");

using Stored = std::optional<QString>;

StandinAnswer jsonAnswer(int status, QByteArray body) {
    StandinAnswer answer;
    answer.status = status;
    answer.body = std::move(body);
    answer.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
    return answer;
}

// Writes an entry past the service, so that any text (an empty token, a damaged id) can be stored.
QCoro::Task<> writeEntry(QString key, QString value) {
    QKeychain::WritePasswordJob job(SecureStorageService::serviceName());
    job.setAutoDelete(false);
    job.setKey(key);
    job.setTextData(value);
    auto finished = qCoro(&job, &QKeychain::Job::finished);
    job.start();
    co_await std::move(finished);
    if (job.error() != QKeychain::NoError)
        throw std::runtime_error(job.errorString().toStdString());
}

QString stateName(const AuthState& state) {
    if (std::holds_alternative<AuthAuthenticated>(state))
        return QStringLiteral("authenticated");
    if (std::holds_alternative<AuthUnauthenticated>(state))
        return QStringLiteral("unauthenticated");
    return QStringLiteral("uninitialized");
}

// Every message written while it is alive, with its type.
class LogCapture {
public:
    LogCapture() {
        _lines().clear();
        _previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& line) {
                _lines().append({type, line});
            });
    }
    ~LogCapture() { qInstallMessageHandler(_previous); }
    const QList<std::pair<QtMsgType, QString>>& lines() const { return _lines(); }

private:
    static QList<std::pair<QtMsgType, QString>>& _lines() {
        static QList<std::pair<QtMsgType, QString>> lines;
        return lines;
    }
    QtMessageHandler _previous;
};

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
    bool _withoutSecretService = qEnvironmentVariableIsSet(withoutSecretServiceVariable);
};

void TestAuthBloc::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    if (!qEnvironmentVariableIsSet("BRENVOX_PRIVATE_BUS"))
        QFAIL("Run this test under tools/with-secret-service.sh, which provides a throwaway keyring");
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
    SessionNavigation::setNavigator({});
    if (!_withoutSecretService)
        awaitTask(SecureStorageService::instance().deleteAll());
}

void TestAuthBloc::cleanup() {
    SessionNavigation::setNavigator({});
    BrenvoxApiClient::resetForTests();
}

bool TestAuthBloc::startApp(AuthBloc& bloc, QStringList& states) {
    connect(&bloc, &BlocBase::stateChanged, this, [&] { states.append(stateName(bloc.state())); });
    bloc.add(AppStarted{});
    // The handler ends with its one state.
    return QTest::qWaitFor([&] { return !states.isEmpty(); }, 10000);
}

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
        awaitTask(writeEntry(QString::fromLatin1(SecureStorageService::tokenKey), *token));
    if (accountId)
        awaitTask(writeEntry(QString::fromLatin1(SecureStorageService::accountIdKey), *accountId));
    if (userId)
        awaitTask(writeEntry(QString::fromLatin1(SecureStorageService::userIdKey), *userId));
    if (status != 0)
        _server.setAnswer("GET", QStringLiteral("mobile/login/tokenLogin/5/7"), jsonAnswer(status, answer));
    // Left from before: a failed silent sign-in wipes it with the session.
    bvxdata::currentHmi = std::make_shared<HmiModel>();

    UserRepository repository;
    AuthBloc bloc(repository);
    QStringList navigations;
    SessionNavigation::setNavigator([&](const QString& route) {
        // The sign-in screen comes before the state that shows it.
        navigations.append(route + QStringLiteral(" while ") + stateName(bloc.state()));
    });

    QStringList states;
    QVERIFY(startApp(bloc, states));

    QCOMPARE(states,
             QStringList{renewed ? QStringLiteral("authenticated") : QStringLiteral("unauthenticated")});
    QCOMPARE(navigations,
             renewed ? QStringList() : QStringList{QStringLiteral("/login while uninitialized")});
    QCOMPARE(_server.requests().size(), status != 0 ? 1 : 0);
    if (status != 0)
        QCOMPARE(_server.requests().first().header("authorization"), "Bearer " + storedToken.toUtf8());

    SecureStorageService& storage = SecureStorageService::instance();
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
        // Qt connects to the session bus once per process, so the case without one runs in a child.
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(withoutSecretServiceVariable), QStringLiteral("1"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + scratch.filePath(QStringLiteral("no-bus")));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("storageFailureKeepsTheSession")});
        QVERIFY2(child.waitForFinished(60000), "the run without a secret service hung");
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        return;
    }

    UserRepository repository;
    AuthBloc bloc(repository);
    QStringList navigations;
    SessionNavigation::setNavigator([&](const QString& route) { navigations.append(route); });
    bvxdata::currentHmi = std::make_shared<HmiModel>();
    QStringList states;
    QList<std::pair<QtMsgType, QString>> lines;
    {
        LogCapture log;
        QVERIFY(startApp(bloc, states));
        lines = log.lines();
    }

    QCOMPARE(states, QStringList{QStringLiteral("unauthenticated")});
    QCOMPARE(navigations, QStringList());
    QVERIFY(_server.requests().isEmpty());
    // Nothing was wiped: a wipe would have cleared the current records too.
    QVERIFY(bvxdata::currentHmi);
    QStringList warnings;
    for (const auto& [type, line] : lines) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            warnings.append(line);
    }
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().startsWith(QStringLiteral("UserRepository: cannot read the stored session")) &&
                 warnings.first().contains(QLatin1String("Secure storage is unavailable")) &&
                 !warnings.first().contains(QLatin1Char('\n')),
             qPrintable(warnings.first()));
}

QTEST_GUILESS_MAIN(TestAuthBloc)
#include "test_auth_bloc.moc"
