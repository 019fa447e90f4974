#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <memory>
#include <simdjson.h>

// An answer parsed once with simdjson into a document that owns its memory. Shared, so that its
// elements stay valid while anyone reads them.
class JsonDocument {
public:
    // Throws FormatException when the text is not JSON.
    static std::shared_ptr<const JsonDocument> parse(const QByteArray& text);

    // Bytes a text needs allocated beyond its end to be parsed where it lies; a text without them is
    // first copied whole. Whoever receives a large answer reserves them.
    static constexpr qsizetype parsingSlack = simdjson::SIMDJSON_PADDING;

    // Frees the documents kept from large answers (IdleMemoryRelease, once the reads have rested); the
    // small ones stay.
    static void releaseLargeSpares();
    // What those kept from large answers are sized for, in bytes of JSON text.
    static std::size_t largeSpareCapacity();

    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    simdjson::dom::element root() const;
    // The JSON text of the whole document, minified.
    QString text() const;
    // The length in bytes of the text it was parsed from: how large the answer was, which decides where
    // it is read (AnswerReading).
    qsizetype textSize() const { return _textSize; }

private:
    JsonDocument(std::unique_ptr<simdjson::dom::document> document, qsizetype textSize);
    std::unique_ptr<simdjson::dom::document> _document;
    qsizetype _textSize = 0;
};

using JsonDocumentPointer = std::shared_ptr<const JsonDocument>;
