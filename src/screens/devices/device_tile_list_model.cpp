#include "screens/devices/device_tile_list_model.h"

#include "data/models/device_model.h"
#include "data/models/location_model.h"

#include <QStringList>
#include <algorithm>

DeviceTileListModel::DeviceTileListModel(QObject* parent)
    : QAbstractListModel(parent), _clock([] { return QDateTime::currentDateTimeUtc(); }) {}

int DeviceTileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_shownTiles.size());
}

QHash<int, QByteArray> DeviceTileListModel::roleNames() const {
    return {{HeaderRole, "isLocationHeader"},
            {HeaderTextRole, "headerText"},
            {NameRole, "name"},
            {StatusRole, "status"},
            {SecondLineRole, "secondLine"},
            {DetailTextRole, "detailText"},
            {ChannelsRole, "channels"},
            {ExpandedRole, "expanded"},
            {OpenChannelsRole, "openChannels"},
            {KeyRole, "tileKey"}};
}

const DeviceTile* DeviceTileListModel::shownTile(int row) const {
    return row >= 0 && row < int(_shownTiles.size()) ? &_shownTiles[size_t(row)] : nullptr;
}

QString DeviceTileListModel::tileKey(const DeviceTile& tile) {
    if (tile.isLocationHeader) {
        const std::optional<qint64> id = tile.location ? tile.location->id : std::nullopt;
        return id ? QStringLiteral("header:%1").arg(*id) : QStringLiteral("header:");
    }
    const std::optional<qint64> id = tile.device ? tile.device->id : std::nullopt;
    return id ? QStringLiteral("device:%1").arg(*id) : QStringLiteral("device:");
}

QVariant DeviceTileListModel::data(const QModelIndex& index, int role) const {
    const DeviceTile* tile = shownTile(index.row());
    if (!index.isValid() || !tile || !tile->device || !tile->location)
        return {};
    const DeviceModel& device = *tile->device;
    switch (role) {
    case HeaderRole:
        return tile->isLocationHeader;
    case HeaderTextRole:
        return DeviceTileContent::headerText(*tile->location);
    case NameRole:
        return device.name.value_or(QStringLiteral("null"));
    case StatusRole:
        return int(DeviceTileContent::status(device, _clock()));
    case SecondLineRole:
        return DeviceTileContent::secondLine(device);
    case DetailTextRole:
        return DeviceTileContent::detailText(device, *tile->location);
    case ChannelsRole:
        // Worked out only for the tiles drawn open.
        return tile->isLocationHeader ? QVariantList() : DeviceTileContent::channelCards(device);
    case ExpandedRole:
        return _expanded.contains(tileKey(*tile));
    case OpenChannelsRole: {
        const QString prefix = tileKey(*tile) + QLatin1Char('/');
        QStringList open;
        for (const QString& key : _expandedChannels) {
            if (key.startsWith(prefix))
                open.append(key.mid(prefix.size()));
        }
        return open;
    }
    case KeyRole:
        return tileKey(*tile);
    default:
        return {};
    }
}

void DeviceTileListModel::setTiles(std::vector<DeviceTile> tiles) {
    _allTiles = std::move(tiles);
    applySearch(_searchText);
}

void DeviceTileListModel::applySearch(const QString& query) {
    _searchText = query;
    std::vector<DeviceTile> shown;
    shown.reserve(_allTiles.size());
    for (const DeviceTile& tile : _allTiles) {
        // Headers have an empty search text, so any query hides them.
        if (tile.searchText.contains(query, Qt::CaseInsensitive))
            shown.push_back(tile);
    }
    _show(std::move(shown));
}

void DeviceTileListModel::_show(std::vector<DeviceTile> shown) {
    const bool sameRows = shown.size() == _shownTiles.size() &&
                          std::equal(shown.begin(), shown.end(), _shownTiles.begin(),
                                     [](const DeviceTile& left, const DeviceTile& right) {
                                         return left.isLocationHeader == right.isLocationHeader &&
                                                tileKey(left) == tileKey(right);
                                     });
    if (!sameRows) {
        beginResetModel();
        _shownTiles = std::move(shown);
        endResetModel();
        return;
    }
    _shownTiles = std::move(shown);
    if (!_shownTiles.empty())
        emit dataChanged(index(0), index(int(_shownTiles.size()) - 1));
}

void DeviceTileListModel::setExpanded(int row, bool expanded) {
    const DeviceTile* tile = shownTile(row);
    if (!tile)
        return;
    const QString key = tileKey(*tile);
    if (_expanded.contains(key) == expanded)
        return;
    if (expanded)
        _expanded.insert(key);
    else
        _expanded.remove(key);
    emit dataChanged(index(row), index(row), {ExpandedRole});
}

void DeviceTileListModel::setChannelExpanded(int row, const QString& channelKey, bool expanded) {
    const DeviceTile* tile = shownTile(row);
    if (!tile)
        return;
    const QString key = tileKey(*tile) + QLatin1Char('/') + channelKey;
    if (_expandedChannels.contains(key) == expanded)
        return;
    if (expanded)
        _expandedChannels.insert(key);
    else
        _expandedChannels.remove(key);
    emit dataChanged(index(row), index(row), {OpenChannelsRole});
}
