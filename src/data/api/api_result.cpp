#include "data/api/api_result.h"

JsonDocumentPointer ApiResponse::json() const {
    const auto* document = std::get_if<JsonDocumentPointer>(&data);
    return document ? *document : nullptr;
}
