/*
 * Tests how ErrorHandler turns thrown failures into AppError values, using Qt data-driven tests.
 * Each mapping row wraps a failure in a std::exception_ptr. checkMapping passes it to
 * ErrorHandler::fromException and compares the kind name, code, message, kind-specific fields and
 * user message with the row's expected columns. Three tables share one column layout from
 * addMappingColumns: the order in which exception types are recognised, the HTTP client failure
 * kinds, and the status codes of bad responses. Separate slots check the timestamp, the
 * catch-block variant fromCurrentException, and which fields AppError equality compares.
 */
#include "core/errors/error_handler.h"

#include "core/errors/exceptions.h"
#include "core/errors/failure_text.h"
#include "data/api/http_failure.h"
#include "data/api/json_document.h"

#include <QTest>
#include <stdexcept>

// QTest::addColumn and QFETCH need a declared metatype for each column type, including the
// exception_ptr failures and the AppError operands of the equality table.
Q_DECLARE_METATYPE(std::exception_ptr)
Q_DECLARE_METATYPE(AppError)

namespace {

// Expected user messages; rows compare userMessage with these texts exactly, so a wording change
// in the handler must be made here too.
const QString U1 = QStringLiteral("Unable to connect. Please check your internet connection and try again.");
const QString U2 = QStringLiteral("The request took too long. Please try again.");
const QString U3 = QStringLiteral("The server is experiencing issues. Please try again later.");
const QString U4 = QStringLiteral("The request contains invalid data. Please check and try again.");
const QString U5 = QStringLiteral("Something went wrong. Please try again.");
const QString U6 = QStringLiteral("Could not connect to the server. Please try again later.");
const QString U7 = QStringLiteral("Your session has expired. Please log in again.");
const QString U8 = QStringLiteral("You do not have permission to access this resource.");
const QString U9 = QStringLiteral("The requested information could not be found.");
const QString U10 = QStringLiteral("The service is temporarily unavailable. Please try again later.");

// Any format exception counts, not only the base type.
class JsonFieldException : public FormatException {
public:
    using FormatException::FormatException;
};

// Wraps any value as an exception_ptr without a try block; E need not be an exception type, as the
// int row in the order table shows.
template <class E> std::exception_ptr thrown(E error) {
    return std::make_exception_ptr(std::move(error));
}

// Every failure is a GET of "devices"; only the kind, message, payload and answer vary, and
// nullopt means that part is absent. An empty message is not the same as nullopt to this helper,
// which is why the empty-message row passes QString() explicitly.
std::exception_ptr httpFailure(HttpFailureKind kind, std::optional<QString> message = std::nullopt,
                               std::optional<HttpFailurePayload> payload = std::nullopt,
                               std::optional<HttpAnswer> answer = std::nullopt) {
    return thrown(HttpFailure(kind, "GET", QStringLiteral("devices"), std::move(answer), std::move(payload),
                              std::move(message)));
}

// Puts the status and decoded body into an answer, so the status-code table can vary the status,
// the body and the failure's message independently.
std::exception_ptr badResponse(int status, DecodedBody body, std::optional<QString> message = std::nullopt) {
    HttpAnswer answer;
    answer.statusCode = status;
    answer.body = std::move(body);
    return httpFailure(HttpFailureKind::BadResponse, std::move(message), std::nullopt, std::move(answer));
}

// Parses through JsonDocument so the failure carries a decoded document, not the raw text with its
// spacing.
DecodedBody jsonBody(const char* text) {
    return JsonDocument::parse(QByteArray(text));
}

// The fields a kind adds, as one comparable text.
QString addedFields(const AppError& error) {
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    // Tests the kinds in turn via as<T>(), using a non-null pointer as the sign that the error is
    // of that kind.
    if (const auto* network = error.as<NetworkError>())
        return QStringLiteral("connection=%1 timeout=%2")
            .arg(flag(network->isConnectionError), flag(network->isTimeout));
    if (const auto* auth = error.as<AuthError>())
        return QStringLiteral("requiresLogin=") + flag(auth->requiresLogin);
    // A missing status code prints as "none", so the HttpException row, which has no status,
    // expects "status=none".
    if (const auto* server = error.as<ServerError>())
        return QStringLiteral("status=") +
               (server->statusCode ? QString::number(*server->statusCode) : QStringLiteral("none"));
    // Validation and unknown errors add no fields and give an empty string, matching the QString()
    // those rows expect.
    return QString();
}

// The column order must match the order and types in which every row streams its six values.
void addMappingColumns() {
    QTest::addColumn<std::exception_ptr>("failure");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("userMessage");
}

// Shared body of the three mapping slots. QCOMPARE stops at the first mismatch, so a failure names
// the first field that differs.
void checkMapping() {
    QFETCH(std::exception_ptr, failure);
    QFETCH(QString, kind);
    QFETCH(QString, code);
    QFETCH(QString, message);
    QFETCH(QString, added);
    QFETCH(QString, userMessage);

    const AppError error = ErrorHandler::fromException(failure);
    QCOMPARE(error.kindName(), kind);
    QCOMPARE(error.code(), code);
    QCOMPARE(error.message(), message);
    QCOMPARE(addedFields(error), added);
    QCOMPARE(error.userMessage(), userMessage);
}

// Expected addedFields output for network errors: timeouts set only the timeout flag, connection
// and socket failures only the connection flag, and a bad certificate neither.
const QString networkTimeout = QStringLiteral("connection=false timeout=true");
const QString networkConnection = QStringLiteral("connection=true timeout=false");
const QString networkNeither = QStringLiteral("connection=false timeout=false");

} // namespace

