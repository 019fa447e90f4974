/*
 * Tests the API client's transport with no interceptor attached. The areas covered are URL
 * resolution against the base URL, methods and JSON bodies, decoding answer bodies into JSON, text
 * or none, and sorting failures into `HttpFailureKind` values for bad statuses, timeouts, broken
 * connections and TLS against a plain server. It also covers the pure `networkErrorKind` mapping,
 * the text form of `HttpFailure`, and the singleton's `initialize`/`instance` lifecycle.
 * `StandinServer` answers configured requests, while `FaultListener` misbehaves at the socket
 * level. `run()` turns every call into an `Outcome`, so each test can assert on the answer or the
 * failure without its own try block.
 */
#include "core/errors/exceptions.h"
#include "data/api/brenvox_api_client.h"
#include "data/api/network_error_kind.h"
#include "fault_listener.h"
#include "services/app_config_service.h"
#include "standin_server.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QtTest>

#include "support/await_task.h"
#include "support/standin_answers.h"

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(HttpFailureKind)
Q_DECLARE_METATYPE(std::optional<HttpFailureKind>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Runs one call to its end: the answer, or the HttpFailure it was rejected with.
struct Outcome {
    // After `run`, at most one of these is set. An exception other than `HttpFailure` passes
    // through `run` unhandled.
    std::optional<HttpAnswer> answer;
    std::optional<HttpFailure> failure;
};

Outcome run(QCoro::Task<HttpAnswer> call) {
    Outcome outcome;
    try {
        outcome.answer = awaitTask(std::move(call));
    } catch (const HttpFailure& failure) {
        outcome.failure = failure;
    }
    return outcome;
}

// A port nobody listens on.
quint16 closedPort() {
    // The server binds port 0 and reports the port it got. That port is released when `server` is
    // destroyed on return, leaving no listener on it.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

} // namespace

class TestBrenvoxApiClient : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keepsTheBaseUrlsLastSegment_data();
    void keepsTheBaseUrlsLastSegment();
    void sendsMethodsAndJsonBodies_data();
    void sendsMethodsAndJsonBodies();
    void decodesAnswers_data();
    void decodesAnswers();
    void statusOutside2xxIsBadResponse_data();
    void statusOutside2xxIsBadResponse();
    void timeoutsAreClassified_data();
    void timeoutsAreClassified();
    void receiveLimitRestartsWithEachChunk();
    void brokenConnectionsAreConnectionErrors_data();
    void brokenConnectionsAreConnectionErrors();
    void postIsSentOnceOverADroppedConnection_data();
    void postIsSentOnceOverADroppedConnection();
    void tlsAgainstAPlainServerIsBadCertificate();
    void networkErrorsMapOntoKinds_data();
    void networkErrorsMapOntoKinds();
    void failureTextForms_data();
    void failureTextForms();
    void instanceBeforeInitializeIsAStateError();
    void initializeCreatesTheClientOnce();

private:
    // A client without interceptor: these tests are about the transport, not the token.
    std::unique_ptr<BrenvoxApiClient> client(const QUrl& baseUrl, HttpTimeouts timeouts = {}) const {
        auto result = std::make_unique<BrenvoxApiClient>(baseUrl);
        result->setTimeouts(timeouts);
        return result;
    }

    std::unique_ptr<StandinServer> _standin;
};

void TestBrenvoxApiClient::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
}

void TestBrenvoxApiClient::init() {
    _standin = std::make_unique<StandinServer>();
    QVERIFY(_standin->listenOnLoopback() != 0);
}

void TestBrenvoxApiClient::cleanup() {
    // This clears the singleton that `initializeCreatesTheClientOnce` creates, so later tests
    // start uninitialised.
    BrenvoxApiClient::resetForTests();
    _standin.reset();
}

void TestBrenvoxApiClient::keepsTheBaseUrlsLastSegment_data() {
    QTest::addColumn<QString>("basePath");
    QTest::newRow("with final slash") << "/api/";
    QTest::newRow("without final slash") << "/api";
}

