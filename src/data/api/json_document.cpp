#include "data/api/json_document.h"

#include "core/errors/exceptions.h"

#include <algorithm>
#include <vector>

namespace {

// simdjson sizes a document for the worst case of its text (about fifteen bytes per byte of JSON), so a
// fresh document per answer costs more in new pages than the parse itself. Released documents are kept
// for the next answers, as a parser keeps its own; only a few, and only up to a bound, so that one huge
// answer does not stay in memory for good.
constexpr std::size_t maximumSpareDocuments = 2;
constexpr std::size_t maximumSpareCapacity = std::size_t(64) << 20;

std::vector<std::unique_ptr<simdjson::dom::document>>& spareDocuments() {
    static std::vector<std::unique_ptr<simdjson::dom::document>> spares;
    return spares;
}

std::unique_ptr<simdjson::dom::document> takeDocument(std::size_t length) {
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
    std::vector<std::unique_ptr<simdjson::dom::document>>& spares = spareDocuments();
    if (document->capacity() <= maximumSpareCapacity && spares.size() < maximumSpareDocuments)
        spares.push_back(std::move(document));
}

} // namespace

JsonDocument::JsonDocument(std::unique_ptr<simdjson::dom::document> document)
    : _document(std::move(document)) {}

JsonDocument::~JsonDocument() {
    giveBack(std::move(_document));
}

std::shared_ptr<const JsonDocument> JsonDocument::parse(const QByteArray& text) {
    // Everything runs on one thread, so one parser keeps its index buffers between answers, and the
    // spare documents need no lock.
    static simdjson::dom::parser parser;
    std::shared_ptr<JsonDocument> document(new JsonDocument(takeDocument(std::size_t(text.size()))));
    auto root = parser.parse_into_document(
        *document->_document, reinterpret_cast<const uint8_t*>(text.constData()), size_t(text.size()));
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
