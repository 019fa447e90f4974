#include "data/api/json_array_elements.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define BRENVOX_WIDE_SCAN 1
#include <immintrin.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t blockBytes = 64;
// Blocks whose brackets are found in one pass before they are walked.
constexpr std::size_t blocksPerPass = 64;

// What carries from one block to the next.
struct StringState {
    bool escapeCarried = false;        // the next block's first byte follows an escaping backslash
    std::uint64_t inStringCarried = 0; // all ones when the next block starts inside a string
};

// The brackets of one block that lie outside strings, one bit per byte.
struct Brackets {
    std::uint64_t opens = 0;  // '{' or '['
    std::uint64_t closes = 0; // '}' or ']'
};

// Escapes are rare: each backslash not itself escaped escapes the byte after it.
inline std::uint64_t escapedBytes(std::uint64_t backslashes, StringState& state) {
    std::uint64_t escaped = state.escapeCarried ? 1 : 0;
    state.escapeCarried = false;
    for (; backslashes != 0; backslashes &= backslashes - 1) {
        const int at = std::countr_zero(backslashes);
        if ((escaped >> at) & 1)
            continue;
        if (at == 63)
            state.escapeCarried = true;
        else
            escaped |= std::uint64_t(1) << (at + 1);
    }
    return escaped;
}

// Each bit the parity of the bits at and below it: set from an opening quote up to its closing one.
inline std::uint64_t prefixXor(std::uint64_t bits) {
    for (int shift = 1; shift < 64; shift *= 2)
        bits ^= bits << shift;
    return bits;
}

// The brackets outside strings, given the parity of the unescaped quotes up to each byte.
inline Brackets outsideStrings(std::uint64_t open, std::uint64_t close, std::uint64_t quoteParity,
                               StringState& state) {
    const std::uint64_t inString = quoteParity ^ state.inStringCarried;
    state.inStringCarried = std::uint64_t(std::int64_t(inString) >> 63);
    return {open & ~inString, close & ~inString};
}

// The quotes that are not escaped.
inline std::uint64_t unescaped(std::uint64_t quote, std::uint64_t backslash, StringState& state) {
    return backslash || state.escapeCarried ? quote & ~escapedBytes(backslash, state) : quote;
}

// '{' and '[' differ only in the 0x20 bit, as do '}' and ']'; no other byte sets to either with it.
void findBrackets(const unsigned char* blocks, std::size_t count, StringState& state, Brackets* found) {
    for (std::size_t block = 0; block < count; ++block) {
        const unsigned char* bytes = blocks + block * blockBytes;
        std::uint64_t quote = 0, backslash = 0, open = 0, close = 0;
#if defined(__SSE2__)
        for (int part = 0; part < 4; ++part) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
            const __m128i folded = _mm_or_si128(chunk, _mm_set1_epi8(0x20));
            const auto bits = [part](__m128i equal) {
                return std::uint64_t(std::uint16_t(_mm_movemask_epi8(equal))) << (16 * part);
            };
            quote |= bits(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('"')));
            backslash |= bits(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\\')));
            open |= bits(_mm_cmpeq_epi8(folded, _mm_set1_epi8('{')));
            close |= bits(_mm_cmpeq_epi8(folded, _mm_set1_epi8('}')));
        }
#else
        for (std::size_t at = 0; at < blockBytes; ++at) {
            const std::uint64_t bit = std::uint64_t(1) << at;
            quote |= bytes[at] == '"' ? bit : 0;
            backslash |= bytes[at] == '\\' ? bit : 0;
            open |= (bytes[at] | 0x20) == '{' ? bit : 0;
            close |= (bytes[at] | 0x20) == '}' ? bit : 0;
        }
#endif
        const std::uint64_t quotes = unescaped(quote, backslash, state);
        found[block] = outsideStrings(open, close, prefixXor(quotes), state);
    }
}

#if defined(BRENVOX_WIDE_SCAN)
__attribute__((target("avx2"))) inline std::uint64_t bitsOf(__m256i low, __m256i high) {
    return std::uint64_t(std::uint32_t(_mm256_movemask_epi8(low))) |
           (std::uint64_t(std::uint32_t(_mm256_movemask_epi8(high))) << 32);
}

