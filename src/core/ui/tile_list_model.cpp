#include "core/ui/tile_list_model.h"

#include <QSet>
#include <algorithm>
#include <optional>

TileListModel::TileListModel(QObject* parent) : QAbstractListModel(parent) {
    _buildTimer.setSingleShot(true);
    connect(&_buildTimer, &QTimer::timeout, this, [this] { continueBuild(); });
}

void TileListModel::scheduleBuildSlice() {
    // A zero timer lets the turn end, so the frame and the other events come between slices.
    _buildTimer.start(0);
}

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
    std::vector<size_t> shown = _matching(searchTexts);
    std::swap(_searchTexts, searchTexts);
    std::swap(_keys, keys);
    // keys now holds the previous keys, which _shown still points into.
    if (!_replaceRowWise(keys, shown, swapTiles)) {
        beginResetModel();
        swapTiles();
        _shown = std::move(shown);
        endResetModel();
    }
    if (keys.size() >= freedOnPoolFrom)
        bvxdata::freeOnPool(std::make_pair(std::move(searchTexts), std::move(keys)));
}

bool TileListModel::_replaceRowWise(const std::vector<QString>& previousKeys,
                                    const std::vector<size_t>& shown,
                                    const std::function<void()>& swapTiles) {
    // The row of each key the new rows show; a key shown twice cannot say which row it stays in.
    QHash<QString, size_t> nextRows;
    nextRows.reserve(qsizetype(shown.size()));
    for (size_t row = 0; row < shown.size(); ++row) {
        if (nextRows.contains(_keys[shown[row]]))
            return false;
        nextRows.insert(_keys[shown[row]], row);
    }
    // The rows kept must keep their order; a row that moved would need a move of its own.
    std::vector<bool> kept(_shown.size(), false);
    std::optional<size_t> lastKept;
    QSet<QString> previous;
    previous.reserve(qsizetype(_shown.size()));
    for (size_t row = 0; row < _shown.size(); ++row) {
        const QString& key = previousKeys[_shown[row]];
        if (previous.contains(key))
            return false;
        previous.insert(key);
        const auto found = nextRows.constFind(key);
        if (found == nextRows.constEnd())
            continue;
        if (lastKept && *found <= *lastKept)
            return false;
        lastKept = *found;
        kept[row] = true;
    }
    // Removals from the end, so the rows before each run keep their numbers.
    for (size_t end = _shown.size(); end > 0;) {
        if (kept[end - 1]) {
            --end;
            continue;
        }
        size_t first = end - 1;
        while (first > 0 && !kept[first - 1])
            --first;
        beginRemoveRows({}, int(first), int(end) - 1);
        _shown.erase(_shown.begin() + qsizetype(first), _shown.begin() + qsizetype(end));
        endRemoveRows();
        end = first;
    }
    // The rows left are the kept ones, in the new order: they now point at the new tiles.
    std::vector<size_t> keptRows;
    keptRows.reserve(_shown.size());
    for (size_t row = 0; row < shown.size(); ++row) {
        if (previous.contains(_keys[shown[row]]))
            keptRows.push_back(shown[row]);
    }
    swapTiles();
    _shown = std::move(keptRows);
    // Insertions in order, each run where it shows.
    for (size_t row = 0; row < shown.size();) {
        if (previous.contains(_keys[shown[row]])) {
            ++row;
            continue;
        }
        size_t end = row + 1;
        while (end < shown.size() && !previous.contains(_keys[shown[end]]))
            ++end;
        beginInsertRows({}, int(row), int(end) - 1);
        _shown.insert(_shown.begin() + qsizetype(row), shown.begin() + qsizetype(row),
                      shown.begin() + qsizetype(end));
        endInsertRows();
        row = end;
    }
    // What the kept rows show may have changed with their records.
    redrawRows();
    return true;
}

void TileListModel::applySearch(const QString& text) {
    const bool changed = text != _searchText;
    _searchText = text;
    std::vector<size_t> shown = _matching(_searchTexts);
    if (shown != _shown) {
        beginResetModel();
        _shown = std::move(shown);
        endResetModel();
    }
    if (changed)
        emit searchTextChanged();
}

std::vector<size_t> TileListModel::_matching(const std::vector<QString>& searchTexts) const {
    std::vector<size_t> shown;
    shown.reserve(searchTexts.size());
    for (size_t index = 0; index < searchTexts.size(); ++index) {
        // Every text holds the empty one.
        if (_searchText.isEmpty() || searchTexts[index].contains(_searchText, Qt::CaseInsensitive))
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
