#include "data/api/answer_reading.h"
#include "data/api/brenvox_api_client.h"
#include "data/api/interceptors/auth_interceptor.h"
#include "fault_listener.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QtTest>

#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/standin_answers.h"

using namespace std::chrono_literals;

// These registrations let `HttpFailureKind` and optional byte arrays serve as QTest data columns.
Q_DECLARE_METATYPE(HttpFailureKind)
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

// A token with the characters a query would otherwise mangle.
const QString storedToken = QStringLiteral("tok+en/with=and%41");
// This is the payload a rejected 401 is expected to carry in place of the server's own body, which
// in `failuresAreReshaped` is `{"error":"expired"}`.
const QString authenticationFailed = QStringLiteral("Authentication failed (401). Please log in again.");

// This is the fixed body for POST and PUT in `call()`, so the data rows differ only in method and
// path.
nlohmann::ordered_json signInBody() {
    return {{"Username", "ann"}};
}

// Reads the stored token synchronously by waiting on the storage coroutine. `QTRY_COMPARE` can
// then poll it until a background write lands.
std::optional<QString> storedTokenNow() {
    return awaitTask(SecureStorageService::instance().getToken());
}

} // namespace

class TestAuthInterceptor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tokenOnEveryRequestButSignIn_data();
    void tokenOnEveryRequestButSignIn();
    void noTokenWithoutAStoredOne_data();
    void noTokenWithoutAStoredOne();
    void rotatedTokenIsStored();
    void onlyANonEmptyRotationIsStored_data();
    void onlyANonEmptyRotationIsStored();
    void bodyTokenGivesWayToANewerRotation_data();
    void bodyTokenGivesWayToANewerRotation();
    void rotationsKeepTheOrderAnswersArrivedIn_data();
    void rotationsKeepTheOrderAnswersArrivedIn();
    void requestsLeaveInTheOrderMade();
    void failuresAreReshaped_data();
    void failuresAreReshaped();
    void diagnosticsNeverCarryTheToken();

private:
    // Picks the client method from `method`. Any method other than GET, POST or PUT falls through
    // to DELETE.
    QCoro::Task<HttpAnswer> call(QByteArray method, QString path);

    // Recreated in `init`, so recorded requests and configured answers never carry over from one
    // test to the next.
    std::unique_ptr<StandinServer> _standin;
};

void TestAuthInterceptor::initTestCase() {
    // Switches `QStandardPaths` to its test locations so the run does not touch the user's real
    // directories.
    QStandardPaths::setTestModeEnabled(true);
}

void TestAuthInterceptor::init() {
    _standin = std::make_unique<StandinServer>();
    QVERIFY(_standin->listenOnLoopback() != 0);
    BrenvoxApiClient::initializeForTests(_standin->apiBaseUrl());
    // Every test starts with `storedToken` saved. Tests that need no token remove or blank it
    // themselves.
    awaitTask(SecureStorageService::instance().saveToken(storedToken));
}

void TestAuthInterceptor::cleanup() {
    BrenvoxApiClient::resetForTests();
    _standin.reset();
    // Deleting all stored secrets keeps a token saved or rotated in one test from reaching the
    // next.
    awaitTask(SecureStorageService::instance().deleteAll());
}

QCoro::Task<HttpAnswer> TestAuthInterceptor::call(QByteArray method, QString path) {
    BrenvoxApiClient& client = BrenvoxApiClient::instance();
    if (method == "GET")
        co_return co_await client.get(path);
    // Built outside the coroutine expression: GCC 12 rejects string literals in braced lists there.
    const nlohmann::ordered_json body = signInBody();
    if (method == "POST")
        co_return co_await client.post(path, body);
    if (method == "PUT")
        co_return co_await client.put(path, body);
    co_return co_await client.deleteRequest(path);
}

// The token is left off only for POST to `login` or `mobile/login`. A GET to `login` and a POST to
// a path below it, such as `mobile/login/verify`, still carry it, so the exclusion depends on both
// method and exact path.
void TestAuthInterceptor::tokenOnEveryRequestButSignIn_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("carriesToken");
    QTest::newRow("GET") << QByteArray("GET") << "users/5" << true;
    QTest::newRow("POST") << QByteArray("POST") << "users" << true;
    QTest::newRow("PUT") << QByteArray("PUT") << "users/5" << true;
    QTest::newRow("DELETE") << QByteArray("DELETE") << "users/5" << true;
    QTest::newRow("POST login") << QByteArray("POST") << "login" << false;
    QTest::newRow("POST mobile/login") << QByteArray("POST") << "mobile/login" << false;
    QTest::newRow("GET silent sign-in") << QByteArray("GET") << "mobile/login/tokenLogin/3/7" << true;
    QTest::newRow("GET login") << QByteArray("GET") << "login" << true;
    QTest::newRow("POST below login") << QByteArray("POST") << "mobile/login/verify" << true;
}

