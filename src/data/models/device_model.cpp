#include "data/models/device_model.h"

#include "data/models/json_fields.h"
#include "data/models/record_list.h"

#include <unordered_map>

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

// The devices read before, by id, whose channels a new read may share.
class PreviousDevices {
public:
    explicit PreviousDevices(const std::vector<std::shared_ptr<DeviceModel>>& devices) {
        _byId.reserve(devices.size());
        for (const std::shared_ptr<DeviceModel>& device : devices) {
            if (device && device->id)
                _byId.try_emplace(*device->id, device.get());
        }
    }

    // Each channel read again that is alike the one at its place before becomes that one, so that a
    // reload that changes little holds one copy of its channels, not two.
    void shareChannels(DeviceModel& device) const {
        const auto found = device.id ? _byId.find(*device.id) : _byId.end();
        if (found == _byId.end() || !found->second->channels || !device.channels)
            return;
        const std::vector<std::shared_ptr<ChannelModel>>& before = *found->second->channels;
        std::vector<std::shared_ptr<ChannelModel>>& channels = *device.channels;
        for (std::size_t at = 0; at < channels.size() && at < before.size(); ++at) {
            if (channels[at] && before[at] && channels[at]->readsAlike(*before[at]))
                channels[at] = before[at];
        }
    }

private:
    std::unordered_map<qint64, const DeviceModel*> _byId;
};

// The devices of an answer, from forEach(read), which hands read() each element in turn.
template <class ForEach>
bvxdata::SharedList<DeviceModel> devicesOf(std::vector<DeviceModel> read, ForEach forEach,
                                           const PreviousDevices* previous = nullptr) {
    size_t index = 0;
    forEach([&read, &index, previous](JsonValue element) {
        (void)asElementObject(element, "devices", index++);
        DeviceModel& device = read.emplace_back(ReadFromJson<DeviceModel>{element});
        if (!device.channels)
            device.channels.emplace();
        if (!device.snoozes)
            device.snoozes.emplace();
        if (previous)
            previous->shareChannels(device);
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
    return devicesOf(std::move(read), [&list](const auto& each) {
        for (JsonValue element : list)
            each(element);
    });
}

std::optional<bvxdata::SharedList<DeviceModel>>
DeviceModel::listFromElements(const JsonElements& elements,
                              const std::vector<std::shared_ptr<DeviceModel>>& previous) {
    const PreviousDevices before(previous);
    bool complete = false;
    bvxdata::SharedList<DeviceModel> devices = devicesOf(
        {}, [&elements, &complete](const auto& each) { complete = elements(each); }, &before);
    if (!complete)
        return std::nullopt;
    return devices;
}

void DeviceModel::unmarkChannels() {
    if (!channels)
        return;
    for (std::shared_ptr<ChannelModel>& channel : *channels) {
        if (channel && channel->alertsActive) {
            auto unmarked = std::make_shared<ChannelModel>(*channel);
            unmarked->alertsActive = false;
            channel = std::move(unmarked);
        }
    }
}
