#pragma once

#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

// The contacts to link to one definition. The link request sends its own body ("contactIds").
struct AlertContactLinkUpdateModel {
    std::optional<qint64> alertId;
    std::vector<qint64> contacts;

    // {"alertId", "contacts"}.
    nlohmann::ordered_json toJson() const;
};