void TestAuthInterceptor::tokenOnEveryRequestButSignIn() {
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(bool, carriesToken);
    _standin->setAnswer(method, path, answer(200, "{}"));

    QCOMPARE(awaitTask(call(method, path)).statusCode, 200);

    // Exactly one request must reach the server, so the token cannot have come from a retry.
    QCOMPARE(_standin->requests().size(), 1);
    const StandinRequest request = _standin->requests().first();
    if (carriesToken) {
        // The token travels both as a Bearer header and as a `token` query item. Decoding the item
        // fully and comparing it to `storedToken` shows that `+`, `/`, `=` and `%` survive query
        // encoding.
        QCOMPARE(request.header("authorization"), "Bearer " + storedToken.toUtf8());
        QCOMPARE(request.query.queryItemValue("token", QUrl::FullyDecoded), storedToken);
    } else {
        QVERIFY(request.header("authorization").isEmpty());
        QVERIFY(!request.query.hasQueryItem("token"));
    }
}

// An empty saved token and no saved token must both lead to requests with no header and no query
// item.
void TestAuthInterceptor::noTokenWithoutAStoredOne_data() {
    QTest::addColumn<bool>("storedEmpty");
    QTest::newRow("stored token is empty") << true;
    QTest::newRow("no token stored") << false;
}

void TestAuthInterceptor::noTokenWithoutAStoredOne() {
    QFETCH(bool, storedEmpty);
    if (storedEmpty)
        awaitTask(SecureStorageService::instance().saveToken(QString()));
    else
        awaitTask(SecureStorageService::instance().deleteAll());
    _standin->setAnswer("GET", "devices", answer(200, "[]"));

    QCOMPARE(awaitTask(call("GET", "devices")).statusCode, 200);

    const StandinRequest request = _standin->requests().first();
    QVERIFY(request.header("authorization").isEmpty());
    QVERIFY(!request.query.hasQueryItem("token"));
}

// An `x-token-rotated` header on a successful answer replaces the stored token while the answer
// itself reaches the caller untouched.
void TestAuthInterceptor::rotatedTokenIsStored() {
    StandinAnswer rotating = answer(200, R"({"id":1})");
    rotating.headers.emplaceBack("x-token-rotated", "rotated-1");
    _standin->setAnswer("GET", "account", rotating);

    const HttpAnswer received = awaitTask(call("GET", "account"));

    // The answer passes on unchanged; the write finishes on its own.
    QCOMPARE(received.statusCode, 200);
    QCOMPARE(received.json()->text(), R"({"id":1})");
    // The save is not awaited by the call, so the test polls for up to 5000 ms until the rotated
    // value shows up in storage.
    QTRY_COMPARE_WITH_TIMEOUT(storedTokenNow(), std::optional<QString>("rotated-1"), 5000);
}

void TestAuthInterceptor::onlyANonEmptyRotationIsStored_data() {
    QTest::addColumn<std::optional<QByteArray>>("header");
    QTest::addColumn<QStringList>("saved");
    // Qt drops a header with an empty value while parsing, so the hook is fed the answer directly.
    QTest::newRow("empty") << std::optional<QByteArray>("") << QStringList();
    QTest::newRow("absent") << std::optional<QByteArray>() << QStringList();
    QTest::newRow("present") << std::optional<QByteArray>("next") << QStringList({"next"});
}

