#include "data/api/json_array_elements.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t blockBytes = 64;

// One bit per byte of a 64-byte block.
struct BlockMasks {
    std::uint64_t quote = 0;
    std::uint64_t backslash = 0;
    std::uint64_t open = 0;  // '{' or '['
    std::uint64_t close = 0; // '}' or ']'
};

// '{' and '[' differ only in the 0x20 bit, as do '}' and ']'; no other byte sets to either with it.
BlockMasks masksOf(const unsigned char* block) {
    BlockMasks masks;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i open = _mm_set1_epi8('{');
    const __m128i close = _mm_set1_epi8('}');
    const __m128i caseBit = _mm_set1_epi8(0x20);
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
        const __m128i folded = _mm_or_si128(bytes, caseBit);
        const auto bits = [part](__m128i equal) {
            return std::uint64_t(std::uint16_t(_mm_movemask_epi8(equal))) << (16 * part);
        };
        masks.quote |= bits(_mm_cmpeq_epi8(bytes, quote));
        masks.backslash |= bits(_mm_cmpeq_epi8(bytes, backslash));
        masks.open |= bits(_mm_cmpeq_epi8(folded, open));
        masks.close |= bits(_mm_cmpeq_epi8(folded, close));
    }
#else
    for (std::size_t at = 0; at < blockBytes; ++at) {
        const std::uint64_t bit = std::uint64_t(1) << at;
        const unsigned char byte = block[at];
        masks.quote |= byte == '"' ? bit : 0;
        masks.backslash |= byte == '\\' ? bit : 0;
        masks.open |= (byte | 0x20) == '{' ? bit : 0;
        masks.close |= (byte | 0x20) == '}' ? bit : 0;
    }
#endif
    return masks;
}

// Each bit the parity of the bits at and below it: set from an opening quote up to its closing one.
std::uint64_t prefixXor(std::uint64_t bits) {
    for (int shift = 1; shift < 64; shift *= 2)
        bits ^= bits << shift;
    return bits;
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
                       const std::function<bool(std::size_t begin, std::size_t end)>& found) {
    bool escapeCarried = false;     // the next block's first byte follows an escaping backslash
    std::uint64_t inStringCarried = 0; // all ones when the next block starts inside a string
    std::size_t depth = 0;
    std::size_t gapBegin = 0;    // where the text since the array's start or the last element begins
    std::size_t elementBegin = 0;
    std::size_t elements = 0;
    std::size_t arrayEnd = 0; // past the array's closing bracket, once closed

    unsigned char tail[blockBytes];
    for (std::size_t blockStart = 0; blockStart < length && arrayEnd == 0; blockStart += blockBytes) {
        const unsigned char* block = reinterpret_cast<const unsigned char*>(text) + blockStart;
        if (length - blockStart < blockBytes) {
            std::memset(tail, ' ', blockBytes);
            std::memcpy(tail, block, length - blockStart);
            block = tail;
        }
        const BlockMasks masks = masksOf(block);

        // Escapes are rare: each backslash not itself escaped escapes the byte after it.
        std::uint64_t escaped = escapeCarried ? 1 : 0;
        escapeCarried = false;
        for (std::uint64_t backslashes = masks.backslash; backslashes != 0; backslashes &= backslashes - 1) {
            const int at = std::countr_zero(backslashes);
            if ((escaped >> at) & 1)
                continue;
            if (at == 63)
                escapeCarried = true;
            else
                escaped |= std::uint64_t(1) << (at + 1);
        }
        const std::uint64_t inString = prefixXor(masks.quote & ~escaped) ^ inStringCarried;
        inStringCarried = std::uint64_t(std::int64_t(inString) >> 63);

        const std::uint64_t opens = masks.open & ~inString;
        for (std::uint64_t brackets = (masks.open | masks.close) & ~inString; brackets != 0;
             brackets &= brackets - 1) {
            const int bit = std::countr_zero(brackets);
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
    return arrayEnd != 0 && isSeparator(text, arrayEnd, length, false);
}
