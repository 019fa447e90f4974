/*
 * Turns the service's device JSON into DeviceModel values and lists, and lets a reload made on
 * another thread reuse the channel objects already cached. fromJson reads one device. devicesOf
 * gives every device of a list empty channel and snooze lists where they were missing, and wraps
 * the result in a shared list. listFromElements passes in a ChannelsById snapshot taken earlier
 * with channelsById, so shareChannels can swap each alike channel for the cached object while
 * holding cachedChannelsLock. The caller then runs unmarkChannels on its own thread, which
 * replaces shared channels that still carry an alert mark with unmarked copies.
 */
#include "data/models/device_model.h"

#include "data/models/json_fields.h"
#include "data/models/record_list.h"

#include <unordered_map>

// Optional keys that are missing stay unset. The exceptions are timezone and timezoneId, which
// fall back to 0 and an empty text, and channels and snoozes, which stay none unless a list is
// present.
DeviceModel DeviceModel::fromJson(JsonValue value) {
    JsonFields fields(value, "a device");
    DeviceModel device;
    device.id = fields.optionalInteger("id");
    device.name = fields.optionalText("name");
    device.serialNumber = fields.optionalText("serialNumber");
    device.latitude = fields.optionalReal("latitude");
    device.longitude = fields.optionalReal("longitude");
    device.timezone = fields.optionalInteger("timezone").value_or(0);
    device.timezoneId = fields.optionalText("timezoneId").value_or(QString());
    // provisionCodeId is read through fields but not kept on the model.
    fields.dropInteger("provisionCodeId");
    device.samplePeriod = fields.optionalInteger("samplePeriod");
    device.locationId = fields.optionalInteger("locationId");
    device.accountId = fields.optionalInteger("accountId");
    device.partNumber = fields.optionalText("partNumber");
    if (const std::optional<JsonArray> channels = fields.optionalList("channels"))
        device.channels = readRecordList<ChannelModel>(*channels, "channels");
    if (const std::optional<JsonArray> snoozes = fields.optionalList("snoozes"))
        device.snoozes = readRecordList<DeviceSnoozesDTO>(*snoozes, "snoozes");
    return device;
}

namespace {

// Each channel read again that is alike the one at its place before becomes that one, so that a reload
// that changes little holds one copy of its channels, not two.
void shareChannels(DeviceModel& device, const DeviceModel::ChannelsById& previous) {
    // Only a device with an id that the snapshot holds can share. A new device, or one without an
    // id, keeps what was read.
    const auto found = device.id ? previous.find(*device.id) : previous.end();
    if (found == previous.end() || !device.channels)
        return;
    const std::vector<std::shared_ptr<ChannelModel>>& before = found->second;
    std::vector<std::shared_ptr<ChannelModel>>& channels = *device.channels;
    // Held because readsAlike reads the cached channel's fields, which a rename may change in
    // place on the cache's thread.
    const std::lock_guard comparing(DeviceModel::cachedChannelsLock());
    // Channels are matched by position, not by id. For example, with 3 cached and 4 read,
    // positions 0 to 2 are compared and the fourth channel stays as read.
    for (std::size_t at = 0; at < channels.size() && at < before.size(); ++at) {
        if (channels[at] && before[at] && channels[at]->readsAlike(*before[at]))
            channels[at] = before[at];
    }
}

// The devices of an answer, from forEach(read), which hands read() each element in turn.
template <class ForEach>
bvxdata::SharedList<DeviceModel> devicesOf(std::vector<DeviceModel> read, ForEach forEach,
                                           const DeviceModel::ChannelsById* previous = nullptr) {
    size_t index = 0;
    // index counts every element, so the label that asElementObject gets names the element's
    // position in the answer.
    forEach([&read, &index, previous](JsonValue element) {
        (void)asElementObject(element, "devices", index++);
        DeviceModel& device = read.emplace_back(ReadFromJson<DeviceModel>{element});
        // Missing lists become empty ones here, so users of a listed device never meet a none
        // list.
        if (!device.channels)
            device.channels.emplace();
        if (!device.snoozes)
            device.snoozes.emplace();
        if (previous)
            shareChannels(device, *previous);
    });
    bvxdata::SharedList<DeviceModel> devices = bvxdata::makeList<DeviceModel>();
    *devices = sharedRecords(std::move(read));
    return devices;
}

} // namespace

bvxdata::SharedList<DeviceModel> DeviceModel::listFromJson(JsonValue answer) {
    const JsonArray list = asArray(answer, "the answer");
    std::vector<DeviceModel> read;
    read.reserve(list.size());
    // The lambda hands each element of the array to devicesOf's reader in order; reserve has
    // already sized the vector for all of them.
    return devicesOf(std::move(read), [&list](const auto& each) {
        for (JsonValue element : list)
            each(element);
    });
}

// The map copies each vector of pointers, so the snapshot shares the channel objects but not the
// cached devices' lists. With duplicate ids, try_emplace keeps the first device's channels.
DeviceModel::ChannelsById DeviceModel::channelsById(const std::vector<std::shared_ptr<DeviceModel>>& devices) {
    ChannelsById byId;
    byId.reserve(devices.size());
    for (const std::shared_ptr<DeviceModel>& device : devices) {
        if (device && device->id && device->channels)
            byId.try_emplace(*device->id, *device->channels);
    }
    return byId;
}

std::optional<bvxdata::SharedList<DeviceModel>> DeviceModel::listFromElements(const JsonElements& elements,
                                                                              const ChannelsById& previous) {
    bool complete = false;
    // elements reports through its return whether it handed over every element. A partial read is
    // thrown away below instead of being returned as a short list.
    bvxdata::SharedList<DeviceModel> devices = devicesOf(
        {}, [&elements, &complete](const auto& each) { complete = elements(each); }, &previous);
    if (!complete)
        return std::nullopt;
    return devices;
}

std::mutex& DeviceModel::cachedChannelsLock() {
    // A function-local static, so it is created once on first use, and that first use may come
    // from any thread.
    static std::mutex lock;
    return lock;
}

void DeviceModel::unmarkChannels() {
    if (!channels)
        return;
    // Copy-on-write: a marked channel may be the cached object that shareChannels put in place. A
    // fresh copy clears the mark without changing what the cache's devices still show.
    for (std::shared_ptr<ChannelModel>& channel : *channels) {
        if (channel && channel->alertsActive) {
            auto unmarked = std::make_shared<ChannelModel>(*channel);
            unmarked->alertsActive = false;
            channel = std::move(unmarked);
        }
    }
}