void TestAuthInterceptor::onlyANonEmptyRotationIsStored() {
    QFETCH(std::optional<QByteArray>, header);
    QFETCH(QStringList, saved);
    // The list is shared so the test can still read the writes after `tokens` has been moved into
    // the interceptor.
    auto written = std::make_shared<QStringList>();
    AuthTokenStore tokens;
    tokens.read = []() -> QCoro::Task<std::optional<QString>> { co_return storedToken; };
    tokens.save = [written](QString token) -> QCoro::Task<> {
        written->append(token);
        co_return;
    };
    AuthInterceptor interceptor(std::move(tokens));
    HttpAnswer given;
    given.statusCode = 200;
    given.body = QStringLiteral("kept");
    if (header)
        given.headers.emplaceBack("X-Token-Rotated", *header);

    // `onResponse` returns the answer's arrival number, counted from 1, whether or not a rotation
    // was present.
    QCOMPARE(interceptor.onResponse(given), 1u);

    // The write starts as the head is seen, so none can still be on its way.
    QCOMPARE(*written, saved);
}

// The body token is kept only if no successful answer that arrived at or after its own carried a
// rotation. In the "earlier" row, `r1` comes with answer 1 and the body token with answer 2, which
// is newer, so both are written in order. In the "later" row, `r2` on answer 2 is newer than the
// body of answer 1, so only `r2` is written. A rotation on a 401 is neither stored nor counted
// against the body token.
void TestAuthInterceptor::bodyTokenGivesWayToANewerRotation_data() {
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<QStringList>("rotations");
    QTest::addColumn<quint64>("bodyArrival");
    QTest::addColumn<QStringList>("written");
    // Answers in arrival order (from 1), each with its status and rotated header ("" for none), then the
    // token in the body of one of them.
    QTest::newRow("no rotation") << QList<int>{200} << QStringList{""} << quint64(1) << QStringList{"body"};
    QTest::newRow("rotated on the same answer")
        << QList<int>{200} << QStringList{"r1"} << quint64(1) << QStringList{"r1"};
    QTest::newRow("rotated on a later answer")
        << QList<int>{200, 200} << QStringList{"", "r2"} << quint64(1) << QStringList{"r2"};
    QTest::newRow("rotated on an earlier answer")
        << QList<int>{200, 200} << QStringList{"r1", ""} << quint64(2) << QStringList{"r1", "body"};
    QTest::newRow("a failed answer's rotation is not kept")
        << QList<int>{200, 401} << QStringList{"", "r2"} << quint64(1) << QStringList{"body"};
}

void TestAuthInterceptor::bodyTokenGivesWayToANewerRotation() {
    QFETCH(QList<int>, statuses);
    QFETCH(QStringList, rotations);
    QFETCH(quint64, bodyArrival);
    QFETCH(QStringList, written);
    auto saved = std::make_shared<QStringList>();
    AuthTokenStore tokens;
    tokens.read = []() -> QCoro::Task<std::optional<QString>> { co_return storedToken; };
    // Each save waits 20 ms before recording, so writes would overlap unless the interceptor
    // queues them.
    tokens.save = [saved](QString token) -> QCoro::Task<> {
        // Each write takes a while, so later ones queue behind it.
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(20ms);
        co_await timer;
        saved->append(token);
    };
    AuthInterceptor interceptor(std::move(tokens));
    for (qsizetype index = 0; index < statuses.size(); ++index) {
        HttpAnswer head;
        head.statusCode = statuses[index];
        // An empty string in the `rotations` column means the answer carries no rotation header.
        if (!rotations[index].isEmpty())
            head.headers.emplaceBack("x-token-rotated", rotations[index].toUtf8());
        QCOMPARE(interceptor.onResponse(head), quint64(index + 1));
    }

    // Passes the body token together with the arrival number of the answer it came from, which is
    // what the interceptor compares against the rotations it has seen.
    awaitTask(interceptor.keepToken(QStringLiteral("body"), bodyArrival));

    // Returns once every earlier write has ended.
    QCOMPARE(*saved, written);
}

// The answer that arrives later must win even when the earlier answer finishes parsing later. In
// the first two rows, the large answer is sent at once and the small one after 300 ms, so
// `from-small` must be the newest token. In the last row, the timing is reversed.
void TestAuthInterceptor::rotationsKeepTheOrderAnswersArrivedIn_data() {
    QTest::addColumn<bool>("largeFirst");
    QTest::addColumn<bool>("poolBusy");
    QTest::addColumn<QString>("newest");
    QTest::newRow("large first, read while the small one arrives") << true << true << "from-small";
    QTest::newRow("large first, read before the small one arrives") << true << false << "from-small";
    QTest::newRow("small first") << false << true << "from-large";
}

