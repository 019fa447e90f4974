#include "data/api/json_document.h"

#include "core/errors/exceptions.h"

std::shared_ptr<const JsonDocument> JsonDocument::parse(const QByteArray& text) {
    // Everything runs on one thread, so one parser keeps its index buffers between answers; each
    // document owns its own tape and strings.
    static simdjson::dom::parser parser;
    std::shared_ptr<JsonDocument> document(new JsonDocument());
    auto root = parser.parse_into_document(
        document->_document, reinterpret_cast<const uint8_t*>(text.constData()), size_t(text.size()));
    if (root.error() != simdjson::SUCCESS)
        throw FormatException(QString::fromUtf8(simdjson::error_message(root.error())));
    return document;
}

simdjson::dom::element JsonDocument::root() const {
    return _document.root();
}

QString JsonDocument::text() const {
    return QString::fromStdString(simdjson::minify(root()));
}
