#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <simdjson.h>

// An answer parsed once with simdjson into a document that owns its memory. Shared, so that its
// elements stay valid while anyone reads them.
class JsonDocument {
public:
    // Throws FormatException when the text is not JSON.
    static std::shared_ptr<const JsonDocument> parse(const QByteArray& text);
    // The text kept as it came, parsed whole only once root() is asked for: a reader that takes its
    // array one element at a time (forEachElement) never has a document of the whole text.
    static std::shared_ptr<const JsonDocument> unparsed(QByteArray text);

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

    // False when the text is not JSON; an unparsed document is parsed whole to tell.
    bool isJson() const;
    // Throws FormatException when the text is not JSON.
    simdjson::dom::element root() const;
    // The JSON text of the whole document, minified; the text as it came when it is not JSON.
    QString text() const;

    // For an unparsed document whose text is an array of objects or arrays: each(element) for each
    // element in turn, parsed alone into a small document that the next one reuses, so the element is
    // valid only during the call. False, having stopped, when the text is not such an array, an element
    // does not parse, each() throws, or the document was parsed from the start; the caller then reads
    // root(), which gives any failure its usual text.
    bool forEachElement(const std::function<void(simdjson::dom::element)>& each) const;

    // The length in bytes of the text it was parsed from: how large the answer was, which decides where
    // it is read (AnswerReading).
    qsizetype textSize() const { return _textSize; }

private:
    JsonDocument(std::unique_ptr<simdjson::dom::document> document, qsizetype textSize);
    explicit JsonDocument(QByteArray text);
    void _parseOnce() const;

    // Set at once by parse(), else on the first need, under _parsing.
    mutable std::unique_ptr<simdjson::dom::document> _document;
    mutable std::optional<QString> _parseFailure;
    mutable std::once_flag _parsing;
    // An unparsed document's text, kept as long as the document.
    const QByteArray _text;
    qsizetype _textSize = 0;
};

using JsonDocumentPointer = std::shared_ptr<const JsonDocument>;
