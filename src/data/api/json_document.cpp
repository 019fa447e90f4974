#include "data/api/json_document.h"

#include "core/errors/exceptions.h"
#include "data/api/json_array_elements.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// simdjson sizes a document for the worst case of its text (about fifteen bytes per byte of JSON), so a
// fresh document per answer costs more in new pages than the parse itself. Released documents are kept
// for the next answers, as a parser keeps its own: two small ones for good, and two large ones only until
// the reads have rested (releaseLargeSpares), so that the answers of one load and a reload soon after
// reuse their pages, while a client at rest does not hold tens of MB resident for a 20 MB answer.
constexpr std::size_t maximumSpares = 2;
constexpr std::size_t maximumSmallCapacity = std::size_t(1) << 20;

bool isLarge(std::size_t capacity) {
    return capacity > maximumSmallCapacity;
}

// Kept documents or parsers of one size class; Kept has capacity().
template <class Kept> class Spares {
public:
    // A small answer takes the smallest spare that fits, else the largest, which then grows once. A large
    // one takes only a spare of at most twice its size: a larger one would keep all the pages touched
    // by its last answer resident for a smaller one, so then every spare goes to unsuited instead, to be
    // freed by the caller outside the lock.
    std::unique_ptr<Kept> take(std::size_t length, bool large, std::vector<std::unique_ptr<Kept>>& unsuited) {
        const auto suits = [length, large](const std::unique_ptr<Kept>& spare) {
            return spare->capacity() >= length && (!large || spare->capacity() / 2 <= length);
        };
        const auto smaller = [](const auto& left, const auto& right) {
            return left->capacity() < right->capacity();
        };
        auto chosen = _kept.end();
        for (auto spare = _kept.begin(); spare != _kept.end(); ++spare) {
            if (suits(*spare) && (chosen == _kept.end() || smaller(*spare, *chosen)))
                chosen = spare;
        }
        if (chosen == _kept.end() && !large)
            chosen = std::max_element(_kept.begin(), _kept.end(), smaller);
        if (chosen == _kept.end()) {
            unsuited = std::exchange(_kept, {});
            return nullptr;
        }
        std::unique_ptr<Kept> taken = std::move(*chosen);
        _kept.erase(chosen);
        return taken;
    }

    // False when full: the caller frees it.
    bool keep(std::unique_ptr<Kept>& spare) {
        if (_kept.size() >= maximumSpares)
            return false;
        _kept.push_back(std::move(spare));
        return true;
    }

    std::size_t capacity() const {
        std::size_t total = 0;
        for (const auto& spare : _kept)
            total += spare->capacity();
        return total;
    }

    // Every spare, to be freed outside the lock.
    std::vector<std::unique_ptr<Kept>> takeAll() { return std::exchange(_kept, {}); }

private:
    std::vector<std::unique_ptr<Kept>> _kept;
};

// Answers are parsed on the user-interface thread and, when large, on the thread pool: the spares are
// shared under one lock, held only to take or give one back. A small answer never takes a large
// document, which it would keep resident for as long as it is held. Only small parsers are kept: a large
// one would stay resident beside the records read from its document.
struct AllSpares {
    std::mutex lock;
    Spares<simdjson::dom::document> smallDocuments;
    Spares<simdjson::dom::document> largeDocuments;
    Spares<simdjson::dom::parser> smallParsers;

    Spares<simdjson::dom::document>& documents(std::size_t capacity) {
        return isLarge(capacity) ? largeDocuments : smallDocuments;
    }
};

AllSpares& spares() {
    static AllSpares all;
    return all;
}

std::unique_ptr<simdjson::dom::document> takeDocument(std::size_t length) {
    AllSpares& all = spares();
    std::unique_ptr<simdjson::dom::document> taken;
    std::vector<std::unique_ptr<simdjson::dom::document>> unsuited;
    {
        const std::lock_guard guard(all.lock);
        taken = all.documents(length).take(length, isLarge(length), unsuited);
    }
    return taken ? std::move(taken) : std::make_unique<simdjson::dom::document>();
}

void giveBack(std::unique_ptr<simdjson::dom::document> document) {
    AllSpares& all = spares();
    const std::lock_guard guard(all.lock);
    // When full, freed on leaving.
    (void)all.documents(document->capacity()).keep(document);
}

// A fresh parser for a large answer, else a kept one.
std::unique_ptr<simdjson::dom::parser> takeParser(std::size_t length) {
    if (!isLarge(length)) {
        AllSpares& all = spares();
        std::vector<std::unique_ptr<simdjson::dom::parser>> unsuited;
        const std::lock_guard guard(all.lock);
        if (std::unique_ptr<simdjson::dom::parser> kept = all.smallParsers.take(length, false, unsuited))
            return kept;
    }
    return std::make_unique<simdjson::dom::parser>();
}

void giveBack(std::unique_ptr<simdjson::dom::parser> parser) {
    if (isLarge(parser->capacity()))
        return;
    AllSpares& all = spares();
    const std::lock_guard guard(all.lock);
    (void)all.smallParsers.keep(parser);
}

