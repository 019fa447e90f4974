#pragma once

#include "core/errors/exceptions.h"

#include <QString>
#include <optional>

// How a call through the REST client failed.
enum class HttpFailureKind {
    ConnectionTimeout,
    SendTimeout,
    ReceiveTimeout,
    BadCertificate,
    BadResponse, // an answer arrived with a status outside 200-299
    Cancelled,
    ConnectionError,
    Unknown,
};

// What the error mapping reads of a failed REST call. The REST client's own failure implements it, so
// the mapping needs nothing of the client.
class HttpClientFailure : public TextFormException {
public:
    using TextFormException::TextFormException;

    virtual HttpFailureKind kind() const = 0;
    // The status of the answer, when one arrived.
    virtual std::optional<int> statusCode() const = 0;
    // The text form of the answer's decoded body, when it has one.
    virtual std::optional<QString> answerBodyText() const = 0;
    // The underlying failure was a failed socket.
    virtual bool hasSocketPayload() const = 0;
    virtual const std::optional<QString>& failureMessage() const = 0;
};