// Plain relative URL resolution drops the last segment of a base path with no final slash, so
// `/api` plus `users/5` would give `/users/5`. `resolve` must keep `api` in both forms.
void TestBrenvoxApiClient::keepsTheBaseUrlsLastSegment() {
    QFETCH(QString, basePath);
    QUrl base = _standin->apiBaseUrl();
    base.setPath(basePath);
    QCOMPARE(BrenvoxApiClient(QUrl("https://host/api")).resolve("users/5").toString(),
             "https://host/api/users/5");

    _standin->setAnswer("GET", "users/5", answer(200, R"({"id":5})"));
    QUrlQuery query;
    query.addQueryItem("start", "10");
    const Outcome outcome = run(client(base)->get("users/5", query));

    QVERIFY(outcome.answer);
    QCOMPARE(outcome.answer->statusCode, 200);
    QCOMPARE(_standin->requests().size(), 1);
    QCOMPARE(_standin->requests().first().path, "users/5");
    QCOMPARE(_standin->requests().first().query.queryItemValue("start"), "10");
}

void TestBrenvoxApiClient::sendsMethodsAndJsonBodies_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<bool>("withBody");
    QTest::newRow("GET") << QByteArray("GET") << false;
    QTest::newRow("POST") << QByteArray("POST") << true;
    QTest::newRow("PUT") << QByteArray("PUT") << true;
    QTest::newRow("DELETE without body") << QByteArray("DELETE") << false;
}

void TestBrenvoxApiClient::sendsMethodsAndJsonBodies() {
    QFETCH(QByteArray, method);
    QFETCH(bool, withBody);
    _standin->setAnswer(method, "things/3", answer(200));
    auto api = client(_standin->apiBaseUrl());
    // Key order is kept as built, not sorted.
    const auto body =
        withBody ? std::optional(nlohmann::ordered_json{{"zeta", 1}, {"alpha", "x"}, {"real", 100.0}})
                 : std::nullopt;

    Outcome outcome;
    if (method == "GET")
        outcome = run(api->get("things/3"));
    else if (method == "POST")
        outcome = run(api->post("things/3", body));
    else if (method == "PUT")
        outcome = run(api->put("things/3", body));
    else
        outcome = run(api->deleteRequest("things/3", body));

    QVERIFY(outcome.answer);
    QCOMPARE(_standin->requests().size(), 1);
    const StandinRequest request = _standin->requests().first();
    QCOMPARE(request.method, method);
    if (withBody) {
        QCOMPARE(request.body, QByteArray(R"({"zeta":1,"alpha":"x","real":100.0})"));
        QCOMPARE(request.header("content-type"), QByteArray("application/json"));
    } else {
        QVERIFY(request.body.isEmpty());
    }
}

// Column `kind` names which body variant is expected: `json`, `text` or `none` (monostate). JSON
// text is compared in compact form, whitespace removed. A 201 is still an answer. An empty body
// gives none, and a body that does not parse, including truncated JSON, falls back to text.
void TestBrenvoxApiClient::decodesAnswers_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("JSON object") << 200 << QByteArray(R"({ "id" : 7, "name":"Pump" })") << "json"
                                 << R"({"id":7,"name":"Pump"})";
    QTest::newRow("JSON list, 201 still an answer") << 201 << QByteArray("[1, 2.5]") << "json"
                                                    << "[1,2.5]";
    QTest::newRow("empty body") << 200 << QByteArray() << "none"
                                << "";
    QTest::newRow("not JSON") << 200 << QByteArray("plain words, not JSON") << "text"
                              << "plain words, not JSON";
    QTest::newRow("broken JSON") << 200 << QByteArray(R"({"id":)") << "text"
                                 << R"({"id":)";
    // Larger than one piece of the reply, so read in several and put together on the reading pool.
    QByteArray numbers = "[";
    // This builds 150,000 numbers followed by a closing `0`, far more than one piece of the reply.
    for (int number = 0; number < 150'000; ++number)
        numbers += QByteArray::number(number) + ',';
    numbers += "0]";
    QTest::newRow("JSON in many pieces") << 200 << numbers << "json" << QString::fromLatin1(numbers);
    // Fifteen characters repeated 50,000 times, 750,000 bytes of text that is not JSON.
    const QByteArray words = QByteArray("words in order ").repeated(50'000);
    QTest::newRow("text in many pieces") << 200 << words << "text" << QString::fromLatin1(words);
}

void TestBrenvoxApiClient::decodesAnswers() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    StandinAnswer given = answer(status, body);
    // The header is sent as `X-Extra` and looked up as `x-extra`, so `header()` is expected to
    // ignore case.
    given.headers.emplaceBack("X-Extra", "seen");
    _standin->setAnswer("GET", "thing", given);

    const Outcome outcome = run(client(_standin->apiBaseUrl())->get("thing"));

    QVERIFY(outcome.answer);
    QCOMPARE(outcome.answer->statusCode, status);
    QCOMPARE(outcome.answer->header("x-extra"), std::optional<QByteArray>("seen"));
    if (kind == "json") {
        QVERIFY(outcome.answer->json());
        QCOMPARE(outcome.answer->json()->text(), text);
    } else if (kind == "text") {
        QVERIFY(std::holds_alternative<QString>(outcome.answer->body));
        QCOMPARE(std::get<QString>(outcome.answer->body), text);
    } else {
        QVERIFY(std::holds_alternative<std::monostate>(outcome.answer->body));
    }
}

