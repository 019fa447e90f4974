#include "screens/alerts/alert_tile_list_model.h"

AlertTileListModel::AlertTileListModel(QObject* parent)
    : TileList<AlertTile>(parent), _clock([] { return QDateTime::currentDateTimeUtc(); }) {}

void AlertTileListModel::setClock(AlertTileContent::Clock clock) {
    _clock = std::move(clock);
    redrawRows();
}

QHash<int, QByteArray> AlertTileListModel::tileRoleNames() const {
    return {{StatusRole, "status"},
            {TitleRole, "title"},
            {SubtitleRole, "subtitle"},
            {TriggerTextRole, "triggerText"},
            {HasHistoryRole, "hasHistory"},
            {HistoryActiveRole, "historyActive"},
            {HistoryStatusRole, "historyStatus"},
            {HistoryTimestampRole, "historyTimestamp"}};
}

QVariant AlertTileListModel::tileDataOf(const AlertTile& tile, int role) const {
    switch (role) {
    case StatusRole:
        return int(AlertTileContent::status(tile, _clock()));
    case TitleRole:
        return AlertTileContent::title(tile);
    case SubtitleRole:
        return AlertTileContent::subtitle(tile);
    case TriggerTextRole:
        return AlertTileContent::triggerText(tile);
    case HasHistoryRole:
        return AlertTileContent::historyCard(tile, _clock).has_value();
    case HistoryActiveRole:
    case HistoryStatusRole:
    case HistoryTimestampRole: {
        const std::optional<AlertTileContent::HistoryCard> card = AlertTileContent::historyCard(tile, _clock);
        if (!card)
            return role == HistoryActiveRole ? QVariant(false) : QVariant(QString());
        if (role == HistoryActiveRole)
            return card->active;
        return role == HistoryStatusRole ? card->statusText : card->timestampText;
    }
    default:
        return {};
    }
}
