#pragma once

#include <QtGlobal>
#include <cstddef>
#include <cstring>
#include <string_view>

// Keys and the texts the answers repeat are a few bytes long: for them a call to memcmp, or a loop byte by
// byte, costs more than the comparison itself. Both read only within the bytes given, in overlapping
// words.
namespace short_bytes {

template <class Word> inline Word wordAt(const char* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

inline bool same(const char* left, const char* right, std::size_t size) {
    if (size >= 8) {
        for (std::size_t at = 0; at + 8 < size; at += 8) {
            if (wordAt<quint64>(left + at) != wordAt<quint64>(right + at))
                return false;
        }
        return wordAt<quint64>(left + size - 8) == wordAt<quint64>(right + size - 8);
    }
    if (size >= 4)
        return wordAt<quint32>(left) == wordAt<quint32>(right) &&
               wordAt<quint32>(left + size - 4) == wordAt<quint32>(right + size - 4);
    if (size >= 2)
        return wordAt<quint16>(left) == wordAt<quint16>(right) &&
               wordAt<quint16>(left + size - 2) == wordAt<quint16>(right + size - 2);
    return size == 0 || *left == *right;
}

// A text of at most sixteen bytes as two words that, with its length, tell it apart from every other.
struct Packed {
    quint64 head = 0;
    quint64 tail = 0;
};

inline Packed pack(std::string_view text) {
    const char* bytes = text.data();
    const std::size_t size = text.size();
    if (size >= 8)
        return {wordAt<quint64>(bytes), wordAt<quint64>(bytes + size - 8)};
    if (size >= 4)
        return {wordAt<quint32>(bytes) | quint64(wordAt<quint32>(bytes + size - 4)) << 32, 0};
    if (size >= 1) {
        const auto byte = [bytes](std::size_t at) { return quint64(static_cast<unsigned char>(bytes[at])); };
        return {byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16, 0};
    }
    return {};
}

} // namespace short_bytes
