/*
 * Tests StandinServer, a loopback HTTP server that answers requests under `/api/` by method and
 * path. It also serves signed key/value reads under `/kv/` and keeps demo sessions. One server
 * listens for the whole run, and each test starts with its routes and request log cleared.
 * Requests go through a shared QNetworkAccessManager via the coroutine `send`, driven to
 * completion with `QCoro::waitFor`. The cases cover set answers versus handlers, the request log,
 * delays, dropped connections, keep-alive, signature checks and session persistence.
 */
#include "demo_data.h"
#include "demo_users_directory.h"
#include "standin_server.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QtTest>
#include <memory>

namespace {

// What a test sees of one exchange: `status` stays 0 when no HTTP answer arrived.
struct Reply {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QHash<QByteArray, QByteArray> headers; // names in lower case
};

// Sends any method, waits for the reply to finish, then copies status, error, body and headers.
// The `unique_ptr` deletes the reply once the copy is made.
QCoro::Task<Reply> send(QNetworkAccessManager& network, QNetworkRequest request, QByteArray method,
                        QByteArray body = {}) {
    std::unique_ptr<QNetworkReply> reply(network.sendCustomRequest(request, method, body));
    co_await reply.get();
    Reply result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.error = reply->error();
    result.body = reply->readAll();
    for (const auto& [name, value] : reply->rawHeaderPairs())
        result.headers.insert(name.toLower(), value);
    co_return result;
}

// Signs a store read the way the published interface describes, independently of the client under src/.
void signAppConfigRead(QNetworkRequest& request, const QString& id, const QByteArray& secret) {
    const QUrl url = request.url();
    // The date is part of the signed text, so changing the header after signing breaks the
    // signature.
    const QByteArray date = "Mon, 15 Dec 2025 10:00:00 GMT";
    const QByteArray host = "127.0.0.1:" + QByteArray::number(url.port());
    const QByteArray contentHash = "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU="; // SHA-256 of nothing
    const QByteArray toSign = "GET\n" + url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) + '\n' +
                              date + ';' + host + ';' + contentHash;
    // HMAC-SHA256 keyed with the raw secret bytes, then Base64.
    const QByteArray signature =
        QMessageAuthenticationCode::hash(toSign, secret, QCryptographicHash::Sha256).toBase64();
    request.setRawHeader("x-ms-date", date);
    request.setRawHeader("x-ms-content-sha256", contentHash);
    // Set explicitly so the host sent matches the host that was signed.
    request.setRawHeader("Host", host);
    request.setRawHeader("Authorization",
                         "HMAC-SHA256 Credential=" + id.toUtf8() +
                             "&SignedHeaders=x-ms-date;host;x-ms-content-sha256&Signature=" + signature);
}

} // namespace

class TestStandinServer : public QObject {
    Q_OBJECT

private slots:
    // A port of 0 means listening failed and ends the run.
    void initTestCase() { QVERIFY(_server.listenOnLoopback() != 0); }

    // Routes and the log would otherwise leak from earlier tests into the next.
    void init() {
        _server.clearRoutes();
        _server.clearRequests();
    }

    void listensOnLoopback() {
        QCOMPARE(_server.apiBaseUrl(), QUrl(QStringLiteral("http://127.0.0.1:%1/api/").arg(_server.port())));
        // Only the endpoint part is checked here; the credential parts come later.
        QCOMPARE(_server.appConfigConnectionString().section(QLatin1Char(';'), 0, 0),
                 QStringLiteral("Endpoint=http://127.0.0.1:%1").arg(_server.port()));
    }

    void setAnswerIsDeliveredAsSet_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentTypeHeader");
        QTest::addColumn<QByteArray>("expectedContentType");

