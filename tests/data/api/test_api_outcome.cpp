/*
 * Tests ApiOutcome's read and write helpers against a StandinServer on the loopback interface. The
 * global BrenvoxApiClient points at that server, and a saved session token is sent with each
 * request. FakeUserRepository calls the helpers the way a repository would. Reads return a record
 * or throw a wrapped BrenvoxException, while writes return an ApiResult with a success flag, a
 * message and optional data. answerWith turns each data row's fault string into a server answer, a
 * dropped connection, a slow answer with a short time-out, or a missing client.
 */
#include "core/errors/exceptions.h"
#include "data/api/api_outcome.h"
#include "data/models/json_fields.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QCoro/QCoroTask>
#include <QtTest>

#include "support/await_task.h"
#include "support/standin_answers.h"

using namespace std::chrono_literals;

namespace {

struct FakeUser {
    qint64 id = 0;
    QString name;
};

// Reads and writes the way every repository does, through the outcome helper and the global client.
class FakeUserRepository {
public:
    // Takes a text prefix, the operation name, a request builder and a parser. The failure texts
    // show both names, as in "Exception: Error: HttpException: Get user failed…".
    QCoro::Task<FakeUser> getUser(qint64 id) {
        return ApiOutcome::read(
            QStringLiteral("Error: "), QStringLiteral("Get user"),
            [id](BrenvoxApiClient& client) { return client.get(QStringLiteral("users/%1").arg(id)); },
            [](const HttpAnswer& answer) {
                // "the answer" names what is read, and a field error names the field, as in the
                // "record of the wrong type" row.
                JsonFields user(ApiOutcome::answerJson(answer), "the answer");
                return FakeUser{user.integer("id"), user.text("name")};
            });
    }

    QCoro::Task<ApiResult> addUser(QString name, ApiWriteOptions options = {}) {
        return ApiOutcome::write(
            QStringLiteral("Add user"),
            [name](BrenvoxApiClient& client) {
                return client.post(QStringLiteral("users"),
                                   nlohmann::ordered_json{{"name", name.toStdString()}});
            },
            std::move(options));
    }
};

// Reduces any outcome to one string, so each data row compares a single text. Markers set apart a
// non-Brenvox exception from a read that did not fail.
QString readFailure(QCoro::Task<FakeUser> read) {
    try {
        awaitTask(std::move(read));
    } catch (const BrenvoxException& error) {
        return error.textForm();
    } catch (...) {
        return QStringLiteral("<not a BrenvoxException>");
    }
    return QStringLiteral("<no failure>");
}

const QString missingClient =
    QStringLiteral("Bad state: BrenvoxApiClient not initialized. Call BrenvoxApiClient.initialize() first.");

} // namespace

class TestApiOutcome : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readReturnsRecordsOn200();
    void readWrapsEveryFailure_data();
    void readWrapsEveryFailure();
    void writeSucceedsOnlyOn200_data();
    void writeSucceedsOnlyOn200();
    void writeCanReplaceTheFailureText();

private:
    void answerWith(const QString& fault, const QByteArray& method, const QString& path);

    std::unique_ptr<StandinServer> _standin;
    FakeUserRepository _repository;
};

void TestApiOutcome::initTestCase() {
    // Qt's test mode points standard paths at test locations, away from the user's own.
    QStandardPaths::setTestModeEnabled(true);
}

void TestApiOutcome::init() {
    _standin = std::make_unique<StandinServer>();
    // listenOnLoopback returns the port, and 0 means the server did not start.
    QVERIFY(_standin->listenOnLoopback() != 0);
    BrenvoxApiClient::initializeForTests(_standin->apiBaseUrl());
    awaitTask(SecureStorageService::instance().saveToken(QStringLiteral("session-token")));
}

void TestApiOutcome::cleanup() {
    // The client is reset before the server goes, then the stored token is deleted, so the next
    // test starts with none.
    BrenvoxApiClient::resetForTests();
    _standin.reset();
    awaitTask(SecureStorageService::instance().deleteAll());
}

void TestApiOutcome::answerWith(const QString& fault, const QByteArray& method, const QString& path) {
    // A fault string is "no client", "dropped", "slow" or "<status> <body>".
    if (fault == "no client") {
        BrenvoxApiClient::resetForTests();
    } else if (fault == "dropped") {
        StandinAnswer dropped;
        dropped.dropConnection = true;
        _standin->setAnswer(method, path, dropped);
    } else if (fault == "slow") {
        StandinAnswer slow = answer(200, "{}");
        slow.delayMs = 3000;
        _standin->setAnswer(method, path, slow);
        // The last time-out, 150 ms, is far below the 3000 ms delay, so the "slow" row expects a
        // receive timeout.
        BrenvoxApiClient::instance().setTimeouts({10s, 10s, 150ms});
    } else {
        // "<status> <body>"
        const qsizetype space = fault.indexOf(' ');
        // "409 name taken" has its space at 3, giving status 409 and body "name taken"; "204 "
        // gives an empty body.
        _standin->setAnswer(method, path, answer(fault.left(space).toInt(), fault.mid(space + 1).toUtf8()));
    }
}

