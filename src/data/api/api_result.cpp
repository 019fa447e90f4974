#include "data/api/api_result.h"

JsonDocumentPointer ApiResponse::json() const {
    const auto* document = std::get_if<JsonDocumentPointer>(&data);
    return document ? *document : nullptr;
}

std::optional<qint64> ApiResponse::createdId() const {
    const JsonDocumentPointer document = json();
    if (!document)
        return std::nullopt;
    const simdjson::dom::element root = document->root();
    if (!root.is_int64())
        return std::nullopt;
    const qint64 id = root.get_int64().value_unsafe();
    return id > 0 ? std::optional(id) : std::nullopt;
}
