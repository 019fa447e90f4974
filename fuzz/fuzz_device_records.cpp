// The device, channel, value, snooze, location and flow meter readers, and the list answers of the device
// and location repositories.
#include "fuzz_input.h"

#include "data/models/channel_addressing.h"
#include "data/models/device_model.h"
#include "data/models/flow_meter_data_model.h"
#include "data/models/location_model.h"
#include "data/models/value_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<JsonDocumentPointer> document = fuzz::parse(data, size);
    if (!document)
        return 0;
    const JsonValue root = (*document)->root();

    // Each device's snoozes and channels are written back, and each channel's number is worked out
    // from its device's part number under ChannelAddressing::latestValue.
    fuzz::attempt([&] {
        const auto devices = DeviceModel::listFromJson(root);
        for (const auto& device : *devices) {
            for (const auto& snooze : *device->snoozes)
                fuzz::write(snooze->toJson());
            for (const auto& channel : *device->channels) {
                fuzz::write(channel->toJson());
                (void)ChannelAddressing::channelNumber(*channel, device->partNumber,
                                                       ChannelAddressing::latestValue);
            }
        }
    });
    // Each list reader gets its own attempt, so one that throws does not stop the others from
    // reading the same root.
    fuzz::attempt([&] { (void)ValueModel::batchFromJson(root); });
    fuzz::attempt([&] {
        const auto meters = FlowMeterDataModel::listFromJson(root);
        for (const auto& meter : *meters)
            fuzz::write(meter->toJson());
    });
    fuzz::attempt([&] { (void)LocationModel::listFromJson(root); });

    // Single-record readers meet the root and, when it is a list, each element. Value objects are
    // only read, not written back.
    fuzz::eachObject(root, [](JsonValue value) { fuzz::write(ChannelModel::fromJson(value).toJson()); });
    fuzz::eachObject(root, [](JsonValue value) { fuzz::write(DeviceSnoozesDTO::fromJson(value).toJson()); });
    fuzz::eachObject(root, [](JsonValue value) { (void)ValueModel::fromValueObject(value); });
    return 0;
}