// The payload of a non-2xx answer is compact JSON when the body parses, the text as sent when it
// does not, and absent when there is no body.
void TestBrenvoxApiClient::statusOutside2xxIsBadResponse_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("payload");
    QTest::newRow("404 with JSON") << 404 << QByteArray(R"({"error": "No user"})")
                                   << R"({"error":"No user"})";
    QTest::newRow("500 with text") << 500 << QByteArray("it broke") << "it broke";
    QTest::newRow("401 without body") << 401 << QByteArray() << QString();
}

void TestBrenvoxApiClient::statusOutside2xxIsBadResponse() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, payload);
    _standin->setAnswer("GET", "users/9", answer(status, body));

    const Outcome outcome = run(client(_standin->apiBaseUrl())->get("users/9"));

    QVERIFY(outcome.failure);
    // Any status outside 2xx is rejected as `BadResponse`, yet the failure keeps the method, path
    // and the answer with its status.
    QCOMPARE(outcome.failure->kind(), HttpFailureKind::BadResponse);
    QCOMPARE(outcome.failure->method(), QByteArray("GET"));
    QCOMPARE(outcome.failure->path(), "users/9");
    QVERIFY(outcome.failure->answer());
    QCOMPARE(outcome.failure->answer()->statusCode, status);
    QCOMPARE(outcome.failure->payload() ? outcome.failure->payload()->text : QString(), payload);
    QVERIFY(!outcome.failure->failureMessage());
}

void TestBrenvoxApiClient::timeoutsAreClassified_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<HttpFailureKind>("kind");
    QTest::newRow("connect never completes") << "hanging connect" << HttpFailureKind::ConnectionTimeout;
    QTest::newRow("body never read") << "never reads body" << HttpFailureKind::SendTimeout;
    QTest::newRow("answer never comes") << "delayed answer" << HttpFailureKind::ReceiveTimeout;
    QTest::newRow("answer stalls after its head") << "stall after head" << HttpFailureKind::ReceiveTimeout;
}

