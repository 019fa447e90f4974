/*
 * Sets and reads request headers by name, ignoring letter case.
 */
#include "data/api/http_request.h"

void HttpRequest::setHeader(const QByteArray& name, const QByteArray& value) {
    // Every case-insensitive match goes first, so "authorization" and "Authorization" never both
    // remain, and the new header is appended last.
    headers.removeIf([&name](const auto& header) {
        return QByteArrayView(header.first).compare(name, Qt::CaseInsensitive) == 0;
    });
    headers.emplaceBack(name, value);
}

std::optional<QByteArray> HttpRequest::header(QByteArrayView name) const {
    for (const auto& [headerName, value] : headers) {
        if (QByteArrayView(headerName).compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}
