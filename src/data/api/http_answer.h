#pragma once

#include "data/api/json_document.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>
#include <variant>

// An answer body as the client decoded it: nothing (empty body), a JSON document, or plain text
// when the body is not JSON.
using DecodedBody = std::variant<std::monostate, JsonDocumentPointer, QString>;

// The text form of a decoded body: the JSON text, the plain text, or none.
std::optional<QString> decodedBodyText(const DecodedBody& body);
// The JSON document of a decoded body, or null when the body is not JSON (an unparsed text that is not).
JsonDocumentPointer decodedBodyJson(const DecodedBody& body);

// An HTTP answer: status, headers in arrival order, decoded body.
struct HttpAnswer {
    int statusCode = 0;
    QList<std::pair<QByteArray, QByteArray>> headers;
    DecodedBody body;
    // Where the answer's head came in among the answers its client's interceptor has seen (from 1);
    // 0 for a client without one.
    quint64 arrival = 0;

    // The first value of a header, compared case-insensitively; none when absent.
    std::optional<QByteArray> header(QByteArrayView name) const;
    // The decoded JSON document, or null when the body is not JSON.
    JsonDocumentPointer json() const;
};
