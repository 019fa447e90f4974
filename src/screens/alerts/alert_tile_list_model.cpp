/*
 * Serves the alert tiles' roles to QML and keeps the time-dependent status icon up to date. The
 * clock can be replaced, and by default it reads the current UTC time. After each rebuild the
 * owner calls scheduleSnoozeRedraw, which finds the nearest future start or end of a snooze among
 * the tiles' devices and arms a single-shot timer. When the timer fires, only the rows that have
 * snoozes get a StatusRole change, and the timer is armed again for the next such moment.
 */
#include "screens/alerts/alert_tile_list_model.h"

#include "data/models/device_model.h"

#include <algorithm>

namespace {

// A whole day at most: the timer is set again when it fires.
constexpr qint64 longestWaitMs = 24LL * 60 * 60 * 1000;

// Tiles whose device has at least one snooze; only these are redrawn when the timer fires.
bool hasSnoozes(const AlertTile& tile) {
    return tile.device && tile.device->snoozes && !tile.device->snoozes->empty();
}

} // namespace

AlertTileListModel::AlertTileListModel(QObject* parent)
    : TileList<AlertTile>(parent), _clock([] { return QDateTime::currentDateTimeUtc(); }) {
    _snoozeTimer.setSingleShot(true);
    // A coarse timer may fire early, before the rule sees the change.
    _snoozeTimer.setTimerType(Qt::PreciseTimer);
    // Redraw, then look ahead again, so a series of snooze edges is followed one timer at a time.
    connect(&_snoozeTimer, &QTimer::timeout, this, [this] {
        _redrawSnoozedRows();
        scheduleSnoozeRedraw();
    });
}

void AlertTileListModel::setClock(AlertTileContent::Clock clock) {
    _clock = std::move(clock);
    // A new clock can change every value that depends on time, so all rows redraw and the timer is
    // armed again from the new present moment.
    redrawRows();
    scheduleSnoozeRedraw();
}

std::optional<QDateTime> AlertTileListModel::nextSnoozeChange() const {
    const QDateTime now = _clock();
    std::optional<QDateTime> next;
    const auto consider = [&](const QDateTime& moment) {
        // Only valid moments strictly after now count, and the earliest of them wins.
        if (moment.isValid() && now < moment && (!next || moment < *next))
            next = moment;
    };
    // Skips further tiles of the device just read, so each run of one device's tiles reads its
    // snoozes once.
    const DeviceModel* last = nullptr;
    for (const AlertTile& tile : allTiles()) {
        // Tiles of one device follow each other.
        if (!hasSnoozes(tile) || tile.device.get() == last)
            continue;
        last = tile.device.get();
        for (const std::shared_ptr<DeviceSnoozesDTO>& snooze : *tile.device->snoozes) {
            if (!snooze || !snooze->scheduledStart.isValid())
                continue;
            consider(snooze->scheduledStart);
            // Both edges count: a 30-minute snooze starting at 10:00 offers 10:00 and 10:30.
            if (snooze->durationInMinutes)
                consider(snooze->scheduledStart.addSecs(*snooze->durationInMinutes * 60));
        }
    }
    return next;
}

void AlertTileListModel::scheduleSnoozeRedraw() {
    const std::optional<QDateTime> next = nextSnoozeChange();
    if (!next) {
        _snoozeTimer.stop();
        return;
    }
    // A moment past the change, so the rule reads the new side of it.
    const qint64 waitMs = std::clamp<qint64>(_clock().msecsTo(*next) + 1, 0, longestWaitMs);
    // A change 5 s ahead waits 5001 ms; a change days away waits one day, and the timeout then
    // looks again.
    _snoozeTimer.start(int(waitMs));
}

void AlertTileListModel::_redrawSnoozedRows() {
    // Walks the shown rows, so only tiles on display get the StatusRole change.
    for (int row = 0; row < rowCount(); ++row) {
        const AlertTile* tile = shownTile(row);
        if (tile && hasSnoozes(*tile))
            emit dataChanged(index(row), index(row), {StatusRole});
    }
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
        // Status is read at each data call, so the timer's dataChanged is what makes a snooze edge
        // appear on screen.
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
        // The history card is worked out again for each of these roles.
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
