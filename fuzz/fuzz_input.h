#pragma once

#include "core/errors/exceptions.h"
#include "data/api/json_document.h"
#include "data/models/json_fields.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

// What every fuzz target does with an input: parse it as the REST client does, then hand the document to
// each reader. A reader may fail only with FormatException; any other exception escapes to libFuzzer,
// which reports it like a crash.
namespace fuzz {

inline std::optional<JsonDocumentPointer> parse(const uint8_t* data, size_t size) {
    try {
        return JsonDocument::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const FormatException&) {
        return std::nullopt;
    }
}

template <class Read> void attempt(Read read) {
    try {
        read();
    } catch (const FormatException&) {
    }
}

// A record written back must give JSON text.
inline void write(const nlohmann::ordered_json& json) {
    volatile size_t length = json.dump().size();
    (void)length;
}

// The root itself, and each element when it is a list, so that single-record readers meet both forms.
template <class Read> void eachObject(JsonValue root, Read read) {
    attempt([&] { read(root); });
    if (root.is_array()) {
        // A copy of the list: the result object that get_array() returns dies with the statement.
        const JsonArray list = root.get_array().value_unsafe();
        for (JsonValue element : list)
            attempt([&] { read(element); });
    }
}

} // namespace fuzz
