#pragma once

#include "data/api/http_answer.h"

#include <QString>

// What a write reports: "" on success, else why it failed; data is the decoded answer where the
// operation needs it (a new record id, a list of command ids).
struct ApiResponse {
    QString message;
    DecodedBody data;

    JsonDocumentPointer json() const;
};

// The outcome of a call that never throws.
struct ApiResult {
    bool success = false;
    ApiResponse response;
};