// Qt pairs each slot with the _data slot of the same name and runs the slot once per row of that
// table.
class TestErrorHandler : public QObject {
    Q_OBJECT

private slots:
    void fromExceptionOrder_data();
    void fromExceptionOrder() { checkMapping(); }
    void httpClientKinds_data();
    void httpClientKinds() { checkMapping(); }
    void httpStatus_data();
    void httpStatus() { checkMapping(); }

    void timestampIsLocalTimeOfTheCall();
    void fromCurrentExceptionMapsTheHandledFailure();

    void equality_data();
    void equality();
};

// Each row is one failure type. The handler must check the specific types before falling back to
// UNKNOWN_ERROR, so a misordered check shows up as a row mapped to the wrong kind.
void TestErrorHandler::fromExceptionOrder_data() {
    addMappingColumns();
    // An HTTP-client failure is a text-form exception too; it must not fall through to the last row.
    QTest::newRow("http client failure first")
        << httpFailure(HttpFailureKind::ConnectionError, QStringLiteral("Connection refused"))
        << "NetworkError"
        << "NETWORK_CONNECTION_ERROR"
        << "Connection refused" << networkConnection << U1;
    QTest::newRow("socket") << thrown(SocketException(QStringLiteral("Network is unreachable")))
                            << "NetworkError"
                            << "NETWORK_SOCKET_ERROR"
                            << "Network is unreachable" << networkConnection << U1;
    // The exception's own text is dropped; the mapped message is the fixed "Future not completed",
    // while the user message is the time-out text U2.
    QTest::newRow("time-out keeps the fixed message")
        << thrown(TimeoutException(QStringLiteral("Waited 30 s for the keyring"))) << "NetworkError"
        << "NETWORK_TIMEOUT"
        << "Future not completed" << networkTimeout << U2;
    // An HttpException carries no status code, so it becomes a ServerError with none and the
    // general server message U3.
    QTest::newRow("http exception") << thrown(HttpException(QStringLiteral("Save failed with HTTP code 204")))
                                    << "ServerError"
                                    << "HTTP_EXCEPTION"
                                    << "Save failed with HTTP code 204"
                                    << "status=none" << U3;
    QTest::newRow("format exception")
        << thrown(FormatException(QStringLiteral("Unexpected character"))) << "ValidationError"
        << "FORMAT_EXCEPTION"
        << "Unexpected character" << QString() << U4;
    QTest::newRow("format exception subclass")
        << thrown(JsonFieldException(QStringLiteral("Field \"id\" is not an integer"))) << "ValidationError"
        << "FORMAT_EXCEPTION"
        << "Field \"id\" is not an integer" << QString() << U4;
    // These two types gain a prefix from their text form, "Exception: " and "Bad state: ", while a
    // std::runtime_error keeps its what() text unchanged.
    QTest::newRow("plain exception of a read")
        << thrown(BrenvoxException(QStringLiteral("Unkown error: The request timed out while receiving")))
        << "UnknownError"
        << "UNKNOWN_ERROR"
        << "Exception: Unkown error: The request timed out while receiving" << QString() << U5;
    QTest::newRow("state error") << thrown(StateError(QStringLiteral("No REST client"))) << "UnknownError"
                                 << "UNKNOWN_ERROR"
                                 << "Bad state: No REST client" << QString() << U5;
    QTest::newRow("standard exception") << thrown(std::runtime_error("disk full")) << "UnknownError"
                                        << "UNKNOWN_ERROR"
                                        << "disk full" << QString() << U5;
    // An int has no message of its own, so the row expects whatever failureTextForm gives for the
    // same pointer rather than a fixed text.
    const std::exception_ptr notAnException = thrown(42);
    QTest::newRow("not an exception")
        << notAnException << "UnknownError"
        << "UNKNOWN_ERROR" << failureTextForm(notAnException) << QString() << U5;
    // A null exception_ptr is accepted and maps to UnknownError with the fixed text "Unknown
    // failure".
    QTest::newRow("no failure at all") << std::exception_ptr() << "UnknownError"
                                       << "UNKNOWN_ERROR"
                                       << "Unknown failure" << QString() << U5;
}

