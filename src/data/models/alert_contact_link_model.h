#pragma once

#include "data/models/json_fields.h"

#include <QtGlobal>
#include <optional>

// The link of a definition to a contact. The reader checks and drops "alertId".
struct AlertContactLinkModel {
    std::optional<qint64> id; // 0 for a link made on the client
    std::optional<qint64> contactId;

    // Throws FormatException.
    static AlertContactLinkModel fromJson(JsonValue value);
};
