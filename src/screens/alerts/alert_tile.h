#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct AlertDefinitionWithMetadataModel;
struct AlertHistoryModel;
struct ChannelModel;
struct DeviceModel;
struct LocationModel;

// One alert on one channel of the alerts list: the cached records, shared, and the search text.
struct AlertTile {
    QString searchText;
    std::shared_ptr<DeviceModel> device;
    std::shared_ptr<LocationModel> location;
    std::shared_ptr<AlertDefinitionWithMetadataModel> definition;
    std::shared_ptr<ChannelModel> channel;
};

// What an alert tile shows, worked out from the records each time it is drawn. A missing value shows as
// "null"; the service's texts are shown as they are.
class AlertTileContent {
public:
    AlertTileContent() = delete;

    using Clock = std::function<QDateTime()>;

    // The header's icon: the device snoozed now, else the definition's alarm flag, else all well.
    enum class Status { Snoozed, Active, Normal };

    // The card of the newest history entry.
    struct HistoryCard {
        bool active = false; // the entry has not cleared
        QString statusText;  // "Active" or "Cleared"
        QString timestampText;
    };

    // Serial number, part number and device name, location name, definition name, slot text and channel
    // name, joined by single blanks.
    static QString searchText(const DeviceModel& device, const LocationModel& location,
                              const AlertDefinitionWithMetadataModel& definition,
                              const ChannelModel& channel);

    // The device's channels that the definition watches, in channel order: by the slot text read as a
    // whole number on "KV" and "DAXO" devices, by the database id on any other (a device without a part
    // number included). A definition without a channel number watches none.
    static std::vector<std::shared_ptr<ChannelModel>>
    watchedChannels(const DeviceModel& device, const AlertDefinitionWithMetadataModel& definition);

    static Status status(const AlertTile& tile, const QDateTime& now);
    static QString title(const AlertTile& tile);
    // "<location> - <device>"
    static QString subtitle(const AlertTile& tile);
    static QString triggerText(const AlertTile& tile);
    // None without history.
    static std::optional<HistoryCard> historyCard(const AlertTile& tile, const Clock& now);

    // A stable name of the tile within the list, from its records' ids.
    static QString key(const AlertTile& tile);
};