// For every kind but Cancelled, a non-empty message given with the failure replaces the kind's
// default message. The empty-message row shows that an empty text counts as absent.
void TestErrorHandler::httpClientKinds_data() {
    addMappingColumns();
    // The second payload field decides the Unknown kind: true gives a socket NetworkError, while
    // false gives the same result as no payload at all.
    const HttpFailurePayload socketPayload{QStringLiteral("Connection reset by peer"), true};
    const HttpFailurePayload otherPayload{QStringLiteral("Handshake aborted"), false};
    const QString given = QStringLiteral("The failure's own message");

    QTest::newRow("connection time-out") << httpFailure(HttpFailureKind::ConnectionTimeout) << "NetworkError"
                                         << "NETWORK_TIMEOUT"
                                         << "Request timed out" << networkTimeout << U2;
    QTest::newRow("send time-out with message")
        << httpFailure(HttpFailureKind::SendTimeout, given) << "NetworkError"
        << "NETWORK_TIMEOUT" << given << networkTimeout << U2;
    QTest::newRow("receive time-out") << httpFailure(HttpFailureKind::ReceiveTimeout) << "NetworkError"
                                      << "NETWORK_TIMEOUT"
                                      << "Request timed out" << networkTimeout << U2;
    QTest::newRow("receive time-out with message")
        << httpFailure(HttpFailureKind::ReceiveTimeout, given) << "NetworkError"
        << "NETWORK_TIMEOUT" << given << networkTimeout << U2;
    QTest::newRow("receive time-out with empty message")
        << httpFailure(HttpFailureKind::ReceiveTimeout, QString()) << "NetworkError"
        << "NETWORK_TIMEOUT"
        << "Request timed out" << networkTimeout << U2;
    QTest::newRow("bad certificate") << httpFailure(HttpFailureKind::BadCertificate) << "NetworkError"
                                     << "BAD_CERTIFICATE"
                                     << "Certificate error" << networkNeither << U6;
    QTest::newRow("bad certificate with message")
        << httpFailure(HttpFailureKind::BadCertificate, given) << "NetworkError"
        << "BAD_CERTIFICATE" << given << networkNeither << U6;
    // Cancelled keeps its fixed message even when the failure carries one, and maps to
    // UnknownError under its own code REQUEST_CANCELLED.
    QTest::newRow("cancelled ignores its message")
        << httpFailure(HttpFailureKind::Cancelled, given) << "UnknownError"
        << "REQUEST_CANCELLED"
        << "Request was cancelled" << QString() << U5;
    QTest::newRow("connection error") << httpFailure(HttpFailureKind::ConnectionError) << "NetworkError"
                                      << "NETWORK_CONNECTION_ERROR"
                                      << "Connection failed" << networkConnection << U1;
    QTest::newRow("unclassified socket payload")
        << httpFailure(HttpFailureKind::Unknown, std::nullopt, socketPayload) << "NetworkError"
        << "NETWORK_SOCKET_ERROR"
        << "Network error" << networkConnection << U1;
    QTest::newRow("unclassified socket payload with message")
        << httpFailure(HttpFailureKind::Unknown, given, socketPayload) << "NetworkError"
        << "NETWORK_SOCKET_ERROR" << given << networkConnection << U1;
    QTest::newRow("unclassified other payload")
        << httpFailure(HttpFailureKind::Unknown, std::nullopt, otherPayload) << "UnknownError"
        << "DIO_UNKNOWN_ERROR"
        << "Unknown network error" << QString() << U5;
    QTest::newRow("unclassified other payload with message")
        << httpFailure(HttpFailureKind::Unknown, given, otherPayload) << "UnknownError"
        << "DIO_UNKNOWN_ERROR" << given << QString() << U5;
    QTest::newRow("unclassified without payload") << httpFailure(HttpFailureKind::Unknown) << "UnknownError"
                                                  << "DIO_UNKNOWN_ERROR"
                                                  << "Unknown network error" << QString() << U5;
}