void TestAuthInterceptor::rotationsKeepTheOrderAnswersArrivedIn() {
    QFETCH(bool, largeFirst);
    QFETCH(bool, poolBusy);
    QFETCH(QString, newest);
    // Large enough to be parsed on the reading pool.
    QByteArray largeBody = "[" + QByteArray("1,").repeated(AnswerReading::poolThreshold()) + "1]";
    QVERIFY(AnswerReading::goesToPool(largeBody.size()));
    _standin->setAnswer("GET", "large",
                        {200, largeBody, {{"x-token-rotated", "from-large"}}, largeFirst ? 0 : 300});
    _standin->setAnswer("GET", "small",
                        {200, "{}", {{"x-token-rotated", "from-small"}}, largeFirst ? 300 : 0});
    _standin->setAnswer("GET", "next", answer(200, "{}"));
    // The pool's one thread is held, so the large answer waits there to be parsed.
    QSemaphore gate;
    QSemaphore held;
    if (poolBusy) {
        // The task signals through `held` that it is running and then blocks on `gate`.
        // `held.acquire()` makes sure the thread is occupied before any request is sent.
        AnswerReading::pool().start([&gate, &held] {
            held.release();
            gate.acquire();
        });
        held.acquire();
    }
    bool holding = poolBusy;
    // `std::exchange` makes the release happen at most once, whether it comes from the explicit
    // call below or from the scope guard.
    const auto releasePool = [&gate, &holding] {
        if (std::exchange(holding, false))
            gate.release();
    };
    // Also when a check fails, so the pool is never left held.
    const auto releasedAtTheEnd = qScopeGuard(releasePool);

    // Both calls are made before either is awaited, so the two requests are in flight together.
    QCoro::Task<HttpAnswer> large = call("GET", "large");
    QCoro::Task<HttpAnswer> small = call("GET", "small");
    // The small answer is awaited while the pool may still be held. In the pool-busy rows, the
    // large answer cannot finish parsing until `releasePool()` runs.
    QCOMPARE(awaitTask(std::move(small)).statusCode, 200);
    releasePool();
    QCOMPARE(awaitTask(std::move(large)).json()->root().get_array().size(),
             size_t(AnswerReading::poolThreshold() + 1));
    // A third request shows which token the interceptor now sends.
    QCOMPARE(awaitTask(call("GET", "next")).statusCode, 200);

    // The next request carries the newest token, and it is the one stored.
    QCOMPARE(_standin->requests().last().header("authorization"), "Bearer " + newest.toUtf8());
    QCOMPARE(storedTokenNow(), std::optional(newest));
}

void TestAuthInterceptor::requestsLeaveInTheOrderMade() {
    _standin->setHandler("GET", QRegularExpression("order/\\d+"),
                         [](const StandinRequest&) { return answer(200, "{}"); });
    // Earlier token reads take longer, so without the queue the later requests would leave first.
    auto delays = std::make_shared<QList<std::chrono::milliseconds>>(QList{90ms, 60ms, 30ms, 0ms});
    AuthTokenStore tokens;
    tokens.read = [delays]() -> QCoro::Task<std::optional<QString>> {
        QTimer timer;
        timer.setSingleShot(true);
        // Once the list is used up, reads take 0 ms, so any extra read does not fail.
        timer.start(delays->isEmpty() ? 0ms : delays->takeFirst());
        co_await timer;
        co_return storedToken;
    };
    tokens.save = [](QString) -> QCoro::Task<> { co_return; };
    // This is a separate client with its own interceptor, so the slow token store affects only
    // this test and not the singleton.
    BrenvoxApiClient client(_standin->apiBaseUrl(), std::make_unique<AuthInterceptor>(std::move(tokens)));

    std::vector<QCoro::Task<HttpAnswer>> calls;
    for (int index = 1; index <= 4; ++index)
        calls.push_back(client.get(QStringLiteral("order/%1").arg(index)));
    for (auto& started : calls)
        QCOMPARE(awaitTask(std::move(started)).statusCode, 200);

    QStringList paths;
    for (const StandinRequest& request : _standin->requests()) {
        paths.append(request.path);
        QCOMPARE(request.header("authorization"), "Bearer " + storedToken.toUtf8());
    }
    QCOMPARE(paths, QStringList({"order/1", "order/2", "order/3", "order/4"}));
}

