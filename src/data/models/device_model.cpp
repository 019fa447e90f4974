#include "data/models/device_model.h"

#include "data/models/json_fields.h"
#include "data/models/record_list.h"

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

bvxdata::SharedList<DeviceModel> DeviceModel::listFromJson(JsonValue answer) {
    const JsonArray list = asArray(answer, "the answer");
    std::vector<DeviceModel> read;
    read.reserve(list.size());
    size_t index = 0;
    for (JsonValue element : list) {
        (void)asElementObject(element, "devices", index++);
        DeviceModel& device = read.emplace_back(ReadFromJson<DeviceModel>{element});
        if (!device.channels)
            device.channels.emplace();
        if (!device.snoozes)
            device.snoozes.emplace();
    }
    bvxdata::SharedList<DeviceModel> devices = bvxdata::makeList<DeviceModel>();
    *devices = sharedRecords(std::move(read));
    return devices;
}