// The status alone picks kind and code. For 400, 500 and statuses without a case, the message
// comes from the body, then the failure's message, then an empty string. 401, 403, 404, 502 and
// 503 use fixed messages instead.
void TestErrorHandler::httpStatus_data() {
    addMappingColumns();
    // When a decoded JSON body becomes the message, it is expected in this compact text form.
    const QString bodyJson = QStringLiteral("{\"errorMsg\":\"Bad\"}");
    // Bodies are written with spaces so that a raw body would differ from the decoded one's text form.
    const char* spacedJson = "{ \"errorMsg\" : \"Bad\" }";
    const QString message = QStringLiteral("Request failed with status");

    QTest::newRow("400 json body") << badResponse(400, jsonBody(spacedJson), message) << "ValidationError"
                                   << "VALIDATION_ERROR" << bodyJson << QString() << U4;
    QTest::newRow("400 text body") << badResponse(400, QStringLiteral("name is required"), message)
                                   << "ValidationError"
                                   << "VALIDATION_ERROR"
                                   << "name is required" << QString() << U4;
    QTest::newRow("400 no body, message") << badResponse(400, std::monostate(), message) << "ValidationError"
                                          << "VALIDATION_ERROR" << message << QString() << U4;
    QTest::newRow("400 no body, no message") << badResponse(400, std::monostate()) << "ValidationError"
                                             << "VALIDATION_ERROR"
                                             << "" << QString() << U4;
    // Only 401 sets requiresLogin; 403 is also an AuthError but leaves it false.
    QTest::newRow("401") << badResponse(401, jsonBody(spacedJson), message) << "AuthError"
                         << "AUTH_UNAUTHORIZED"
                         << "Unauthorized - Token may be expired"
                         << "requiresLogin=true" << U7;
    QTest::newRow("403") << badResponse(403, jsonBody(spacedJson), message) << "AuthError"
                         << "AUTH_FORBIDDEN"
                         << "Access forbidden"
                         << "requiresLogin=false" << U8;
    QTest::newRow("404") << badResponse(404, jsonBody(spacedJson), message) << "ServerError"
                         << "NOT_FOUND"
                         << "Resource not found"
                         << "status=404" << U9;
    QTest::newRow("500 json body") << badResponse(500, jsonBody(spacedJson), message) << "ServerError"
                                   << "INTERNAL_SERVER_ERROR" << bodyJson << "status=500" << U3;
    QTest::newRow("500 no body, no message") << badResponse(500, std::monostate()) << "ServerError"
                                             << "INTERNAL_SERVER_ERROR"
                                             << ""
                                             << "status=500" << U3;
    // Only exactly 500 is INTERNAL_SERVER_ERROR. A status without a case becomes UnknownError with
    // code HTTP_ERROR_ and the number, for example 418 gives HTTP_ERROR_418.
    QTest::newRow("501 is not 500") << badResponse(501, jsonBody(spacedJson)) << "UnknownError"
                                    << "HTTP_ERROR_501" << bodyJson << QString() << U5;
    QTest::newRow("502") << badResponse(502, jsonBody(spacedJson), message) << "ServerError"
                         << "BAD_GATEWAY"
                         << "Bad gateway"
                         << "status=502" << U3;
    // 503 has its own user message U10, while 500 and 502 share U3 and 404 uses U9.
    QTest::newRow("503") << badResponse(503, jsonBody(spacedJson), message) << "ServerError"
                         << "SERVICE_UNAVAILABLE"
                         << "Service unavailable"
                         << "status=503" << U10;
    QTest::newRow("418 json body") << badResponse(418, jsonBody(spacedJson), message) << "UnknownError"
                                   << "HTTP_ERROR_418" << bodyJson << QString() << U5;
    QTest::newRow("418 no body, message") << badResponse(418, std::monostate(), message) << "UnknownError"
                                          << "HTTP_ERROR_418" << message << QString() << U5;
}

// Brackets the call between two clock reads so the timestamp must fall between them. It also
// requires local time rather than UTC.
void TestErrorHandler::timestampIsLocalTimeOfTheCall() {
    const QDateTime before = QDateTime::currentDateTime();
    const AppError error = ErrorHandler::fromException(thrown(SocketException(QStringLiteral("down"))));
    const QDateTime after = QDateTime::currentDateTime();

    QCOMPARE(error.timestamp().timeSpec(), Qt::LocalTime);
    QVERIFY(before <= error.timestamp());
    QVERIFY(error.timestamp() <= after);
}

