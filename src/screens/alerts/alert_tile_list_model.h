#pragma once

#include "core/ui/tile_list_model.h"
#include "screens/alerts/alert_tile.h"

#include <QDateTime>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The alerts page's tiles, open ones kept by their definition, device and channel across rebuilds.
class AlertTileListModel : public TileList<AlertTile> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the alerts page")

public:
    enum Role {
        StatusRole = FirstTileRole,
        TitleRole,
        SubtitleRole,
        TriggerTextRole,
        HasHistoryRole,
        HistoryActiveRole,
        HistoryStatusRole,
        HistoryTimestampRole,
    };
    Q_ENUM(Role)

    explicit AlertTileListModel(QObject* parent = nullptr);

    // The present moment the tiles are drawn at; setting it draws the shown tiles again.
    void setClock(AlertTileContent::Clock clock);

    // Sets the redraw of the snoozed tiles for the next moment a cached snooze of their devices starts or
    // ends: a tile's icon depends on the time, not only on its records. Called after each rebuild.
    void scheduleSnoozeRedraw();
    // That moment; none while no snooze of a tile's device starts or ends later.
    std::optional<QDateTime> nextSnoozeChange() const;

protected:
    QString tileKeyOf(const AlertTile& tile) const override { return AlertTileContent::key(tile); }
    QVariant tileDataOf(const AlertTile& tile, int role) const override;
    QHash<int, QByteArray> tileRoleNames() const override;

private:
    void _redrawSnoozedRows();

    AlertTileContent::Clock _clock;
    QTimer _snoozeTimer;
};
