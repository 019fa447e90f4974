#pragma once

#include "core/ui/tile_list_model.h"
#include "screens/devices/device_tile.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <vector>

// The tiles of the devices page, headers included, with which channel cards are open. Open tiles and
// channel cards are kept by device id and channel across rebuilds.
class DeviceTileListModel : public TileList<DeviceTile> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the devices page")

public:
    using Clock = std::function<QDateTime()>;

    enum Role {
        HeaderRole = FirstTileRole,
        HeaderTextRole,
        NameRole,
        StatusRole,
        SecondLineRole,
        DetailTextRole,
        ChannelsRole,
        OpenChannelsRole,
    };
    Q_ENUM(Role)

    explicit DeviceTileListModel(QObject* parent = nullptr);

    Q_INVOKABLE void setChannelExpanded(int row, const QString& channelKey, bool expanded);

    // The moment the tiles are drawn at; setting it draws the shown tiles again.
    void setClock(Clock clock);
    QDateTime now() const { return _clock(); }

    // Draws again the shown device tiles of these devices (a snooze of theirs began or ended).
    void redrawDevices(const QSet<qint64>& deviceIds);

    // A tile's name within the list: "header:<location>" or "device:<id>".
    static QString tileKey(const DeviceTile& tile);

protected:
    QString tileKeyOf(const DeviceTile& tile) const override { return tileKey(tile); }
    QVariant tileDataOf(const DeviceTile& tile, int role) const override;
    QHash<int, QByteArray> tileRoleNames() const override;

private:
    QSet<QString> _expandedChannels; // tile key + "/" + channel key
    Clock _clock;
};