        // Without a Content-Type of its own, an answer is sent as `application/json`. A 204 with
        // no body must still report a length of 0.
        QTest::newRow("created, default type")
            << 201 << QByteArray("{\"id\":7}") << QByteArray() << QByteArray("application/json");
        QTest::newRow("error with own type") << 503 << QByteArray("down for maintenance")
                                             << QByteArray("text/plain") << QByteArray("text/plain");
        QTest::newRow("empty body") << 204 << QByteArray() << QByteArray() << QByteArray("application/json");
    }
    void setAnswerIsDeliveredAsSet() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentTypeHeader);
        QFETCH(QByteArray, expectedContentType);

        // The extra `X-Trace` header must reach the client unchanged.
        StandinAnswer answer{.status = status, .body = body, .headers = {{"X-Trace", "abc"}}};
        if (!contentTypeHeader.isEmpty())
            answer.headers.append({"Content-Type", contentTypeHeader});
        _server.setAnswer("POST", QStringLiteral("things"), answer);

        const Reply reply = QCoro::waitFor(send(_network, request(QStringLiteral("things")), "POST", "{}"));
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.body, body);
        QCOMPARE(reply.headers.value("content-type"), expectedContentType);
        QCOMPARE(reply.headers.value("content-length"), QByteArray::number(body.size()));
        QCOMPARE(reply.headers.value("x-trace"), QByteArray("abc"));
    }

    // An exact set answer beats any handler. Of two handlers on the same pattern, the one set
    // later wins.
    void routesPrecedence() {
        auto named = [](QByteArray text) {
            return [text](const StandinRequest&) { return StandinAnswer{.body = text}; };
        };
        _server.setHandler("GET", QRegularExpression(QStringLiteral("users/\\d+")), named("first handler"));
        _server.setHandler("GET", QRegularExpression(QStringLiteral("users/\\d+")), named("later handler"));
        _server.setAnswer("GET", QStringLiteral("users/1"), StandinAnswer{.body = "set answer"});

        auto bodyOf = [this](const QString& path, QByteArray method = "GET") {
            return QCoro::waitFor(send(_network, request(path), method)).body;
        };
        QCOMPARE(bodyOf(QStringLiteral("users/1")), QByteArray("set answer"));
        QCOMPARE(bodyOf(QStringLiteral("users/2")), QByteArray("later handler"));
        // The pattern must cover the whole path, and the method must match.
        const Reply partial = QCoro::waitFor(send(_network, request(QStringLiteral("users/2/roles")), "GET"));
        QCOMPARE(partial.status, 404);
        QCOMPARE(QCoro::waitFor(send(_network, request(QStringLiteral("users/2")), "DELETE")).status, 404);

        _server.clearRoutes();
        // Clearing also removes set answers, not only handlers.
        QCOMPARE(QCoro::waitFor(send(_network, request(QStringLiteral("users/1")), "GET")).status, 404);
    }

    // The handler gets the path without `/api/` or the query, the query as parsed items, the body,
    // and case-insensitive header lookup, where an absent header reads as empty.
    void handlerSeesTheRequest() {
        StandinRequest seen;
        _server.setHandler("PUT", QRegularExpression(QStringLiteral("hmis/.*")),
                           [&seen](const StandinRequest& r) {
                               seen = r;
                               return StandinAnswer{.body = "{\"ok\":true}"};
                           });
        QNetworkRequest put = request(QStringLiteral("hmis/12?expand=widgets&page=2"));
        put.setRawHeader("Authorization", "Bearer abc");
        put.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        QCOMPARE(QCoro::waitFor(send(_network, put, "PUT", "{\"name\":\"Tank\"}")).status, 200);

        QCOMPARE(seen.method, QByteArray("PUT"));
        QCOMPARE(seen.path, QStringLiteral("hmis/12"));
        QCOMPARE(seen.query.queryItemValue(QStringLiteral("expand")), QStringLiteral("widgets"));
        QCOMPARE(seen.query.queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
        QCOMPARE(seen.body, QByteArray("{\"name\":\"Tank\"}"));
        QCOMPARE(seen.header("authorization"), QByteArray("Bearer abc"));
        QCOMPARE(seen.header("AUTHORIZATION"), QByteArray("Bearer abc"));
        QVERIFY(seen.header("x-absent").isEmpty());
    }

    // An exception from a handler becomes a 500 whose body carries the exception's message.
    void failingHandlerAnswers500() {
        _server.setHandler(
            "GET", QRegularExpression(QStringLiteral("broken")),
            [](const StandinRequest&) -> StandinAnswer { throw std::runtime_error("demo data missing"); });
        const Reply reply = QCoro::waitFor(send(_network, request(QStringLiteral("broken")), "GET"));
        QCOMPARE(reply.status, 500);
        QVERIFY(reply.body.contains("demo data missing"));
    }

    // With no routes set, any path gets a 404 whose body is a JSON object.
    void unknownRouteIs404Json() {
        const Reply reply = QCoro::waitFor(send(_network, request(QStringLiteral("nowhere")), "GET"));
        QCOMPARE(reply.status, 404);
        QCOMPARE(reply.headers.value("content-type"), QByteArray("application/json"));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(reply.body, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QVERIFY(document.isObject());
    }

    void requestLogKeepsArrivalOrder() {
        QCoro::waitFor(send(_network, request(QStringLiteral("a")), "GET"));
        QCoro::waitFor(send(_network, request(QStringLiteral("b?x=1")), "POST", "body-b"));
        // This read is unsigned; it is logged all the same, as is the unrouted request after it.
        QNetworkRequest storeRead(storeUrl(QStringLiteral("ApiBaseUrl")));
        QCoro::waitFor(send(_network, storeRead, "GET"));
        QCoro::waitFor(send(
            _network, QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/other").arg(_server.port()))),
            "GET"));

        const QList<StandinRequest> log = _server.requests();
        QCOMPARE(log.size(), 4);
        QCOMPARE(log[0].method, QByteArray("GET"));
        QCOMPARE(log[0].path, QStringLiteral("a"));
        QCOMPARE(log[1].method, QByteArray("POST"));
        QCOMPARE(log[1].path, QStringLiteral("b"));
        QCOMPARE(log[1].query.queryItemValue(QStringLiteral("x")), QStringLiteral("1"));
        QCOMPARE(log[1].body, QByteArray("body-b"));
        // Paths outside /api/ keep their leading "/".
        QCOMPARE(log[2].path, QStringLiteral("/kv/ApiBaseUrl"));
        QCOMPARE(log[3].path, QStringLiteral("/other"));

        _server.clearRequests();
        QVERIFY(_server.requests().isEmpty());
    }

    // The slow answer is set first but must finish last, at least `delayMs` after sending.
    void delayedAnswerComesAfterLaterOnes() {
        constexpr int delayMs = 300;
        _server.setAnswer("GET", QStringLiteral("slow"), StandinAnswer{.body = "slow", .delayMs = delayMs});
        _server.setAnswer("GET", QStringLiteral("fast"), StandinAnswer{.body = "fast"});

        QStringList finished;
        QElapsedTimer clock;
        clock.start();
        // Separate connections: the network manager runs both at once.
        QNetworkReply* slow = _network.get(request(QStringLiteral("slow")));
        QNetworkReply* fast = _network.get(request(QStringLiteral("fast")));
        qint64 slowElapsed = 0;
        connect(slow, &QNetworkReply::finished, this, [&] {
            finished << QString::fromUtf8(slow->readAll());
            slowElapsed = clock.elapsed();
        });
        connect(fast, &QNetworkReply::finished, this,
                [&] { finished << QString::fromUtf8(fast->readAll()); });
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 5000);
        QCOMPARE(finished, QStringList({QStringLiteral("fast"), QStringLiteral("slow")}));
        QVERIFY(slowElapsed >= delayMs);
        // The replies belong to the network manager until deleted here, so they are freed before
        // the test ends.
        delete slow;
        delete fast;
    }

    // `dropConnection` closes the socket without writing anything: no status, a remote-close
    // error, and no body.
    void droppedConnectionGivesNoAnswer() {
        _server.setAnswer("GET", QStringLiteral("drop"),
                          StandinAnswer{.body = "never sent", .dropConnection = true});
        const Reply reply = QCoro::waitFor(send(_network, request(QStringLiteral("drop")), "GET"));
        QCOMPARE(reply.status, 0);
        QCOMPARE(reply.error, QNetworkReply::RemoteHostClosedError);
        QVERIFY(reply.body.isEmpty());
        // The network manager resends a GET once when a reused connection closes, so it may arrive twice.
        const QList<StandinRequest> log = _server.requests();
        QVERIFY(!log.isEmpty());
        for (const StandinRequest& logged : log)
            QCOMPARE(logged.path, QStringLiteral("drop"));
    }

    // Two requests on one raw socket must both be answered without the connection closing, and
    // both must be logged.
    void connectionIsKeptAlive() {
        _server.setAnswer("GET", QStringLiteral("ping"), StandinAnswer{.body = "pong"});
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, _server.port());
        QTRY_COMPARE(socket.state(), QAbstractSocket::ConnectedState);
        QByteArray received;
        connect(&socket, &QTcpSocket::readyRead, this, [&] { received += socket.readAll(); });
        // An HTTP/1.1 request without a `Connection` header defaults to keep-alive.
        const QByteArray get = "GET /api/ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

        socket.write(get);
        QTRY_VERIFY(received.endsWith("pong"));
        QVERIFY(received.startsWith("HTTP/1.1 200 OK\r\n"));
        // 4 is the length of `pong`.
        QVERIFY(received.contains("Content-Length: 4\r\n"));
        received.clear();
        socket.write(get);
        QTRY_VERIFY(received.endsWith("pong"));
        QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);
        QCOMPARE(_server.requests().size(), 2);
    }

    // Each row signs a store read, then optionally removes or alters one header, or drops the
    // query. Only an intact signature for a known key with `api-version` gives 200; unknown keys
    // need a valid signature to reach 404.
    void appConfigRead_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("credentialId");
        QTest::addColumn<QByteArray>("secret");
        QTest::addColumn<QByteArray>("omittedHeader");
        QTest::addColumn<QByteArray>("tamperedHeader");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("expectedStatus");

        const QString key = QStringLiteral("ApiBaseUrl");
        const QString version = QStringLiteral("api-version=1.0");
        QTest::newRow("valid") << key << _id << _secret << QByteArray() << QByteArray() << version << 200;
        QTest::newRow("unknown key") << QStringLiteral("Nope") << _id << _secret << QByteArray()
                                     << QByteArray() << version << 404;
        QTest::newRow("wrong secret")
            << key << _id << QByteArray("not the secret") << QByteArray() << QByteArray() << version << 401;
        QTest::newRow("wrong credential") << key << QStringLiteral("someone-else") << _secret << QByteArray()
                                          << QByteArray() << version << 401;
        QTest::newRow("no date") << key << _id << _secret << QByteArray("x-ms-date") << QByteArray()
                                 << version << 401;
        QTest::newRow("no content hash")
            << key << _id << _secret << QByteArray("x-ms-content-sha256") << QByteArray() << version << 401;
        QTest::newRow("no authorization")
            << key << _id << _secret << QByteArray("Authorization") << QByteArray() << version << 401;
        // A header changed after signing no longer matches the signature.
        QTest::newRow("date changed")
            << key << _id << _secret << QByteArray() << QByteArray("x-ms-date") << version << 401;
        QTest::newRow("signature changed")
            << key << _id << _secret << QByteArray() << QByteArray("Authorization") << version << 401;
        QTest::newRow("no api-version")
            << key << _id << _secret << QByteArray() << QByteArray() << QString() << 400;
    }
    void appConfigRead() {
        QFETCH(QString, key);
        QFETCH(QString, credentialId);
        QFETCH(QByteArray, secret);
        QFETCH(QByteArray, omittedHeader);
        QFETCH(QByteArray, tamperedHeader);
        QFETCH(QString, query);
        QFETCH(int, expectedStatus);

        // The credential and value are set again in every row.
        _server.setAppConfigCredential(_id, _secret);
        _server.setAppConfigValue(QStringLiteral("ApiBaseUrl"),
                                  QStringLiteral("https://api.example.com/api/"));
        QUrl url = storeUrl(key);
        url.setQuery(query);
        QNetworkRequest read(url);
        signAppConfigRead(read, credentialId, secret);
        // A null value removes the header from the request.
        if (!omittedHeader.isEmpty())
            read.setRawHeader(omittedHeader, QByteArray());
        if (tamperedHeader == "x-ms-date")
            read.setRawHeader(tamperedHeader, "Mon, 15 Dec 2025 10:00:01 GMT");
        else if (tamperedHeader == "Authorization")
            read.setRawHeader(tamperedHeader, read.rawHeader(tamperedHeader).chopped(4) + "AAA=");

        const Reply reply = QCoro::waitFor(send(_network, read, "GET"));
        QCOMPARE(reply.status, expectedStatus);
        if (expectedStatus == 200) {
            // The store answers with the key, a null label and the value as JSON.
            QCOMPARE(
                reply.body,
                QByteArray(
                    "{\"key\":\"ApiBaseUrl\",\"label\":null,\"value\":\"https://api.example.com/api/\"}"));
        }
    }

    // A removed value reads as 404 even with a valid signature.
    void appConfigValuesCanBeRemoved() {
        _server.setAppConfigCredential(_id, _secret);
        _server.setAppConfigValue(QStringLiteral("Gone"), QStringLiteral("soon"));
        _server.removeAppConfigValue(QStringLiteral("Gone"));
        QNetworkRequest read(storeUrl(QStringLiteral("Gone")));
        signAppConfigRead(read, _id, _secret);
        QCOMPARE(QCoro::waitFor(send(_network, read, "GET")).status, 404);
    }

    // The connection string carries the endpoint, the credential id and the secret as Base64.
    void connectionStringCarriesTheCredential() {
        _server.setAppConfigCredential(_id, _secret);
        QCOMPARE(_server.appConfigConnectionString(),
                 QStringLiteral("Endpoint=http://127.0.0.1:%1;Id=%2;Secret=%3")
                     .arg(_server.port())
                     .arg(_id, QString::fromLatin1(_secret.toBase64())));
    }

    // A later demo run given the same session file hands out the same tokens, so a client signs in silently.
    void demoSessionsOutliveTheRun() {
        const QTemporaryDir folder;
        // The file sits in a subfolder that the temporary directory does not contain yet.
        const QString file = folder.filePath(QStringLiteral("state/sessions"));
        QString firstToken;
        {
            StandinServer first;
            demo::installUsers(first);
            QVERIFY(DemoUsersDirectory::of(first)->keepTokensIn(file));
            firstToken = DemoUsersDirectory::of(first)->tokenOf(*DemoUsersDirectory::of(first)->user(1));
        }
        QVERIFY(!firstToken.isEmpty());
        // The token file must not be readable by group or others.
        QCOMPARE(QFile(file).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
        StandinServer second;
        demo::installUsers(second);
        DemoUsersDirectory* directory = DemoUsersDirectory::of(second);
        // A new server hands out a new token until it loads the kept file. After loading, it
        // returns the first run's token and maps that token back to the same user.
        QVERIFY(directory->tokenOf(*directory->user(1)) != firstToken);
        QVERIFY(directory->keepTokensIn(file));
        QCOMPARE(directory->tokenOf(*directory->user(1)), firstToken);
        QCOMPARE(directory->userWithToken(firstToken), directory->user(1));
    }

private:
    // Appends the path and query text to the base URL, which ends in `/api/`.
    QNetworkRequest request(const QString& pathAndQuery) const {
        return QNetworkRequest(QUrl(_server.apiBaseUrl().toString() + pathAndQuery));
    }
    // Store reads live outside `/api/`, under `/kv/`, and carry `api-version=1.0` unless a test
    // replaces the query.
    QUrl storeUrl(const QString& key) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/kv/%2?api-version=1.0").arg(_server.port()).arg(key));
    }

    StandinServer _server;
    QNetworkAccessManager _network;
    const QString _id = QStringLiteral("test-credential");
    // The secret is binary; the connection string carries it as Base64.
    const QByteArray _secret = QByteArray::fromHex("00c6b72f99154938bd95dd4cee18092158");
};

QTEST_GUILESS_MAIN(TestStandinServer)
#include "test_standin_server.moc"
