#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// The writers of widgets, tags and options leave out every null field.
template <class T>
void putIfSet(nlohmann::ordered_json& json, const char* key, const std::optional<T>& value) {
    if (value)
        json[key] = *value;
}

inline void putIfSet(nlohmann::ordered_json& json, const char* key, const std::optional<QString>& value) {
    if (value)
        json[key] = value->toStdString();
}
