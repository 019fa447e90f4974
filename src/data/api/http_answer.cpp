/*
 * Reads a decoded answer body as text or JSON, and looks up answer headers by name.
 */
#include "data/api/http_answer.h"

std::optional<QString> decodedBodyText(const DecodedBody& body) {
    if (const auto* document = std::get_if<JsonDocumentPointer>(&body))
        return *document ? std::optional<QString>((*document)->text()) : std::nullopt;
    if (const auto* text = std::get_if<QString>(&body))
        return *text;
    return std::nullopt;
}

std::optional<QByteArray> HttpAnswer::header(QByteArrayView name) const {
    for (const auto& [headerName, value] : headers) {
        // The first case-insensitive match in arrival order wins, and later duplicates are
        // ignored.
        if (QByteArrayView(headerName).compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

JsonDocumentPointer decodedBodyJson(const DecodedBody& body) {
    const auto* document = std::get_if<JsonDocumentPointer>(&body);
    // A document holding unparsed text that is not JSON gives null, as does a null pointer.
    return document && *document && (*document)->isJson() ? *document : nullptr;
}

JsonDocumentPointer HttpAnswer::json() const {
    return decodedBodyJson(body);
}
