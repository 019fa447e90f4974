/*
 * Gives the list model each contact tile's key and the text for its two roles, under the role
 * names QML uses.
 */
#include "screens/alert_contacts/alert_contact_tile_list_model.h"

#include "data/models/alert_contact_model.h"

QString AlertContactTileListModel::tileKeyOf(const AlertContactTile& tile) const {
    // A contact without an id, or a tile without a contact, gets an empty key.
    return tile.contact && tile.contact->id ? QString::number(*tile.contact->id) : QString();
}

QVariant AlertContactTileListModel::tileDataOf(const AlertContactTile& tile, int role) const {
    switch (role) {
    case TitleRole:
        return tile.title();
    case SubtitleRole:
        return tile.subtitle();
    default:
        return {};
    }
}

QHash<int, QByteArray> AlertContactTileListModel::tileRoleNames() const {
    return {{TitleRole, "title"}, {SubtitleRole, "subtitle"}};
}