void TestApiOutcome::readReturnsRecordsOn200() {
    _standin->setAnswer("GET", "users/5", answer(200, R"({"id":5,"name":"Ann"})"));

    const FakeUser user = awaitTask(_repository.getUser(5));

    QCOMPARE(user.id, 5);
    QCOMPARE(user.name, "Ann");
    // The token saved in init is sent as the "token" query item.
    QCOMPARE(_standin->requests().first().query.queryItemValue("token"), "session-token");
}

void TestApiOutcome::readWrapsEveryFailure_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("text");
    // Only 200 succeeds. Both 204 and a valid record with 201 fail as HttpException with the
    // operation name and code.
    QTest::newRow("2xx other than 200")
        << R"(204 )"
        << "Exception: Error: HttpException: Get user failed with HTTP code 204";
    QTest::newRow("201 with a record")
        << R"(201 {"id":5,"name":"Ann"})"
        << "Exception: Error: HttpException: Get user failed with HTTP code 201";
    // A 401 gets a fixed login text, while other error statuses show their body after "Error: ".
    QTest::newRow("401") << R"(401 {"error":"expired"})"
                         << "Exception: Error: HTTP request failed [bad response]\n"
                            "Error: Authentication failed (401). Please log in again.";
    QTest::newRow("500")
        << R"(500 {"error":"boom"})"
        << "Exception: Error: HTTP request failed [bad response]\nError: {\"error\":\"boom\"}";
    QTest::newRow("record of the wrong type")
        << R"(200 {"id":"5","name":"Ann"})"
        << "Exception: Error: FormatException: Field \"id\": expected a whole number, found a text";
    QTest::newRow("answer not JSON") << "200 plain"
                                     << "Exception: Error: FormatException: The answer is not JSON";
    QTest::newRow("dropped connection") << "dropped"
                                        << "Exception: Error: HTTP request failed [connection error]";
    QTest::newRow("receive time-out") << "slow"
                                      << "Exception: Error: HTTP request failed [receive timeout]";
    QTest::newRow("no client") << "no client"
                               << "Exception: Error: " + missingClient;
}

void TestApiOutcome::readWrapsEveryFailure() {
    QFETCH(QString, fault);
    QFETCH(QString, text);
    answerWith(fault, "GET", "users/5");

    QCOMPARE(readFailure(_repository.getUser(5)), text);
}

void TestApiOutcome::writeSucceedsOnlyOn200_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("keepData");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("data");
    // Writes succeed only on 200, and data is kept only when keepData is set; a failure has empty
    // data.
    QTest::newRow("200 keeping data") << R"(200 {"id":9})" << true << true << ""
                                      << R"({"id":9})";
    QTest::newRow("200 without data") << R"(200 {"id":9})" << false << true << ""
                                      << "";
    QTest::newRow("201") << R"(201 {"id":9})" << true << false << "Add user failed with HTTP code 201"
                         << "";
    QTest::newRow("401")
        << R"(401 )" << false << false
        << "HTTP request failed [bad response]\nError: Authentication failed (401). Please log in again."
        << "";
    // A body that is not JSON is shown as raw text.
    QTest::newRow("409 with text") << "409 name taken" << false << false
                                   << "HTTP request failed [bad response]\nError: name taken"
                                   << "";
    QTest::newRow("dropped connection")
        << "dropped" << false << false << "HTTP request failed [connection error]"
        << "";
    QTest::newRow("no client") << "no client" << false << false << missingClient << "";
}

void TestApiOutcome::writeSucceedsOnlyOn200() {
    QFETCH(QString, fault);
    QFETCH(bool, keepData);
    QFETCH(bool, success);
    QFETCH(QString, message);
    QFETCH(QString, data);
    answerWith(fault, "POST", "users");

    // QCoro::waitFor blocks until the write finishes; the outcome comes back in ApiResult instead
    // of being thrown.
    const ApiResult result = QCoro::waitFor(_repository.addUser("Ann", {keepData, {}}));

    QCOMPARE(result.success, success);
    QCOMPARE(result.response.message, message);
    // decodedBodyText gives an optional, and the absent case compares as empty text.
    QCOMPARE(decodedBodyText(result.response.data).value_or(QString()), data);
}

void TestApiOutcome::writeCanReplaceTheFailureText() {
    _standin->setAnswer("POST", "users", answer(400, R"({"errorMsg":"Name in use"})"));
    ApiWriteOptions options;
    // The hook gets the failure as an exception_ptr and rethrows it to reach HttpFailure's answer.
    // It reads errorMsg from a JSON body and falls back to a fixed text for anything else.
    options.failureMessage = [](const std::exception_ptr& failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const HttpFailure& caught) {
            const JsonDocumentPointer body = caught.answer() ? caught.answer()->json() : nullptr;
            if (body)
                return JsonFields(body->root(), "the answer").text("errorMsg");
        } catch (...) {
        }
        return QStringLiteral("no server message");
    };

    const ApiResult result = QCoro::waitFor(_repository.addUser("Ann", options));

    QVERIFY(!result.success);
    // The message is the server's errorMsg rather than the default failure text.
    QCOMPARE(result.response.message, "Name in use");
}

QTEST_GUILESS_MAIN(TestApiOutcome)
#include "test_api_outcome.moc"