void TestBrenvoxApiClient::timeoutsAreClassified() {
    QFETCH(QString, fault);
    QFETCH(HttpFailureKind, kind);
    // The limit under test is short; the others are long enough never to fire first.
    HttpTimeouts timeouts{60s, 60s, 60s};
    std::unique_ptr<FaultListener> listener;
    QUrl base = _standin->apiBaseUrl();
    std::optional<nlohmann::ordered_json> body;
    if (fault == "hanging connect") {
        listener = std::make_unique<FaultListener>(FaultListener::Fault::HangingConnect);
        timeouts.connect = 200ms;
    } else if (fault == "never reads body") {
        listener = std::make_unique<FaultListener>(FaultListener::Fault::NeverReadsBody);
        timeouts.send = 300ms;
        // Far more than the socket buffers on both sides hold.
        body = nlohmann::ordered_json{{"blob", std::string(32 * 1024 * 1024, 'x')}};
    } else if (fault == "delayed answer") {
        _standin->setAnswer("POST", "slow", answer(200, "{}", 45000));
        timeouts.receive = 200ms;
        body = nlohmann::ordered_json{{"name", "Pump"}};
    } else {
        listener = std::make_unique<FaultListener>(FaultListener::Fault::StallAfterHead);
        // The body is 1000 spaces inside a JSON array. The listener sends the head and then stops,
        // so only the receive limit can end the call.
        listener->setBody(QByteArray(R"({"values":[)") + QByteArray(1000, ' ') + "]}", 4);
        timeouts.receive = 200ms;
    }
    if (listener) {
        QVERIFY(listener->listen() != 0);
        base = listener->apiBaseUrl();
    }

    QElapsedTimer clock;
    clock.start();
    // Every row uses POST. `body` stays empty for the hanging-connect and stall rows.
    const Outcome outcome = run(client(base, timeouts)->post("slow", body));

    QVERIFY(outcome.failure);
    QCOMPARE(outcome.failure->kind(), kind);
    QVERIFY(!outcome.failure->answer());
    QVERIFY(!outcome.failure->payload());
    QVERIFY(!outcome.failure->failureMessage());
    // With no message and no payload, the text form is just the kind's name in brackets.
    QCOMPARE(outcome.failure->textForm(), "HTTP request failed [" + HttpFailure::kindName(kind) + "]");
    // The 30 s bound is half of the 60 s limits, so any of those firing would fail this check.
    QVERIFY2(clock.elapsed() < 30000, "the short limit, not another one, ended the call");
}

void TestBrenvoxApiClient::receiveLimitRestartsWithEachChunk() {
    FaultListener listener(FaultListener::Fault::DripAnswer);
    const QByteArray body = R"({"values":[)" + QByteArray(900, ' ') + "]}";
    listener.setBody(body, 8, 60ms);
    QVERIFY(listener.listen() != 0);

    // Eight pieces 60 ms apart take far longer than the receive limit, but no gap reaches it.
    QElapsedTimer clock;
    clock.start();
    // Here the receive limit is 300 ms, while the other two are 10 s.
    const Outcome outcome = run(client(listener.apiBaseUrl(), {10s, 10s, 300ms})->get("drip"));

    QVERIFY(outcome.answer);
    // Seven 60 ms gaps between eight pieces add up to at least 420 ms. That exceeds 300 ms in
    // total, but no single gap does, so the limit must restart with each piece.
    QVERIFY(clock.elapsed() > 300);
    // The 900 spaces disappear in the compact text form.
    QCOMPARE(outcome.answer->json()->text(), R"({"values":[]})");
}

void TestBrenvoxApiClient::brokenConnectionsAreConnectionErrors_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("stand-in drops the connection") << "drop";
    QTest::newRow("closed after the request") << "close";
    QTest::newRow("nobody listening") << "refused";
}

void TestBrenvoxApiClient::brokenConnectionsAreConnectionErrors() {
    QFETCH(QString, fault);
    QUrl base = _standin->apiBaseUrl();
    // The listener is built in every row but listens only in the `close` row.
    FaultListener listener(FaultListener::Fault::CloseWithoutAnswer);
    if (fault == "drop") {
        StandinAnswer dropped;
        dropped.dropConnection = true;
        _standin->setAnswer("GET", "users", dropped);
    } else if (fault == "close") {
        QVERIFY(listener.listen() != 0);
        base = listener.apiBaseUrl();
    } else {
        base.setPort(closedPort());
    }

    const Outcome outcome = run(client(base)->get("users"));

    QVERIFY(outcome.failure);
    QCOMPARE(outcome.failure->kind(), HttpFailureKind::ConnectionError);
    QVERIFY(!outcome.failure->answer());
}

void TestBrenvoxApiClient::postIsSentOnceOverADroppedConnection_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<bool>("withBody");
    QTest::addColumn<bool>("once");
    QTest::newRow("POST with a body") << QByteArray("POST") << true << true;
    QTest::newRow("POST without a body") << QByteArray("POST") << false << true;
    // Qt may send these again by itself; they are idempotent, so it is allowed to.
    QTest::newRow("GET") << QByteArray("GET") << false << false;
    QTest::newRow("PUT") << QByteArray("PUT") << true << false;
}

