#pragma once

#include "data/models/json_fields.h"

#include <QString>
#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <optional>

// A person who receives alerts.
struct AlertContactModel {
    std::optional<qint64> id; // 0 for a contact built on the client and not yet created
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> cell;
    std::optional<qint64> accountId;
    std::optional<qint64> userId;

    // Throws FormatException.
    static AlertContactModel fromJson(JsonValue value);
    nlohmann::ordered_json toJson() const;
};
