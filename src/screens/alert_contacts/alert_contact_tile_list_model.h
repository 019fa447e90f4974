/*
 * Declares the contact tiles' list model: the generic tile list with a title and a subtitle role,
 * keyed and read through the three overrides below.
 */
#pragma once

#include "core/ui/tile_list_model.h"
#include "screens/alert_contacts/alert_contact_tile.h"

#include <QtQml/qqmlregistration.h>

// The alert contacts page's tiles, one per cached contact, in cache order.
class AlertContactTileListModel : public TileList<AlertContactTile> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the tiles of AlertContactsPageState")

public:
    // Roles are numbered from FirstTileRole, so SubtitleRole is FirstTileRole + 1.
    enum Role { TitleRole = FirstTileRole, SubtitleRole };
    Q_ENUM(Role)

    explicit AlertContactTileListModel(QObject* parent = nullptr) : TileList(parent) {}

protected:
    QString tileKeyOf(const AlertContactTile& tile) const override;
    QVariant tileDataOf(const AlertContactTile& tile, int role) const override;
    QHash<int, QByteArray> tileRoleNames() const override;
};