// fromCurrentException must run inside a catch block. Here it maps the in-flight 401 with no body
// to the same code and requiresLogin as the 401 row.
void TestErrorHandler::fromCurrentExceptionMapsTheHandledFailure() {
    AppError error;
    try {
        std::rethrow_exception(badResponse(401, std::monostate()));
    } catch (...) {
        error = ErrorHandler::fromCurrentException();
    }
    QCOMPARE(error.code(), QStringLiteral("AUTH_UNAUTHORIZED"));
    QVERIFY(error.as<AuthError>() && error.as<AuthError>()->requiresLogin);
}

// Equality covers kind, code, message and timestamp, plus each kind's added fields except
// AuthError's requiresLogin. It ignores userMessage.
void TestErrorHandler::equality_data() {
    QTest::addColumn<AppError>("left");
    QTest::addColumn<AppError>("right");
    QTest::addColumn<bool>("equal");

    // One shared timestamp, so each row differs only in the field it changes on purpose.
    const QDateTime time = QDateTime::currentDateTime();
    // userMessage defaults to U5; only the user-message rows pass another text.
    const auto fields = [&](const QString& userMessage = U5) {
        return AppErrorFields{QStringLiteral("CODE"), QStringLiteral("message"), userMessage, time};
    };

    QTest::newRow("auth differs only in requiresLogin")
        << AppError(AuthError{fields(), true}) << AppError(AuthError{fields(), false}) << true;
    QTest::newRow("server differs only in status code")
        << AppError(ServerError{fields(), 404}) << AppError(ServerError{fields(), 500}) << false;
    QTest::newRow("server status code against none")
        << AppError(ServerError{fields(), 500}) << AppError(ServerError{fields(), std::nullopt}) << false;
    QTest::newRow("server same status code")
        << AppError(ServerError{fields(), 500}) << AppError(ServerError{fields(), 500}) << true;
    QTest::newRow("network connection flag counts")
        << AppError(NetworkError{fields(), true, false}) << AppError(NetworkError{fields(), false, false})
        << false;
    QTest::newRow("network timeout flag counts") << AppError(NetworkError{fields(), false, true})
                                                 << AppError(NetworkError{fields(), false, false}) << false;
    QTest::newRow("network flags swapped") << AppError(NetworkError{fields(), true, false})
                                           << AppError(NetworkError{fields(), false, true}) << false;
    QTest::newRow("network same flags") << AppError(NetworkError{fields(), true, false})
                                        << AppError(NetworkError{fields(), true, false}) << true;
    QTest::newRow("user message never counts") << AppError(NetworkError{fields(U1), true, false})
                                               << AppError(NetworkError{fields(U2), true, false}) << true;
    QTest::newRow("user message never counts, validation")
        << AppError(ValidationError{fields(U4)}) << AppError(ValidationError{fields(U5)}) << true;
    QTest::newRow("different kinds, same fields")
        << AppError(ValidationError{fields()}) << AppError(UnknownError{fields()}) << false;
    QTest::newRow("auth against server")
        << AppError(AuthError{fields(), false}) << AppError(ServerError{fields(), std::nullopt}) << false;

    AppErrorFields otherCode = fields();
    otherCode.code = QStringLiteral("OTHER");
    QTest::newRow("code counts") << AppError(UnknownError{fields()}) << AppError(UnknownError{otherCode})
                                 << false;
    AppErrorFields otherMessage = fields();
    otherMessage.message = QStringLiteral("other");
    QTest::newRow("message counts") << AppError(AuthError{fields(), true})
                                    << AppError(AuthError{otherMessage, true}) << false;
    // Two errors one millisecond apart already compare unequal.
    AppErrorFields later = fields();
    later.timestamp = time.addMSecs(1);
    QTest::newRow("timestamp counts")
        << AppError(UnknownError{fields()}) << AppError(UnknownError{later}) << false;
}

// Checks both operand orders and operator!= so that neither direction nor the negated operator can
// disagree with the table.
void TestErrorHandler::equality() {
    QFETCH(AppError, left);
    QFETCH(AppError, right);
    QFETCH(bool, equal);

    QCOMPARE(left == right, equal);
    QCOMPARE(right == left, equal);
    QCOMPARE(left != right, !equal);
}

// Runs without a GUI application. The moc include below supplies the meta-object code that the
// Q_OBJECT class declared in this file needs.
QTEST_GUILESS_MAIN(TestErrorHandler)

#include "test_error_handler.moc"
