/*
 * Builds in-memory location and device records, each device carrying its channels and its own list
 * of alert definitions. makeDeviceCaches fills the locations first, then the devices that point at
 * them by id, then deals the definitions out to the devices in turn. The returned DeviceCaches
 * holds all of it through shared pointers.
 */
#pragma once

#include "bvxdata/bvxdata.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/alert_history_model.h"
#include "data/models/device_model.h"
#include "data/models/location_model.h"

#include <QDateTime>
#include <memory>
#include <vector>

// The device and location caches that the page benchmarks rebuild their tiles from, at any size: devices
// of 16 channels over 50 locations, half of them of the part number "KV-200".
namespace bench {

struct DeviceCaches {
    static constexpr int channelsPerDevice = 16;
    static constexpr int locationCount = 50;

    std::vector<std::shared_ptr<DeviceModel>> devices;
    std::vector<std::shared_ptr<LocationModel>> locations;
};

// With definitionCount alert definitions spread over the devices in turn, each on one channel with one
// history entry.
inline DeviceCaches makeDeviceCaches(int deviceCount, int definitionCount = 0) {
    DeviceCaches caches;
    for (int index = 0; index < DeviceCaches::locationCount; ++index) {
        auto location = std::make_shared<LocationModel>();
        location->id = index + 1;
        location->name = QStringLiteral("Location %1").arg(index + 1);
        caches.locations.push_back(location);
    }
    for (int index = 0; index < deviceCount; ++index) {
        auto device = std::make_shared<DeviceModel>();
        device->id = 1000 + index;
        device->name = QStringLiteral("Device %1").arg(index);
        device->serialNumber = QStringLiteral("SN-%1").arg(index, 6, 10, QLatin1Char('0'));
        device->partNumber = index % 2 ? QStringLiteral("KV-200") : QStringLiteral("RTU-500");
        // Devices cycle over the locations: device 0 goes to location 1, device 49 to location 50,
        // and device 50 back to location 1.
        device->locationId = index % DeviceCaches::locationCount + 1;
        // The channel list is engaged empty here, so the pushes below have a list to fill.
        device->channels.emplace();
        for (int slot = 1; slot <= DeviceCaches::channelsPerDevice; ++slot) {
            auto channel = std::make_shared<ChannelModel>();
            // Device 1000's slot 3 gets id 100003; since slots stay below 100, no two channels
            // share an id.
            channel->id = device->id.value() * 100 + slot;
            channel->channelId = QString::number(slot);
            channel->channelName = QStringLiteral("Input %1").arg(slot);
            device->channels->push_back(channel);
        }
        device->alertDefinitions = bvxdata::makeList<AlertDefinitionWithMetadataModel>();
        caches.devices.push_back(device);
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int index = 0; index < definitionCount; ++index) {
        const std::shared_ptr<DeviceModel>& device = caches.devices[size_t(index % deviceCount)];
        // Every device's slot 1 fills before any slot 2: with 2,000 devices, definition 2,000
        // lands on device 0, slot 2. Past 32,000 definitions, slot 1 comes round again.
        const int slot = index / deviceCount % DeviceCaches::channelsPerDevice + 1;
        auto definition = std::make_shared<AlertDefinitionModel>();
        definition->id = 50000 + index;
        definition->name = QStringLiteral("Alert %1").arg(index);
        // Odd-indexed devices have the part number "KV-200", so their definitions hold the bare
        // slot number; the rest hold the full channel id.
        definition->channelId =
            device->partNumber->startsWith(QLatin1String("KV")) ? slot : device->id.value() * 100 + slot;
        auto record = std::make_shared<AlertDefinitionWithMetadataModel>(definition);
        auto entry = std::make_shared<AlertHistoryModel>();
        // History times step back one minute per definition and repeat every 90 definitions.
        entry->timeStamp = now.addSecs(-60 * (index % 90));
        record->alertHistory.push_back(entry);
        device->alertDefinitions->push_back(record);
    }
    return caches;
}

} // namespace bench
