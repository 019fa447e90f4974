/*
 * Maps any caught failure into an AppError that a view can show. fromException rethrows the
 * exception_ptr in _mapFailure, and the first catch clause that matches picks the kind. HTTP
 * client failures go on to _handleDioError, which sorts them by failure kind; bad responses then
 * go to _handleHttpStatusError, which sorts them by status code. The technical message comes from
 * the failure or from fixed text, and the user message comes from UserMessages. Every record made
 * for one call carries the single timestamp taken before mapping.
 */
#include "core/errors/error_handler.h"

#include "core/errors/exceptions.h"
#include "core/errors/failure_text.h"
#include "core/errors/http_client_failure.h"

#include <QDebug>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(logErrors, "brenvox.errors")
} // namespace

namespace {

// Aggregate order matters: the base fields go in as code, message, userMessage, timestamp,
// followed by the connection flag and then the timeout flag.
NetworkError networkError(QString code, QString message, bool isConnectionError, bool isTimeout,
                          const QString& userMessage, const QDateTime& time) {
    return NetworkError{
        {std::move(code), std::move(message), userMessage, time}, isConnectionError, isTimeout};
}

// Every unknown failure shows the same generic user message; only the code and the message tell
// them apart.
UnknownError unknownError(QString code, QString message, const QDateTime& time) {
    return UnknownError{{std::move(code), std::move(message), UserMessages::somethingWentWrong, time}};
}

} // namespace

AppError ErrorHandler::fromException(const std::exception_ptr& failure) noexcept {
    // Taken before mapping starts, so the fallback record also carries the moment handling began.
    const QDateTime time = QDateTime::currentDateTime();
    try {
        return _mapFailure(failure, time);
    } catch (...) {
        // The mapping itself failed (out of memory, a body that cannot be read): still give the view
        // something to show.
        qCWarning(logErrors).noquote()
            << "ErrorHandler: could not map a failure:" << currentFailureTextForm();
        return unknownError(QStringLiteral("UNKNOWN_ERROR"), QStringLiteral("Unknown failure"), time);
    }
}

AppError ErrorHandler::fromCurrentException() noexcept {
    // Only meaningful inside a catch block; elsewhere current_exception is null and the result is
    // the UNKNOWN_ERROR record.
    return fromException(std::current_exception());
}

AppError ErrorHandler::_mapFailure(const std::exception_ptr& failure, const QDateTime& time) {
    // A null pointer has nothing to rethrow, so it maps straight to the generic record.
    if (!failure)
        return unknownError(QStringLiteral("UNKNOWN_ERROR"), QStringLiteral("Unknown failure"), time);
    // The order of the handlers is the order of the checks: the first match wins.
    try {
        std::rethrow_exception(failure);
    } catch (const HttpClientFailure& error) {
        // An HTTP client failure gets the detailed mapping by kind and by status.
        return _handleDioError(error, time);
    } catch (const SocketException& error) {
        return networkError(QStringLiteral("NETWORK_SOCKET_ERROR"), error.message(), true, false,
                            UserMessages::unableToConnect, time);
    } catch (const TimeoutException&) {
        // The message is fixed text; nothing is read from the exception.
        return networkError(QStringLiteral("NETWORK_TIMEOUT"), QStringLiteral("Future not completed"), false,
                            true, UserMessages::tookTooLong, time);
    } catch (const HttpException& error) {
        // This exception gives no status code here, so statusCode stays empty.
        return ServerError{
            {QStringLiteral("HTTP_EXCEPTION"), error.message(), UserMessages::serverIssues, time},
            std::nullopt};
    } catch (const FormatException& error) {
        return ValidationError{
            {QStringLiteral("FORMAT_EXCEPTION"), error.message(), UserMessages::invalidData, time}};
    } catch (...) {
        // Any other type, including one not derived from std::exception, keeps the failure's text
        // form as its technical message.
        return unknownError(QStringLiteral("UNKNOWN_ERROR"), failureTextForm(failure), time);
    }
}