// The peer reads the request head and closes the connection without an answer. A POST must reach it
// once and fail as a lost connection; Qt's own resend over a new connection is allowed for the others.
void TestBrenvoxApiClient::postIsSentOnceOverADroppedConnection() {
    QFETCH(QByteArray, method);
    QFETCH(bool, withBody);
    QFETCH(bool, once);
    FaultListener listener(FaultListener::Fault::CloseWithoutAnswer);
    QVERIFY(listener.listen() != 0);
    // The request is built directly, which allows a POST with no body at all.
    HttpRequest request{method, "things", {}, {}, std::nullopt};
    if (withBody)
        request.body = QByteArrayLiteral(R"({"name":"Pump"})");

    const Outcome outcome = run(client(listener.apiBaseUrl())->send(request));

    QVERIFY(outcome.failure);
    QCOMPARE(outcome.failure->kind(), HttpFailureKind::ConnectionError);
    QVERIFY(!outcome.failure->answer());
    // Only POST is held to a single delivery. For GET and PUT, the count is only logged, because
    // Qt may resend them.
    if (once)
        QCOMPARE(listener.requestCount(), 1);
    else
        qInfo().noquote() << method << "over a dropped connection reached the peer" << listener.requestCount()
                          << "times";
}

void TestBrenvoxApiClient::tlsAgainstAPlainServerIsBadCertificate() {
    FaultListener listener(FaultListener::Fault::NotTls);
    QVERIFY(listener.listen() != 0);
    QUrl base = listener.apiBaseUrl();
    // An `https` URL against a listener that speaks plain TCP makes the TLS handshake fail.
    base.setScheme("https");

    const Outcome outcome = run(client(base)->get("users"));

    QVERIFY(outcome.failure);
    QCOMPARE(outcome.failure->kind(), HttpFailureKind::BadCertificate);
}

// `OperationCanceledError` is classified by which of the client's timers fired: connect gives
// `ConnectionTimeout`, send gives `SendTimeout`, and none gives `Cancelled`. A socket-level
// `TimeoutError` counts as a connection timeout. Refused, unresolved, closed and proxy-refused
// connections are connection errors, and errors not mapped fall to `Unknown`.
void TestBrenvoxApiClient::networkErrorsMapOntoKinds_data() {
    using E = QNetworkReply::NetworkError;
    QTest::addColumn<QNetworkReply::NetworkError>("error");
    QTest::addColumn<std::optional<HttpFailureKind>>("fired");
    QTest::addColumn<HttpFailureKind>("kind");
    const std::optional<HttpFailureKind> none;
    QTest::newRow("our connect timer")
        << E::OperationCanceledError << std::optional(HttpFailureKind::ConnectionTimeout)
        << HttpFailureKind::ConnectionTimeout;
    QTest::newRow("our send timer") << E::OperationCanceledError
                                    << std::optional(HttpFailureKind::SendTimeout)
                                    << HttpFailureKind::SendTimeout;
    QTest::newRow("cancelled otherwise") << E::OperationCanceledError << none << HttpFailureKind::Cancelled;
    QTest::newRow("TLS handshake") << E::SslHandshakeFailedError << none << HttpFailureKind::BadCertificate;
    QTest::newRow("refused") << E::ConnectionRefusedError << none << HttpFailureKind::ConnectionError;
    QTest::newRow("host not found") << E::HostNotFoundError << none << HttpFailureKind::ConnectionError;
    QTest::newRow("remote closed") << E::RemoteHostClosedError << none << HttpFailureKind::ConnectionError;
    QTest::newRow("proxy refused") << E::ProxyConnectionRefusedError << none
                                   << HttpFailureKind::ConnectionError;
    QTest::newRow("socket time-out") << E::TimeoutError << none << HttpFailureKind::ConnectionTimeout;
    QTest::newRow("too many redirects") << E::TooManyRedirectsError << none << HttpFailureKind::Unknown;
    QTest::newRow("protocol failure") << E::ProtocolFailure << none << HttpFailureKind::Unknown;
}

