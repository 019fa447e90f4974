/*
 * Builds the REST client's failure record and renders it as text: a first line with the kind's
 * name and any message, then, when there is a payload, an "Error:" line with it. Status code and
 * body text are read through the optional answer, so a failure without an answer gives neither.
 */
#include "data/api/http_failure.h"

HttpFailure::HttpFailure(HttpFailureKind kind, QByteArray method, QString path,
                         std::optional<HttpAnswer> answer, std::optional<HttpFailurePayload> payload,
                         std::optional<QString> message)
    : HttpClientFailure(QStringLiteral("HttpFailure"), message.value_or(QString())), _kind(kind),
      _method(std::move(method)), _path(std::move(path)), _answer(std::move(answer)),
      _payload(std::move(payload)), _failureMessage(std::move(message)) {}

std::optional<int> HttpFailure::statusCode() const {
    if (!_answer)
        return std::nullopt;
    return _answer->statusCode;
}

std::optional<QString> HttpFailure::answerBodyText() const {
    if (!_answer)
        return std::nullopt;
    return decodedBodyText(_answer->body);
}

QString HttpFailure::textForm() const {
    // For example, ReceiveTimeout with message "x" and payload "y" gives "HTTP request failed
    // [receive timeout]: x", then a new line with "Error: y".
    QString text = QStringLiteral("HTTP request failed [%1]").arg(kindName(_kind));
    if (_failureMessage)
        text += QStringLiteral(": ") + *_failureMessage;
    if (_payload)
        text += QStringLiteral("\nError: ") + _payload->text;
    return text;
}

QString HttpFailure::kindName(HttpFailureKind kind) {
    switch (kind) {
    case HttpFailureKind::ConnectionTimeout:
        return QStringLiteral("connection timeout");
    case HttpFailureKind::SendTimeout:
        return QStringLiteral("send timeout");
    case HttpFailureKind::ReceiveTimeout:
        return QStringLiteral("receive timeout");
    case HttpFailureKind::BadCertificate:
        return QStringLiteral("bad certificate");
    case HttpFailureKind::BadResponse:
        return QStringLiteral("bad response");
    case HttpFailureKind::Cancelled:
        return QStringLiteral("cancelled");
    case HttpFailureKind::ConnectionError:
        return QStringLiteral("connection error");
    case HttpFailureKind::Unknown:
        return QStringLiteral("unknown");
    }
    // Reached only for a value outside the listed kinds, such as one cast from an integer.
    return QStringLiteral("unknown");
}