// A fresh parser of a large answer writes its index of the text's structure (four bytes per byte of
// text) into new pages, one fault per 4 KiB; in huge pages it takes a few hundred times fewer. Only from
// the size that the C allocator always maps on its own, so that no block on its heap is affected.
constexpr std::size_t hugePageIndexBytes = std::size_t(32) << 20;

void allocateInHugePages(simdjson::dom::parser& parser, std::size_t length) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (length * sizeof(uint32_t) < hugePageIndexBytes || parser.capacity() >= length ||
        parser.allocate(length) != simdjson::SUCCESS)
        return;
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto start = std::uintptr_t(parser.implementation->structural_indexes.get());
    // Within the block: simdjson allocates at least one index for each byte of the text.
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + length * sizeof(uint32_t)) / page * page;
    if (end > first)
        (void)madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)parser;
    (void)length;
#endif
}

// Throws FormatException when the text is not JSON.
std::unique_ptr<simdjson::dom::document> parsedDocument(const QByteArray& text) {
    const auto length = std::size_t(text.size());
    std::unique_ptr<simdjson::dom::document> document = takeDocument(length);
    std::unique_ptr<simdjson::dom::parser> parser = takeParser(length);
    allocateInHugePages(*parser, length);
    // simdjson reads in blocks past the end: with that slack allocated the text is parsed in place,
    // else it is copied first, which for a 20 MB answer costs another 20 MB of new pages.
    const bool copyFirst = text.capacity() - text.size() < JsonDocument::parsingSlack;
    auto root = parser->parse_into_document(*document, reinterpret_cast<const uint8_t*>(text.constData()),
                                            length, copyFirst);
    giveBack(std::move(parser));
    if (root.error() != simdjson::SUCCESS) {
        giveBack(std::move(document));
        throw FormatException(QString::fromUtf8(simdjson::error_message(root.error())));
    }
    return document;
}

} // namespace

JsonDocument::JsonDocument(std::unique_ptr<simdjson::dom::document> document, qsizetype textSize)
    : _document(std::move(document)), _textSize(textSize) {
    std::call_once(_parsing, [] {});
}

JsonDocument::JsonDocument(QByteArray text) : _text(std::move(text)), _textSize(_text.size()) {}

JsonDocument::~JsonDocument() {
    if (_document)
        giveBack(std::move(_document));
}

std::shared_ptr<const JsonDocument> JsonDocument::parse(const QByteArray& text) {
    return std::shared_ptr<const JsonDocument>(new JsonDocument(parsedDocument(text), text.size()));
}

std::shared_ptr<const JsonDocument> JsonDocument::unparsed(QByteArray text) {
    return std::shared_ptr<const JsonDocument>(new JsonDocument(std::move(text)));
}

void JsonDocument::_parseOnce() const {
    std::call_once(_parsing, [this] {
        try {
            _document = parsedDocument(_text);
        } catch (const FormatException& failure) {
            _parseFailure = failure.message();
        }
    });
}

bool JsonDocument::isJson() const {
    _parseOnce();
    return _document != nullptr;
}

bool JsonDocument::forEachElement(const std::function<void(simdjson::dom::element)>& each) const {
    if (_text.isEmpty())
        return false;
    // One level less than a whole document may have, since each element lies one level down in it.
    constexpr std::size_t elementDepth = simdjson::DEFAULT_MAX_DEPTH - 1;
    constexpr std::size_t firstCapacity = std::size_t(64) << 10;
    simdjson::dom::parser parser;
    if (parser.allocate(firstCapacity, elementDepth) != simdjson::SUCCESS)
        return false;
    const char* const text = _text.constData();
    const auto readable = std::size_t(_text.capacity());
    return findArrayElements(text, std::size_t(_text.size()), [&](std::size_t begin, std::size_t end) {
        // In place when the bytes simdjson reads past the element are the text's own.
        const bool copyFirst = readable - end < parsingSlack;
        const simdjson::simdjson_result<simdjson::dom::element> element =
            parser.parse(text + begin, end - begin, copyFirst);
        if (element.error() != simdjson::SUCCESS)
            return false;
        try {
            each(element.value_unsafe());
        } catch (...) {
            return false;
        }
        return true;
    });
}

void JsonDocument::releaseLargeSpares() {
    AllSpares& all = spares();
    std::vector<std::unique_ptr<simdjson::dom::document>> released;
    const std::lock_guard guard(all.lock);
    released = all.largeDocuments.takeAll();
    // Freed after the lock, on leaving (declared first).
}

std::size_t JsonDocument::largeSpareCapacity() {
    AllSpares& all = spares();
    const std::lock_guard guard(all.lock);
    return all.largeDocuments.capacity();
}

simdjson::dom::element JsonDocument::root() const {
    _parseOnce();
    if (!_document)
        throw FormatException(*_parseFailure);
    return _document->root();
}

QString JsonDocument::text() const {
    if (!isJson())
        return QString::fromUtf8(_text);
    return QString::fromStdString(simdjson::minify(root()));
}
