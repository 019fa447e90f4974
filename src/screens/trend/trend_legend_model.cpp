/*
 * A flat list model over the legend cells for the trend page's grid, exposing each cell's
 * emptiness, colour and channel name. setCells swaps in a new list with a full reset, and span
 * gives how many of the twelve grid columns a cell takes at a given window width.
 */
#include "screens/trend/trend_legend_model.h"

void TrendLegendModel::setCells(std::vector<TrendLegendCell> cells) {
    beginResetModel();
    _cells = std::move(cells);
    endResetModel();
}

int TrendLegendModel::rowCount(const QModelIndex& parent) const {
    // A flat list: no index has children.
    return parent.isValid() ? 0 : int(_cells.size());
}

QVariant TrendLegendModel::data(const QModelIndex& index, int role) const {
    // Rows past the end give an empty value.
    if (!index.isValid() || index.row() >= int(_cells.size()))
        return {};
    const TrendLegendCell& cell = _cells[size_t(index.row())];
    switch (role) {
    case EmptyRole:
        return cell.empty;
    case ColorRole:
        return cell.color;
    case ChannelNameRole:
    // The display role gives the same text as channelName.
    case Qt::DisplayRole:
        return cell.channelName;
    default:
        return {};
    }
}

QHash<int, QByteArray> TrendLegendModel::roleNames() const {
    return {{EmptyRole, "empty"}, {ColorRole, "cellColor"}, {ChannelNameRole, "channelName"}};
}

// For example an 800-wide window gives a span of 4, so three cells fit in a row; below 768 each
// cell takes the whole row.
int TrendLegendModel::span(double windowWidth) {
    // Breakpoints of the twelve-column grid: small from 576, medium from 768, large from 992, extra-large
    // from 1200.
    if (windowWidth < 768)
        return 12;
    if (windowWidth < 992)
        return 4;
    return 3;
}
