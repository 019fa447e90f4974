#pragma once

#include "core/errors/http_client_failure.h"
#include "data/api/http_answer.h"

#include <optional>

// What a failure carries besides its kind: the fixed 401 text, the answer body's text, or the text of
// the underlying failure (marked when that was a failed socket).
struct HttpFailurePayload {
    QString text;
    bool isSocketException = false;
};

// A failed call of the REST client. Its text form is one line naming the kind (with the message when
// there is one) and, when a payload is present, a second line "Error: " and the payload.
class HttpFailure : public HttpClientFailure {
public:
    HttpFailure(HttpFailureKind kind, QByteArray method, QString path, std::optional<HttpAnswer> answer,
                std::optional<HttpFailurePayload> payload, std::optional<QString> message);

    HttpFailureKind kind() const override { return _kind; }
    const QByteArray& method() const { return _method; }
    const QString& path() const { return _path; } // relative path, never the query (it may carry the token)
    const std::optional<HttpAnswer>& answer() const { return _answer; }
    const std::optional<HttpFailurePayload>& payload() const { return _payload; }
    const std::optional<QString>& failureMessage() const override { return _failureMessage; }
    std::optional<int> statusCode() const override;
    std::optional<QString> answerBodyText() const override;
    bool hasSocketPayload() const override { return _payload && _payload->isSocketException; }

    QString textForm() const override;
    static QString kindName(HttpFailureKind kind);

private:
    HttpFailureKind _kind;
    QByteArray _method;
    QString _path;
    std::optional<HttpAnswer> _answer;
    std::optional<HttpFailurePayload> _payload;
    std::optional<QString> _failureMessage;
};
