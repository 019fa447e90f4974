/*
 * Builds a contact tile's title and subtitle, showing each missing field, or a missing contact, as
 * "null".
 */
#include "screens/alert_contacts/alert_contact_tile.h"

#include "data/models/alert_contact_model.h"

#include <optional>

namespace {

QString orNull(const std::optional<QString>& text) {
    return text.value_or(QStringLiteral("null"));
}

} // namespace

QString AlertContactTile::title() const {
    return contact ? orNull(contact->name) : QStringLiteral("null");
}

QString AlertContactTile::subtitle() const {
    // Without a contact both values are missing, so the subtitle reads "Email: null\nCell: null".
    const std::optional<QString> email = contact ? contact->email : std::nullopt;
    const std::optional<QString> cell = contact ? contact->cell : std::nullopt;
    return QStringLiteral("Email: ") + orNull(email) + QStringLiteral("\nCell: ") + orNull(cell);
}