// The same with 32-byte compares and a carry-less multiply for the parity, where the processor has them.
__attribute__((target("avx2,pclmul"))) void findBracketsWide(const unsigned char* blocks, std::size_t count,
                                                               StringState& state, Brackets* found) {
    const __m256i quoteByte = _mm256_set1_epi8('"');
    const __m256i backslashByte = _mm256_set1_epi8('\\');
    const __m256i openByte = _mm256_set1_epi8('{');
    const __m256i closeByte = _mm256_set1_epi8('}');
    const __m256i caseBit = _mm256_set1_epi8(0x20);
    for (std::size_t block = 0; block < count; ++block) {
        const unsigned char* bytes = blocks + block * blockBytes;
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32));
        const __m256i lowFolded = _mm256_or_si256(low, caseBit);
        const __m256i highFolded = _mm256_or_si256(high, caseBit);
        const std::uint64_t quote = bitsOf(_mm256_cmpeq_epi8(low, quoteByte), _mm256_cmpeq_epi8(high, quoteByte));
        const std::uint64_t backslash =
            bitsOf(_mm256_cmpeq_epi8(low, backslashByte), _mm256_cmpeq_epi8(high, backslashByte));
        const std::uint64_t open =
            bitsOf(_mm256_cmpeq_epi8(lowFolded, openByte), _mm256_cmpeq_epi8(highFolded, openByte));
        const std::uint64_t close =
            bitsOf(_mm256_cmpeq_epi8(lowFolded, closeByte), _mm256_cmpeq_epi8(highFolded, closeByte));
        const std::uint64_t quotes = unescaped(quote, backslash, state);
        const __m128i parity = _mm_clmulepi64_si128(_mm_set_epi64x(0, std::int64_t(quotes)),
                                                    _mm_set1_epi8(char(0xFF)), 0);
        found[block] = outsideStrings(open, close, std::uint64_t(_mm_cvtsi128_si64(parity)), state);
    }
}
#endif

using FindBrackets = void (*)(const unsigned char*, std::size_t, StringState&, Brackets*);

FindBrackets bracketFinder() {
#if defined(BRENVOX_WIDE_SCAN)
    static const FindBrackets chosen = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("pclmul")
                                           ? findBracketsWide
                                           : findBrackets;
    return chosen;
#else
    return findBrackets;
#endif
}

bool isJsonSpace(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r';
}

// Whitespace, with exactly one comma in it when wanted and none otherwise.
bool isSeparator(const char* text, std::size_t begin, std::size_t end, bool comma) {
    int commas = 0;
    for (std::size_t at = begin; at < end; ++at) {
        if (text[at] == ',')
            ++commas;
        else if (!isJsonSpace(text[at]))
            return false;
    }
    return commas == (comma ? 1 : 0);
}

} // namespace

bool findArrayElements(const char* text, std::size_t length,
                       const std::function<bool(std::size_t begin, std::size_t end)>& found, bool narrow) {
    const FindBrackets findBracketsIn = narrow ? findBrackets : bracketFinder();
    StringState state;
    std::size_t depth = 0;
    std::size_t gapBegin = 0; // where the text since the array's start or the last element begins
    std::size_t elementBegin = 0;
    std::size_t elements = 0;
    std::size_t arrayEnd = 0; // past the array's closing bracket, once closed

    Brackets brackets[blocksPerPass];
    unsigned char tail[blockBytes];
    for (std::size_t passStart = 0; passStart < length && arrayEnd == 0;
         passStart += blocksPerPass * blockBytes) {
        const std::size_t whole = std::min(blocksPerPass, (length - passStart) / blockBytes);
        findBracketsIn(reinterpret_cast<const unsigned char*>(text) + passStart, whole, state, brackets);
        std::size_t blocks = whole;
        if (whole < blocksPerPass && passStart + whole * blockBytes < length) {
            // The last bytes, padded with spaces.
            const std::size_t rest = length - passStart - whole * blockBytes;
            std::memset(tail, ' ', blockBytes);
            std::memcpy(tail, text + passStart + whole * blockBytes, rest);
            findBracketsIn(tail, 1, state, brackets + whole);
            ++blocks;
        }
        for (std::size_t block = 0; block < blocks && arrayEnd == 0; ++block) {
            const std::size_t blockStart = passStart + block * blockBytes;
            const std::uint64_t opens = brackets[block].opens;
            for (std::uint64_t each = opens | brackets[block].closes; each != 0; each &= each - 1) {
                const int bit = std::countr_zero(each);
                const std::size_t at = blockStart + std::size_t(bit);
                if ((opens >> bit) & 1) {
                    if (depth == 0) {
                        if (text[at] != '[' || !isSeparator(text, 0, at, false))
                            return false;
                        gapBegin = at + 1;
                    } else if (depth == 1) {
                        if (!isSeparator(text, gapBegin, at, elements > 0))
                            return false;
                        elementBegin = at;
                    }
                    ++depth;
                    continue;
                }
                if (depth == 0)
                    return false;
                --depth;
                if (depth == 1) {
                    ++elements;
                    gapBegin = at + 1;
                    if (!found(elementBegin, at + 1))
                        return false;
                } else if (depth == 0) {
                    if (text[at] != ']' || !isSeparator(text, gapBegin, at, false))
                        return false;
                    arrayEnd = at + 1;
                    break;
                }
            }
        }
    }
    return arrayEnd != 0 && isSeparator(text, arrayEnd, length, false);
}
