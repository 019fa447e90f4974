#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <simdjson.h>

// An answer parsed once with simdjson into a document that owns its memory. Shared, so that its
// elements stay valid while anyone reads them.
class JsonDocument {
public:
    // Throws FormatException when the text is not JSON.
    static std::shared_ptr<const JsonDocument> parse(const QByteArray& text);

    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    simdjson::dom::element root() const;
    // The JSON text of the whole document, minified.
    QString text() const;

private:
    explicit JsonDocument(std::unique_ptr<simdjson::dom::document> document);
    std::unique_ptr<simdjson::dom::document> _document;
};

using JsonDocumentPointer = std::shared_ptr<const JsonDocument>;
