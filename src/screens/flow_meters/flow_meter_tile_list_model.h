/*
 * Declares the flow meters tile list on top of TileList. Its three overrides give each tile its
 * key and its name and lines roles to QML.
 */
#pragma once

#include "core/ui/tile_list_model.h"
#include "screens/flow_meters/flow_meter_tile.h"

#include <QtQml/qqmlregistration.h>

// The flow meters page's tiles, one per cached meter, in cache order.
class FlowMeterTileListModel : public TileList<FlowMeterTile> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the tiles of FlowMetersPageState")

public:
    // Numbered from FirstTileRole, so LinesRole is FirstTileRole + 1.
    enum Role { NameRole = FirstTileRole, LinesRole };
    Q_ENUM(Role)

    explicit FlowMeterTileListModel(QObject* parent = nullptr) : TileList(parent) {}

protected:
    QString tileKeyOf(const FlowMeterTile& tile) const override;
    QVariant tileDataOf(const FlowMeterTile& tile, int role) const override;
    QHash<int, QByteArray> tileRoleNames() const override;
};
