/*
 * Tells the generic tile list how to key a flow meter tile and what each of its two roles gives.
 * The key is the meter's id as decimal text, or an empty key when there is no record or no id.
 */
#include "screens/flow_meters/flow_meter_tile_list_model.h"

#include "data/models/flow_meter_data_model.h"

QString FlowMeterTileListModel::tileKeyOf(const FlowMeterTile& tile) const {
    return tile.flowMeter && tile.flowMeter->id ? QString::number(*tile.flowMeter->id) : QString();
}

QVariant FlowMeterTileListModel::tileDataOf(const FlowMeterTile& tile, int role) const {
    switch (role) {
    case NameRole:
        return tile.name();
    case LinesRole:
        return tile.lines();
    default:
        return {};
    }
}

QHash<int, QByteArray> FlowMeterTileListModel::tileRoleNames() const {
    return {{NameRole, "name"}, {LinesRole, "lines"}};
}
