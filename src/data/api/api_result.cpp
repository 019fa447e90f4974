/*
 * Decodes a write's kept answer and takes a create call's new id from it.
 */
#include "data/api/api_result.h"

#include "data/models/json_fields.h"

JsonDocumentPointer ApiResponse::json() const {
    return decodedBodyJson(data);
}

std::optional<qint64> ApiResponse::createdId() const {
    const JsonDocumentPointer document = json();
    if (!document)
        return std::nullopt;
    const std::optional<qint64> id = ifInteger(document->root());
    // An answer of 0 or -3 gives none.
    return id && *id > 0 ? id : std::nullopt;
}