void TestBrenvoxApiClient::networkErrorsMapOntoKinds() {
    QFETCH(QNetworkReply::NetworkError, error);
    QFETCH(std::optional<HttpFailureKind>, fired);
    QFETCH(HttpFailureKind, kind);
    QCOMPARE(networkErrorKind(error, fired), kind);
}

// The text is `HTTP request failed [kind]`, then `: message` if a message is given, then a new
// line with `Error: payload` if a payload is given. The last row shows that an empty payload still
// adds the `Error:` line.
void TestBrenvoxApiClient::failureTextForms_data() {
    QTest::addColumn<HttpFailureKind>("kind");
    QTest::addColumn<std::optional<QString>>("message");
    QTest::addColumn<std::optional<QString>>("payload");
    QTest::addColumn<QString>("text");
    const std::optional<QString> none;
    QTest::newRow("kind only") << HttpFailureKind::ReceiveTimeout << none << none
                               << "HTTP request failed [receive timeout]";
    QTest::newRow("with message") << HttpFailureKind::ConnectionError
                                  << std::optional<QString>("Connection refused") << none
                                  << "HTTP request failed [connection error]: Connection refused";
    QTest::newRow("with payload") << HttpFailureKind::BadResponse << none
                                  << std::optional<QString>(
                                         "Authentication failed (401). Please log in again.")
                                  << "HTTP request failed [bad response]\n"
                                     "Error: Authentication failed (401). Please log in again.";
    QTest::newRow("with both") << HttpFailureKind::Unknown << std::optional<QString>("odd")
                               << std::optional<QString>(R"({"a":1})")
                               << "HTTP request failed [unknown]: odd\nError: {\"a\":1}";
    QTest::newRow("empty payload is still a line")
        << HttpFailureKind::Cancelled << none << std::optional<QString>("")
        << "HTTP request failed [cancelled]\nError: ";
}

void TestBrenvoxApiClient::failureTextForms() {
    QFETCH(HttpFailureKind, kind);
    QFETCH(std::optional<QString>, message);
    QFETCH(std::optional<QString>, payload);
    QFETCH(QString, text);
    std::optional<HttpFailurePayload> carried;
    if (payload)
        carried = HttpFailurePayload{*payload};
    // The failure is built with no answer, so only the kind, message and payload shape the text.
    QCOMPARE(HttpFailure(kind, "GET", "users", std::nullopt, carried, message).textForm(), text);
}

void TestBrenvoxApiClient::instanceBeforeInitializeIsAStateError() {
    // `resetForTests` is called here as well, so this test does not depend on which tests ran
    // before it.
    BrenvoxApiClient::resetForTests();
    QVERIFY(!BrenvoxApiClient::isInitialized());
    try {
        BrenvoxApiClient::instance();
        QFAIL("instance() gave a client that was never created");
    } catch (const StateError& error) {
        QCOMPARE(error.textForm(),
                 "Bad state: BrenvoxApiClient not initialized. Call BrenvoxApiClient.initialize() first.");
    }
}

void TestBrenvoxApiClient::initializeCreatesTheClientOnce() {
    const QString resolved = AppConfigService::resolvedBaseUrl();
    // `ignoreMessage` also requires the debug line to appear, so `initialize` must log the
    // resolved base URL exactly once before the next check.
    QTest::ignoreMessage(QtDebugMsg, qPrintable("BrenvoxApiClient: Initialized with baseUrl: " + resolved));
    BrenvoxApiClient::initialize();
    BrenvoxApiClient* created = &BrenvoxApiClient::instance();
    QCOMPARE(created->baseUrl(), QUrl(resolved));
    // A client made by `initialize` gets `defaultTimeout` for all three limits.
    QCOMPARE(created->timeouts().connect, BrenvoxApiClient::defaultTimeout);
    QCOMPARE(created->timeouts().send, BrenvoxApiClient::defaultTimeout);
    QCOMPARE(created->timeouts().receive, BrenvoxApiClient::defaultTimeout);

    // A second call keeps the client it finds.
    BrenvoxApiClient::initialize();
    QCOMPARE(&BrenvoxApiClient::instance(), created);
}

QTEST_GUILESS_MAIN(TestBrenvoxApiClient)
#include "test_brenvox_api_client.moc"
