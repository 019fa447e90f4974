/*
 * Reads a device snooze from the service's JSON and writes it back. fromJson treats scheduledStart
 * as required, and gives repeatDays and status an empty text when they are missing. toJson writes
 * every field, with null for the optional ones that are unset.
 */
#include "data/models/device_snoozes_dto.h"

#include "core/text/date_time_text.h"
#include "data/models/json_fields.h"
#include "data/models/json_write_devices.h"

DeviceSnoozesDTO DeviceSnoozesDTO::fromJson(JsonValue value) {
    JsonFields fields(value, "a snooze");
    DeviceSnoozesDTO snooze;
    snooze.id = fields.optionalInteger("id");
    snooze.deviceId = fields.optionalInteger("deviceId");
    snooze.userId = fields.optionalInteger("userId");
    snooze.scheduledStart = fields.dateTime("scheduledStart");
    snooze.durationInMinutes = fields.optionalInteger("durationInMinutes");
    snooze.reason = fields.optionalText("reason");
    snooze.repeat = fields.optionalText("repeat");
    // These two never stay unset: a missing key reads as an empty text.
    snooze.repeatDays = fields.optionalText("repeatDays").value_or(QString());
    snooze.status = fields.optionalText("status").value_or(QString());
    return snooze;
}

nlohmann::ordered_json DeviceSnoozesDTO::toJson() const {
    // Key order matches the read order. scheduledStart goes through DateTimeText::isoForm, and
    // repeatDays and status go through jsonText because they are plain texts rather than
    // optionals.
    return nlohmann::ordered_json{
        {"id", jsonOrNull(id)},
        {"deviceId", jsonOrNull(deviceId)},
        {"userId", jsonOrNull(userId)},
        {"scheduledStart", jsonText(DateTimeText::isoForm(scheduledStart))},
        {"durationInMinutes", jsonOrNull(durationInMinutes)},
        {"reason", jsonOrNull(reason)},
        {"repeat", jsonOrNull(repeat)},
        {"repeatDays", jsonText(repeatDays)},
        {"status", jsonText(status)},
    };
}
