/*
 * Shows DeviceTile entries as list rows for QML through TileList, naming each by tileKey and
 * answering each role through DeviceTileContent. It also remembers which channel cards are open,
 * as "tileKey/channelKey" strings, so their open state is tied to the tile's key rather than to
 * its row. A replaceable clock supplies the time that the status role reads. setClock redraws the
 * shown rows, and redrawDevices redraws the rows of chosen devices.
 */
#include "screens/devices/device_tile_list_model.h"

#include "data/models/device_model.h"
#include "data/models/location_model.h"

#include <QStringList>

DeviceTileListModel::DeviceTileListModel(QObject* parent)
    : TileList<DeviceTile>(parent), _clock([] { return QDateTime::currentDateTimeUtc(); }) {}

QHash<int, QByteArray> DeviceTileListModel::tileRoleNames() const {
    return {
        {HeaderRole, "isLocationHeader"}, {HeaderTextRole, "headerText"},    {NameRole, "name"},
        {StatusRole, "status"},           {SecondLineRole, "secondLine"},    {DetailTextRole, "detailText"},
        {ChannelsRole, "channels"},       {OpenChannelsRole, "openChannels"}};
}

QString DeviceTileListModel::tileKey(const DeviceTile& tile) {
    if (tile.isLocationHeader) {
        const std::optional<qint64> id = tile.location ? tile.location->id : std::nullopt;
        // A header or device without an id gets the bare prefix, so all such tiles of one kind
        // share one key.
        return id ? QStringLiteral("header:%1").arg(*id) : QStringLiteral("header:");
    }
    const std::optional<qint64> id = tile.device ? tile.device->id : std::nullopt;
    return id ? QStringLiteral("device:%1").arg(*id) : QStringLiteral("device:");
}

void DeviceTileListModel::setClock(Clock clock) {
    _clock = std::move(clock);
    redrawRows();
}

void DeviceTileListModel::redrawDevices(const QSet<qint64>& deviceIds) {
    // Only shown rows are walked. Headers are skipped even though they hold their location's first
    // device.
    for (int row = 0; row < rowCount(); ++row) {
        const DeviceTile* tile = shownTile(row);
        if (!tile->isLocationHeader && tile->device && tile->device->id &&
            deviceIds.contains(*tile->device->id))
            emit dataChanged(index(row), index(row));
    }
}

QVariant DeviceTileListModel::tileDataOf(const DeviceTile& tile, int role) const {
    // A tile missing either record answers no role, headers included.
    if (!tile.device || !tile.location)
        return {};
    const DeviceModel& device = *tile.device;
    switch (role) {
    case HeaderRole:
        return tile.isLocationHeader;
    case HeaderTextRole:
        return DeviceTileContent::headerText(*tile.location);
    case NameRole:
        return device.name.value_or(QStringLiteral("null"));
    case StatusRole:
        return int(DeviceTileContent::status(device, _clock()));
    case SecondLineRole:
        return DeviceTileContent::secondLine(device);
    case DetailTextRole:
        return DeviceTileContent::detailText(device, *tile.location);
    case ChannelsRole:
        // Worked out only for the tiles drawn open.
        return tile.isLocationHeader ? QVariantList() : DeviceTileContent::channelCards(device);
    case OpenChannelsRole: {
        // The tile's prefix is stripped, so QML gets bare channel keys. For tile "device:5", the
        // stored "device:5/id:9" comes back as "id:9".
        const QString prefix = tileKey(tile) + QLatin1Char('/');
        QStringList open;
        for (const QString& key : _expandedChannels) {
            if (key.startsWith(prefix))
                open.append(key.mid(prefix.size()));
        }
        return open;
    }
    default:
        return {};
    }
}

void DeviceTileListModel::setChannelExpanded(int row, const QString& channelKey, bool expanded) {
    const QString tile = keyAt(row);
    // An empty key from keyAt stops here, so no entry is stored without its tile part.
    if (tile.isEmpty())
        return;
    const QString key = tile + QLatin1Char('/') + channelKey;
    // When the state already matches, the method returns without emitting a signal.
    if (_expandedChannels.contains(key) == expanded)
        return;
    if (expanded)
        _expandedChannels.insert(key);
    else
        _expandedChannels.remove(key);
    // Only OpenChannelsRole is named, so views need not recompute the channel cards.
    emit dataChanged(index(row), index(row), {OpenChannelsRole});
}
