#pragma once

#include "bvxdata/bvxdata.h"
#include "data/models/channel_model.h"
#include "data/models/device_snoozes_dto.h"
#include "data/models/json_fields.h"
#include "data/models/value_model.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

struct AlertDefinitionWithMetadataModel;

// A device with its channels and alert snoozes.
struct DeviceModel {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> serialNumber;
    std::optional<double> latitude;
    std::optional<double> longitude;
    qint64 timezone = 0;
    QString timezoneId;
    std::optional<qint64> samplePeriod;
    std::optional<qint64> locationId;
    std::optional<qint64> accountId;
    std::optional<QString> partNumber; // its prefix chooses the channel addressing
    // None when the key is missing or null; the device list read gives such a device an empty list.
    std::optional<std::vector<std::shared_ptr<ChannelModel>>> channels;
    std::optional<std::vector<std::shared_ptr<DeviceSnoozesDTO>>> snoozes;

    // Run-time, never in JSON. Lists are shared objects, none (null) until a load sets them: a device
    // re-read from the service takes over the very list of the device it replaces.
    bvxdata::SharedList<ValueModel> values;                                 // set by the values load
    bvxdata::SharedList<AlertDefinitionWithMetadataModel> alertDefinitions; // set by the alert load
    bool alertsActive = false; // an uncleared alert on the device, set by the alert load

    // Throws FormatException.
    static DeviceModel fromJson(JsonValue value);
    // The devices answer, a list of device objects; a device without channel or snooze list gets empty
    // ones. Throws FormatException.
    static bvxdata::SharedList<DeviceModel> listFromJson(JsonValue answer);
    // The channels of the devices cached, by device id, taken on the cache's own thread: a read on
    // another thread may share them (listFromElements) without touching the cache's lists.
    using ChannelsById = std::unordered_map<qint64, std::vector<std::shared_ptr<ChannelModel>>>;
    static ChannelsById channelsById(const std::vector<std::shared_ptr<DeviceModel>>& devices);
    // The same from the answer's elements one at a time; none when they could not all be read. A channel
    // alike the one at its place among the previous channels of its device is that one (readsAlike), whose
    // alert mark may be set: the caller clears it on its own thread (unmarkChannels). The cached channels
    // are compared under cachedChannelsLock.
    static std::optional<bvxdata::SharedList<DeviceModel>> listFromElements(const JsonElements& elements,
                                                                           const ChannelsById& previous = {});
    // Held while a read on another thread compares one device's cached channels, and by whoever changes a
    // field of a cached channel in place (a rename); the alert marks, which are not compared, need not.
    static std::mutex& cachedChannelsLock();
    // Each marked channel of the device replaced by an unmarked copy, as a device read afresh has them.
    void unmarkChannels();
};
