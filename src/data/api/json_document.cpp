#include "data/api/json_document.h"

#include "core/errors/exceptions.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// simdjson sizes a document for the worst case of its text (about fifteen bytes per byte of JSON), so a
// fresh document per answer costs more in new pages than the parse itself. Released documents are kept
// for the next answers, as a parser keeps its own; only a few, and only small ones: a large answer is
// parsed on the thread pool, where new pages cost the user interface nothing, while a kept document of a
// 20 MB answer would hold about 100 MB resident for good and make each reload's peak higher.
constexpr std::size_t maximumSpareDocuments = 2;
constexpr std::size_t maximumSpareCapacity = std::size_t(1) << 20;

// Answers are parsed on the user-interface thread and, when large, on the thread pool: the spares and
// the parsers are shared under one lock, held only to take or give one back.
std::mutex& sparesLock() {
    static std::mutex lock;
    return lock;
}

std::vector<std::unique_ptr<simdjson::dom::document>>& spareDocuments() {
    static std::vector<std::unique_ptr<simdjson::dom::document>> spares;
    return spares;
}

// A parser keeps its index buffers between answers; one per parse under way, a few kept.
std::vector<std::unique_ptr<simdjson::dom::parser>>& spareParsers() {
    static std::vector<std::unique_ptr<simdjson::dom::parser>> spares;
    return spares;
}

std::unique_ptr<simdjson::dom::parser> takeParser() {
    const std::lock_guard guard(sparesLock());
    std::vector<std::unique_ptr<simdjson::dom::parser>>& spares = spareParsers();
    if (spares.empty())
        return std::make_unique<simdjson::dom::parser>();
    // The largest, so that a large answer does not grow a second parser.
    auto chosen = std::max_element(spares.begin(), spares.end(), [](const auto& left, const auto& right) {
        return left->capacity() < right->capacity();
    });
    std::unique_ptr<simdjson::dom::parser> parser = std::move(*chosen);
    spares.erase(chosen);
    return parser;
}

void giveBack(std::unique_ptr<simdjson::dom::parser> parser) {
    const std::lock_guard guard(sparesLock());
    std::vector<std::unique_ptr<simdjson::dom::parser>>& spares = spareParsers();
    if (parser->capacity() <= maximumSpareCapacity && spares.size() < maximumSpareDocuments)
        spares.push_back(std::move(parser));
}

std::unique_ptr<simdjson::dom::document> takeDocument(std::size_t length) {
    const std::lock_guard guard(sparesLock());
    std::vector<std::unique_ptr<simdjson::dom::document>>& spares = spareDocuments();
    if (spares.empty())
        return std::make_unique<simdjson::dom::document>();
    // The first spare that fits, else the largest, which then grows once.
    auto chosen = std::find_if(spares.begin(), spares.end(),
                               [length](const auto& spare) { return spare->capacity() >= length; });
    if (chosen == spares.end())
        chosen = std::max_element(spares.begin(), spares.end(), [](const auto& left, const auto& right) {
            return left->capacity() < right->capacity();
        });
    std::unique_ptr<simdjson::dom::document> document = std::move(*chosen);
    spares.erase(chosen);
    return document;
}

void giveBack(std::unique_ptr<simdjson::dom::document> document) {
    const std::lock_guard guard(sparesLock());
    std::vector<std::unique_ptr<simdjson::dom::document>>& spares = spareDocuments();
    if (document->capacity() <= maximumSpareCapacity && spares.size() < maximumSpareDocuments)
        spares.push_back(std::move(document));
}

} // namespace

JsonDocument::JsonDocument(std::unique_ptr<simdjson::dom::document> document, qsizetype textSize)
    : _document(std::move(document)), _textSize(textSize) {}

JsonDocument::~JsonDocument() {
    giveBack(std::move(_document));
}

std::shared_ptr<const JsonDocument> JsonDocument::parse(const QByteArray& text) {
    std::shared_ptr<JsonDocument> document(
        new JsonDocument(takeDocument(std::size_t(text.size())), text.size()));
    std::unique_ptr<simdjson::dom::parser> parser = takeParser();
    // simdjson reads in blocks past the end: with that slack allocated the text is parsed in place,
    // else it is copied first, which for a 20 MB answer costs another 20 MB of new pages.
    const bool copyFirst = text.capacity() - text.size() < parsingSlack;
    auto root =
        parser->parse_into_document(*document->_document, reinterpret_cast<const uint8_t*>(text.constData()),
                                    size_t(text.size()), copyFirst);
    giveBack(std::move(parser));
    if (root.error() != simdjson::SUCCESS)
        throw FormatException(QString::fromUtf8(simdjson::error_message(root.error())));
    return document;
}

simdjson::dom::element JsonDocument::root() const {
    return _document->root();
}

QString JsonDocument::text() const {
    return QString::fromStdString(simdjson::minify(root()));
}
