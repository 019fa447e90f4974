#pragma once

#include "data/models/json_fields.h"

#include <QtGlobal>
#include <memory>
#include <optional>

// The link of a definition to a contact. The reader checks and drops "alertId".
struct AlertContactLinkModel {
    std::optional<qint64> id; // 0 for a link made on the client
    std::optional<qint64> contactId;

    // Throws FormatException.
    static AlertContactLinkModel fromJson(JsonValue value);
    // A link the client makes after a successful write: id 0 until the next load brings the real one.
    static std::shared_ptr<AlertContactLinkModel> madeOnClient(std::optional<qint64> contactId);
};
