/*
 * Drives LoginBloc against the StandinServer and checks, in one ordered list per test, both the
 * states the bloc emits and the route-stack replacements it asks the navigator for. Recorder turns
 * each stateChanged into a short text and hooks its RecordingNavigator so that a move lands in the
 * same list, which lets a test compare the whole sequence at once. init points BrenvoxApiClient at
 * the server, clears its routes and recorded requests, and wipes secure storage and bvxdata, so
 * every test starts signed out; cleanup resets the client. Each test then reads the stored session
 * back through storedSession and scans the captured log lines for the password and the code.
 */
#include "bloc/login/login_bloc.h"
#include "bvxdata/bvxdata.h"
#include "core/ui/dialog_host.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/user_model.h"
#include "data/repository/user_repository.h"
#include "demo_data.h"
#include "demo_users_directory.h"
#include "services/navigator_service.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QtTest>

#include "support/app_test_start.h"
#include "support/app_wiring.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/recording_navigator.h"
#include "support/scripted_dialog_presenter.h"
#include "support/standin_answers.h"

namespace {

// The page registered under "/home" in initTestCase; the Recorder's navigator maps it back to
// "/home", so a move reads as the route name the tests expect.
const QUrl homePage(QStringLiteral("qrc:/test/home.qml"));
// The userMessage expected for every failure other than a missing session: answers_data expects it
// for a 401, a 503 and a body that is not JSON alike.
const QString somethingWentWrong = QStringLiteral("Something went wrong. Please try again.");

using Stored = std::optional<QString>;

// The states a bloc emits and the route-stack replacements it asks for, in one list.
class Recorder : public QObject {
public:
    // Connects before any event is added, so the first emitted state is recorded; the connection
    // belongs to this Recorder, which each test declares after the bloc and so destroys first.
    explicit Recorder(LoginBloc& bloc) {
        connect(&bloc, &BlocBase::stateChanged, this,
                [this, &bloc] { events.append(describe(bloc.state())); });
        // Any page other than homePage is described by its URL string, so an unexpected route
        // shows up verbatim in a failed comparison.
        navigator.describe = [](const QUrl& page) {
            return page == homePage ? QStringLiteral("/home") : page.toString();
        };
        // Moves go into the same list as states, so the order of "requesting" and "replace all
        // with /home" is checked too.
        navigator.onMove = [this](const QString& move) { events.append(move); };
    }

    // Waits until the list ends with the event.
    bool waitFor(const QString& event) {
        // Only the last entry counts: an event that was passed and then followed by another does
        // not satisfy the wait. Returns false after 10 s, and the tests compare the full list
        // afterwards.
        return QTest::qWaitFor([&] { return !events.isEmpty() && events.last() == event; }, 10000);
    }

    // Maps the state variant to the text the tests compare; a failure appends its error's
    // userMessage, e.g. "failure: " + somethingWentWrong. Any alternative not checked here falls
    // through to "uninitialized".
    static QString describe(const LoginState& state) {
        if (std::holds_alternative<LoginRequesting>(state))
            return QStringLiteral("requesting");
        if (std::holds_alternative<Login2FARequired>(state))
            return QStringLiteral("code required");
        if (const auto* failure = std::get_if<LoginFailure>(&state))
            return QStringLiteral("failure: ") + failure->error.userMessage();
        return QStringLiteral("uninitialized");
    }

    QStringList events;
    RecordingNavigator navigator;
};

} // namespace

class TestLoginBloc : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void codeThenHome();
    void answers_data();
    void answers();

private:
    QString storedSession() const;

    StandinServer _server;
    // Temporary directory handed to startStandinTest along with the server.
    std::optional<QTemporaryDir> _legacy;
};

void TestLoginBloc::initTestCase() {
    // On a false result the remaining setup is skipped, and the "/home" route is not registered.
    if (!startStandinTest(_legacy, _server))
        return;
    NavigationService::instance().registerRoute(QStringLiteral("/home"), homePage);
    // The replacement of the route stack closes the open dialogs, as in the application.
    connectApplicationForTests();
}

