#pragma once

#include "data/api/http_answer.h"

#include <QString>
#include <optional>

// What a write reports: "" on success, else why it failed; data is the decoded answer where the
// operation needs it (a new record id, a list of command ids).
struct ApiResponse {
    QString message;
    DecodedBody data;

    JsonDocumentPointer json() const;
    // The id a create call's answer gives: the answer itself as a JSON integer above 0. None for any other
    // answer, so that no record is ever cached with id 0.
    std::optional<qint64> createdId() const;
};

// The outcome of a call that never throws.
struct ApiResult {
    bool success = false;
    ApiResponse response;
    // The call failed without any answer after it may have reached the service (the connection dropped,
    // a time-out): whether the change was made is unknown until the records are read again.
    bool answerLost = false;
};
