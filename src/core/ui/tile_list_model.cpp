#include "core/ui/tile_list_model.h"

#include <algorithm>

TileListModel::TileListModel(QObject* parent) : QAbstractListModel(parent) {}

int TileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_shown.size());
}

QHash<int, QByteArray> TileListModel::roleNames() const {
    QHash<int, QByteArray> names = tileRoleNames();
    names.insert(ExpandedRole, "expanded");
    names.insert(KeyRole, "tileKey");
    return names;
}

int TileListModel::tileIndex(int row) const {
    return row >= 0 && row < int(_shown.size()) ? int(_shown[size_t(row)]) : -1;
}

QString TileListModel::keyAt(int row) const {
    const int index = tileIndex(row);
    return index < 0 ? QString() : _keys[size_t(index)];
}

QVariant TileListModel::data(const QModelIndex& index, int role) const {
    const int tile = index.isValid() ? tileIndex(index.row()) : -1;
    if (tile < 0)
        return {};
    switch (role) {
    case ExpandedRole:
        return _expanded.contains(_keys[size_t(tile)]);
    case KeyRole:
        return _keys[size_t(tile)];
    default:
        return tileData(size_t(tile), role);
    }
}

void TileListModel::replaceTiles(std::vector<QString> searchTexts, std::vector<QString> keys,
                                 const std::function<void()>& swapTiles) {
    std::vector<QString> previousKeys;
    previousKeys.reserve(_shown.size());
    for (size_t index : _shown)
        previousKeys.push_back(_keys[index]);
    _searchTexts = std::move(searchTexts);
    _keys = std::move(keys);
    std::vector<size_t> shown = _matching();
    const bool sameRows =
        shown.size() == previousKeys.size() &&
        std::equal(shown.begin(), shown.end(), previousKeys.begin(),
                   [this](size_t index, const QString& previous) { return _keys[index] == previous; });
    if (!sameRows) {
        beginResetModel();
        swapTiles();
        _shown = std::move(shown);
        endResetModel();
        return;
    }
    swapTiles();
    _shown = std::move(shown);
    redrawRows();
}

void TileListModel::applySearch(const QString& text) {
    const bool changed = text != _searchText;
    _searchText = text;
    std::vector<size_t> shown = _matching();
    if (shown != _shown) {
        beginResetModel();
        _shown = std::move(shown);
        endResetModel();
    }
    if (changed)
        emit searchTextChanged();
}

std::vector<size_t> TileListModel::_matching() const {
    std::vector<size_t> shown;
    shown.reserve(_keys.size());
    for (size_t index = 0; index < _keys.size(); ++index) {
        if (_searchTexts[index].contains(_searchText, Qt::CaseInsensitive))
            shown.push_back(index);
    }
    return shown;
}

void TileListModel::redrawRows() {
    if (!_shown.empty())
        emit dataChanged(index(0), index(int(_shown.size()) - 1));
}

void TileListModel::setExpanded(int row, bool expanded) {
    const QString key = keyAt(row);
    if (key.isEmpty() || _expanded.contains(key) == expanded)
        return;
    if (expanded)
        _expanded.insert(key);
    else
        _expanded.remove(key);
    emit dataChanged(index(row), index(row), {ExpandedRole});
}

bool TileListModel::isExpanded(int row) const {
    const QString key = keyAt(row);
    return !key.isEmpty() && _expanded.contains(key);
}