void TestLoginBloc::init() {
    // Each test gets a fresh client aimed at this server's base URL.
    BrenvoxApiClient::initializeForTests(_server.apiBaseUrl());
    _server.clearRoutes();
    _server.clearRequests();
    // Wiping the stored token and ids before every test is what lets storedSession answer "none"
    // after a refused login.
    awaitTask(SecureStorageService::instance().deleteAll());
    bvxdata::clearAll();
}

void TestLoginBloc::cleanup() {
    BrenvoxApiClient::resetForTests();
}

// Blocks on each of the three secure-storage reads in turn. It returns "none" only when all three
// are absent; otherwise it returns "token account/user" with "-" for each missing value, e.g.
// token tok-7, account 5 and user 7 give "tok-7 5/7".
QString TestLoginBloc::storedSession() const {
    SecureStorageService& storage = SecureStorageService::instance();
    const Stored token = awaitTask(storage.getToken());
    const Stored userId = awaitTask(storage.getUserId());
    const Stored accountId = awaitTask(storage.getAccountId());
    if (!token && !userId && !accountId)
        return QStringLiteral("none");
    return QStringLiteral("%1 %2/%3").arg(token.value_or("-"), accountId.value_or("-"), userId.value_or("-"));
}

// The demo stand-in's operator has two-factor sign-in: the first attempt asks for the texted code and
// starts no session; the attempt with the code does, and leaves for the home page.
void TestLoginBloc::codeThenHome() {
    // Serves the demo users from _server; the directory it registers supplies the code, the token
    // and the ids checked below.
    demo::installUsers(_server);
    DemoUsersDirectory* directory = DemoUsersDirectory::of(_server);
    const QString code = directory->signInCode();
    const QString password = QStringLiteral("demo-password");
    ScriptedDialogPresenter dialogs;
    LogCapture log;

    UserRepository repository;
    LoginBloc bloc(repository);
    Recorder recorder(bloc);
    // The first attempt carries an empty code, which reaches the request body as an empty
    // TwoFactorCode, checked at the end.
    bloc.add(LoginButtonPressed{QStringLiteral("operator"), password, QString()});
    QVERIFY(recorder.waitFor(QStringLiteral("code required")));
    QCOMPARE(recorder.events, (QStringList{"requesting", "code required"}));
    // Asking for the code must neither store a session nor set the current user.
    QCOMPARE(storedSession(), QStringLiteral("none"));
    QVERIFY(!bvxdata::currentUser);

    // As the verification-code dialog would be open over the screen.
    DialogHost::instance().show(DialogRequest{DialogKind::VerificationCode, {}, true});
    // The presenter counts the open dialog; the replacement of the route stack after the second
    // attempt must bring the count back to zero.
    QCOMPARE(dialogs.openCount(), 1);

    // Cleared so that the second attempt's events are compared on their own.
    recorder.events.clear();
    bloc.add(LoginButtonPressed{QStringLiteral("operator"), password, code});
    QVERIFY(recorder.waitFor(QStringLiteral("replace all with /home")));
    QCOMPARE(recorder.events, (QStringList{"requesting", "replace all with /home"}));
    const DemoUser* user = directory->userNamed(QStringLiteral("operator"));
    // The expected session is the directory's token for the user, then the demo account id and the
    // user's id, in storedSession's format.
    QCOMPARE(storedSession(),
             QStringLiteral("%1 %2/%3").arg(directory->tokenOf(*user)).arg(demo::accountId).arg(user->id));
    QVERIFY(bvxdata::currentUser);
    QCOMPARE(bvxdata::currentUser->id, std::optional<qint64>(user->id));
    QCOMPARE(dialogs.openCount(), 0);

    // Exactly one request per attempt: the bloc sends no extra call between the two.
    const QList<StandinRequest> requests = _server.requests();
    QCOMPARE(requests.size(), 2);
    // The bodies are searched as raw JSON text, so both the key's spelling and the exact value of
    // the code matter.
    const QByteArray noCode = "\"TwoFactorCode\":\"\"";
    const QByteArray withCode = "\"TwoFactorCode\":\"" + code.toUtf8() + '"';
    QVERIFY2(requests[0].body.contains(noCode), requests[0].body.constData());
    QVERIFY2(requests[1].body.contains(withCode), requests[1].body.constData());
    // No captured log line may contain the password or the code.
    for (const QString& line : log.lines())
        QVERIFY2(!line.contains(password) && !line.contains(code), qPrintable(line));
}

