/*
 * Serves the dialog's tag positions to the view as a flat list, one row per position, each field
 * under its own role name. The controller replaces positions all at once or one row at a time,
 * while the view's range and unit setters edit one row in place and announce only the role they
 * changed.
 */
#include "dialogs/widget_config_tag_list_model.h"

#include <algorithm>
#include <cmath>

int WidgetConfigTagListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_positions.size());
}

QVariant WidgetConfigTagListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !_isRow(index.row()))
        return {};
    const WidgetConfigTagPosition& position = _positions[size_t(index.row())];
    switch (role) {
    case DefaultNameRole:
        return position.defaultName;
    case EnabledRole:
        return position.enabled;
    case ChannelIndexRole:
        return position.channelIndex;
    case TagNameRole:
        return position.tagName;
    case RangeMinRole:
        return position.rangeMin;
    case RangeMaxRole:
        return position.rangeMax;
    case UnitsRole:
        return position.units;
    default:
        return {};
    }
}

QHash<int, QByteArray> WidgetConfigTagListModel::roleNames() const {
    return {{DefaultNameRole, "defaultName"},
            {EnabledRole, "tagEnabled"},
            {ChannelIndexRole, "channelIndex"},
            {TagNameRole, "tagName"},
            {RangeMinRole, "rangeMin"},
            {RangeMaxRole, "rangeMax"},
            {UnitsRole, "units"}};
}

// A different count resets the model so the view rebuilds its tiles. The same count only reports
// every row as changed, so the tiles stay; with zero rows on both sides nothing is emitted.
void WidgetConfigTagListModel::setPositions(std::vector<WidgetConfigTagPosition> positions) {
    if (positions.size() != _positions.size()) {
        beginResetModel();
        _positions = std::move(positions);
        endResetModel();
        return;
    }
    _positions = std::move(positions);
    if (!_positions.empty())
        emit dataChanged(index(0), index(int(_positions.size()) - 1));
}

void WidgetConfigTagListModel::setPosition(int row, WidgetConfigTagPosition position) {
    if (!_isRow(row))
        return;
    _positions[size_t(row)] = std::move(position);
    emit dataChanged(index(row), index(row));
}

void WidgetConfigTagListModel::setRangeMin(int row, double value) {
    if (!_isRow(row) || std::isnan(value))
        return;
    WidgetConfigTagPosition& position = _positions[size_t(row)];
    // The stored maximum is clamped into the limit first, so the upper bound for the minimum stays
    // within plus or minus 1e9. Example: with rangeMax 100, a value of 250 becomes 100 and a value
    // of -2e9 becomes -1e9.
    position.rangeMin = std::clamp(value, -limit, std::clamp(position.rangeMax, -limit, limit));
    emit dataChanged(index(row), index(row), {RangeMinRole});
}

void WidgetConfigTagListModel::setRangeMax(int row, double value) {
    if (!_isRow(row) || std::isnan(value))
        return;
    WidgetConfigTagPosition& position = _positions[size_t(row)];
    // Mirrors setRangeMin. Example: with rangeMin 10, a value of 5 is raised to 10 and 3e9 is cut
    // to 1e9.
    position.rangeMax = std::clamp(value, std::clamp(position.rangeMin, -limit, limit), limit);
    emit dataChanged(index(row), index(row), {RangeMaxRole});
}

void WidgetConfigTagListModel::setUnits(int row, const QString& units) {
    // Equal units emit nothing.
    if (!_isRow(row) || _positions[size_t(row)].units == units)
        return;
    _positions[size_t(row)].units = units;
    emit dataChanged(index(row), index(row), {UnitsRole});
}