// The `status` column is 0 when the failure carries no answer. `text` is the expected
// `textForm()`.
void TestAuthInterceptor::failuresAreReshaped_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<HttpFailureKind>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("text");
    QTest::newRow("401") << "401" << HttpFailureKind::BadResponse << 401 << authenticationFailed
                         << "HTTP request failed [bad response]\nError: " + authenticationFailed;
    // The expected payload is the server body re-serialised compactly, with the space after the
    // colon in `{"error": "boom"}` removed.
    QTest::newRow("500 with a body") << "500" << HttpFailureKind::BadResponse << 500 << R"({"error":"boom"})"
                                     << "HTTP request failed [bad response]\nError: {\"error\":\"boom\"}";
    // With no body, there is no payload and no `Error:` line.
    QTest::newRow("404 without a body")
        << "404" << HttpFailureKind::BadResponse << 404 << QString() << "HTTP request failed [bad response]";
    QTest::newRow("dropped connection") << "drop" << HttpFailureKind::ConnectionError << 0 << QString()
                                        << "HTTP request failed [connection error]";
    QTest::newRow("receive time-out") << "slow" << HttpFailureKind::ReceiveTimeout << 0 << QString()
                                      << "HTTP request failed [receive timeout]";
}

void TestAuthInterceptor::failuresAreReshaped() {
    QFETCH(QString, fault);
    QFETCH(HttpFailureKind, kind);
    QFETCH(int, status);
    QFETCH(QString, payload);
    QFETCH(QString, text);
    StandinAnswer given;
    if (fault == "401")
        given = answer(401, R"({"error":"expired"})");
    else if (fault == "500")
        given = answer(500, R"({"error": "boom"})");
    else if (fault == "404")
        given = answer(404);
    else if (fault == "drop")
        given.dropConnection = true;
    else
        given.delayMs = 3000;
    _standin->setAnswer("GET", "alerts", given);
    BrenvoxApiClient::instance().setTimeouts({10s, 10s, 200ms});

    try {
        awaitTask(call("GET", "alerts"));
        // Reached only when the call returns instead of throwing.
        QFAIL("the call was not rejected");
    } catch (const HttpFailure& failure) {
        QCOMPARE(failure.kind(), kind);
        QCOMPARE(failure.answer() ? failure.answer()->statusCode : 0, status);
        QCOMPARE(failure.payload() ? failure.payload()->text : QString(), payload);
        // None of these failures carries a separate failure message, so `textForm()` is built from
        // the kind and payload alone.
        QVERIFY(!failure.failureMessage());
        QCOMPARE(failure.textForm(), text);
    }
}

void TestAuthInterceptor::diagnosticsNeverCarryTheToken() {
    _standin->setAnswer("GET", "users/1", answer(401, R"({"detail":"body-text"})"));
    StandinAnswer dropped;
    dropped.dropConnection = true;
    _standin->setAnswer("GET", "users/2", dropped);
    FaultListener stalled(FaultListener::Fault::StallAfterHead);
    stalled.setBody(R"({"values":[1,2,3]})", 2);
    QVERIFY(stalled.listen() != 0);

    LogCapture capture;
    for (const QString& path : {QStringLiteral("users/1"), QStringLiteral("users/2")})
        QVERIFY_THROWS_EXCEPTION(HttpFailure, awaitTask(call("GET", path)));
    // This client talks to the fault listener, which stalls after the head. Its 100 ms receive
    // limit ends that call quickly.
    BrenvoxApiClient stalledClient(stalled.apiBaseUrl(), std::make_unique<AuthInterceptor>());
    stalledClient.setTimeouts({10s, 10s, 100ms});
    QVERIFY_THROWS_EXCEPTION(HttpFailure, awaitTask(stalledClient.get("users/3")));

    QVERIFY(!capture.lines().isEmpty());
    for (const QString& line : capture.lines()) {
        // `tok%2Ben` is how the start of `storedToken` looks once percent-encoded.
        QVERIFY2(!line.contains("tok+en") && !line.contains("tok%2Ben") && !line.contains("token="),
                 qPrintable(line));
        QVERIFY2(!line.contains("http://") && !line.contains("body-text"), qPrintable(line));
    }
    QVERIFY(capture.lines().filter("BrenvoxApiClient: GET users/1 failed: bad response, HTTP 401").size() ==
            1);
}

QTEST_GUILESS_MAIN(TestAuthInterceptor)
#include "test_auth_interceptor.moc"