// Each row gives the login answer's status and body, the last event expected after "requesting",
// and the stored session text.
void TestLoginBloc::answers_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("outcome"); // the last event
    QTest::addColumn<QString>("session");

    const QString home = QStringLiteral("replace all with /home");
    // Token tok-7, accountId 5 and userId 7, written in storedSession's "token account/user"
    // format.
    const QString stored = QStringLiteral("tok-7 5/7");
    QTest::newRow("code asked for and accepted")
        << 200 << QByteArray(R"({"userId": 7, "accountId": 5, "token": "tok-7", "twoFactorRequired": true,
                          "twoFactorAttemptSuccess": true})")
        << home << stored;
    QTest::newRow("no two-factor keys")
        << 200 << QByteArray(R"({"userId": 7, "accountId": 5, "token": "tok-7"})") << home << stored;
    // A code request with a failed attempt wins over the token that came with it: the bloc asks
    // for the code and stores nothing.
    QTest::newRow("code asked for, a token already given")
        << 200 << QByteArray(R"({"userId": 7, "accountId": 5, "token": "tok-7", "twoFactorRequired": true,
                          "twoFactorAttemptSuccess": false})")
        << QStringLiteral("code required") << QStringLiteral("none");
    // This row and the next two each lack a usable token or ids, and all three end in
    // noSessionMessage with nothing stored.
    QTest::newRow("no token") << 200 << QByteArray(R"({"userId": 7, "accountId": 5})")
                              << QStringLiteral("failure: ") + LoginBloc::noSessionMessage
                              << QStringLiteral("none");
    QTest::newRow("an empty token") << 200 << QByteArray(R"({"userId": 7, "accountId": 5, "token": ""})")
                                    << QStringLiteral("failure: ") + LoginBloc::noSessionMessage
                                    << QStringLiteral("none");
    QTest::newRow("a token without ids")
        << 200 << QByteArray(R"({"token": "tok-7"})")
        << QStringLiteral("failure: ") + LoginBloc::noSessionMessage << QStringLiteral("none");
    // A 401 with the service's own errorMsg still shows the generic message, not the service's
    // text.
    QTest::newRow("wrong password") << 401 << QByteArray(R"({"errorMsg": "Invalid user name or password"})")
                                    << QStringLiteral("failure: ") + somethingWentWrong
                                    << QStringLiteral("none");
    QTest::newRow("service down") << 503 << QByteArray("{}")
                                  << QStringLiteral("failure: ") + somethingWentWrong
                                  << QStringLiteral("none");
    // A 200 whose body is not JSON fails like a server error.
    QTest::newRow("not JSON") << 200 << QByteArray("<html>")
                              << QStringLiteral("failure: ") + somethingWentWrong << QStringLiteral("none");
}

void TestLoginBloc::answers() {
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, outcome);
    QFETCH(QString, session);
    // Every row answers the same POST mobile/login route with its own status and body.
    _server.setAnswer("POST", QStringLiteral("mobile/login"), jsonAnswer(status, answer));
    const QString password = QStringLiteral("secret-pass-42");
    const QString code = QStringLiteral("918273");
    LogCapture log;

    UserRepository repository;
    LoginBloc bloc(repository);
    Recorder recorder(bloc);
    // Each row sends a non-empty code, so the log scan below checks it as well as the password.
    bloc.add(LoginButtonPressed{QStringLiteral("dana"), password, code});
    QVERIFY2(recorder.waitFor(outcome), qPrintable(recorder.events.join(QStringLiteral(", "))));
    QCOMPARE(recorder.events, (QStringList{QStringLiteral("requesting"), outcome}));
    QCOMPARE(storedSession(), session);
    // The current user is set exactly when a session was stored.
    QCOMPARE(bool(bvxdata::currentUser), session != QLatin1String("none"));
    for (const QString& line : log.lines())
        QVERIFY2(!line.contains(password) && !line.contains(code), qPrintable(line));
}

QTEST_MAIN(TestLoginBloc)
#include "test_login_bloc.moc"
