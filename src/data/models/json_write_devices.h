#pragma once

#include <QString>
#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <optional>

// Nullable fields as the device and alert writers put them: the value, or JSON null.

inline nlohmann::ordered_json jsonOrNull(const std::optional<QString>& text) {
    return text ? nlohmann::ordered_json(text->toStdString()) : nlohmann::ordered_json(nullptr);
}

template <class T> nlohmann::ordered_json jsonOrNull(const std::optional<T>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

inline nlohmann::ordered_json jsonText(const QString& text) {
    return nlohmann::ordered_json(text.toStdString());
}