AppError ErrorHandler::_handleDioError(const HttpClientFailure& failure, const QDateTime& time) {
    switch (failure.kind()) {
    // Connection, send and receive timeouts share one code and set only isTimeout.
    case HttpFailureKind::ConnectionTimeout:
    case HttpFailureKind::SendTimeout:
    case HttpFailureKind::ReceiveTimeout:
        return networkError(QStringLiteral("NETWORK_TIMEOUT"),
                            _messageOr(failure, QStringLiteral("Request timed out")), false, true,
                            UserMessages::tookTooLong, time);
    // A certificate failure sets neither flag: it is neither a connection error nor a timeout.
    case HttpFailureKind::BadCertificate:
        return networkError(QStringLiteral("BAD_CERTIFICATE"),
                            _messageOr(failure, QStringLiteral("Certificate error")), false, false,
                            UserMessages::couldNotConnectToServer, time);
    case HttpFailureKind::BadResponse:
        // A bad response always carries its answer; 0 only keeps a malformed failure mappable.
        return _handleHttpStatusError(failure.statusCode().value_or(0), failure, time);
    case HttpFailureKind::Cancelled:
        // Cancellation uses fixed text; the failure's own message is not read.
        return unknownError(QStringLiteral("REQUEST_CANCELLED"), QStringLiteral("Request was cancelled"),
                            time);
    case HttpFailureKind::ConnectionError:
        return networkError(QStringLiteral("NETWORK_CONNECTION_ERROR"),
                            _messageOr(failure, QStringLiteral("Connection failed")), true, false,
                            UserMessages::unableToConnect, time);
    case HttpFailureKind::Unknown:
        // Unknown leaves the switch for the checks below, as does any kind value the switch does
        // not list.
        break;
    }
    // An otherwise unknown failure that carries a socket payload is treated as a connection
    // failure.
    if (failure.hasSocketPayload())
        return networkError(QStringLiteral("NETWORK_SOCKET_ERROR"),
                            _messageOr(failure, QStringLiteral("Network error")), true, false,
                            UserMessages::unableToConnect, time);
    // The code DIO_UNKNOWN_ERROR keeps these apart from the plain UNKNOWN_ERROR used for failures
    // that are not HTTP.
    return unknownError(QStringLiteral("DIO_UNKNOWN_ERROR"),
                        _messageOr(failure, QStringLiteral("Unknown network error")), time);
}

AppError ErrorHandler::_handleHttpStatusError(int status, const HttpClientFailure& failure,
                                              const QDateTime& time) {
    // Only seven statuses get a kind of their own; 400, 500 and unlisted statuses take the answer
    // body as their message, and the others take fixed text.
    switch (status) {
    case 400:
        return ValidationError{
            {QStringLiteral("VALIDATION_ERROR"), _bodyText(failure), UserMessages::invalidData, time}};
    case 401:
        // 401 sets requiresLogin, which equality ignores, so 401 and 403 records differ by their
        // codes.
        return AuthError{{QStringLiteral("AUTH_UNAUTHORIZED"),
                          QStringLiteral("Unauthorized - Token may be expired"), UserMessages::sessionExpired,
                          time},
                         true};
    case 403:
        return AuthError{{QStringLiteral("AUTH_FORBIDDEN"), QStringLiteral("Access forbidden"),
                          UserMessages::noPermission, time},
                         false};
    case 404:
        return ServerError{
            {QStringLiteral("NOT_FOUND"), QStringLiteral("Resource not found"), UserMessages::notFound, time},
            404};
    case 500:
        return ServerError{
            {QStringLiteral("INTERNAL_SERVER_ERROR"), _bodyText(failure), UserMessages::serverIssues, time},
            500};
    case 502:
        return ServerError{
            {QStringLiteral("BAD_GATEWAY"), QStringLiteral("Bad gateway"), UserMessages::serverIssues, time},
            502};
    case 503:
        return ServerError{{QStringLiteral("SERVICE_UNAVAILABLE"), QStringLiteral("Service unavailable"),
                            UserMessages::temporarilyUnavailable, time},
                           503};
    default:
        // Example: status 418 gives an UnknownError with code HTTP_ERROR_418 and the generic user
        // message.
        return unknownError(QStringLiteral("HTTP_ERROR_%1").arg(status), _bodyText(failure), time);
    }
}

QString ErrorHandler::_messageOr(const HttpClientFailure& failure, const QString& fallback) {
    const std::optional<QString>& message = failure.failureMessage();
    // An empty message counts as absent, so the fallback shows instead of a blank.
    return message && !message->isEmpty() ? *message : fallback;
}

QString ErrorHandler::_bodyText(const HttpClientFailure& failure) {
    // The answer body comes first, then the failure message, then an empty string; unlike
    // _messageOr, an empty body is returned as it is.
    if (std::optional<QString> body = failure.answerBodyText())
        return *body;
    return failure.failureMessage().value_or(QString());
}
