#pragma once

#include "screens/devices/device_tile.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <vector>

// The tiles of the devices page: every tile built from the caches, the ones that pass the search, and
// which tiles and channel cards are open. Open states are kept by device id and channel across rebuilds.
class DeviceTileListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the devices page")

public:
    using Clock = std::function<QDateTime()>;

    enum Role {
        HeaderRole = Qt::UserRole + 1,
        HeaderTextRole,
        NameRole,
        StatusRole,
        SecondLineRole,
        DetailTextRole,
        ChannelsRole,
        ExpandedRole,
        OpenChannelsRole,
        KeyRole,
    };
    Q_ENUM(Role)

    explicit DeviceTileListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Replaces every tile; the last query is applied again. Rows update in place when the shown tiles
    // keep their order, so the list keeps its scroll position.
    void setTiles(std::vector<DeviceTile> tiles);
    // Shows the tiles whose search text holds the query, ignoring case.
    void applySearch(const QString& query);
    const QString& searchText() const { return _searchText; }

    const std::vector<DeviceTile>& allTiles() const { return _allTiles; }
    const std::vector<DeviceTile>& shownTiles() const { return _shownTiles; }
    const DeviceTile* shownTile(int row) const;

    Q_INVOKABLE void setExpanded(int row, bool expanded);
    Q_INVOKABLE void setChannelExpanded(int row, const QString& channelKey, bool expanded);

    void setClock(Clock clock) { _clock = std::move(clock); }
    QDateTime now() const { return _clock(); }

    // A tile's name within the list: "header:<location>" or "device:<id>".
    static QString tileKey(const DeviceTile& tile);

private:
    void _show(std::vector<DeviceTile> shown);

    std::vector<DeviceTile> _allTiles;
    std::vector<DeviceTile> _shownTiles;
    QString _searchText;
    QSet<QString> _expanded;         // tile keys
    QSet<QString> _expandedChannels; // tile key + "/" + channel key
    Clock _clock;
};
