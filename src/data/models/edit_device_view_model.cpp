/*
 * Writes the device update body; each unset number becomes 0 and an unset zone becomes an empty
 * text.
 */
#include "data/models/edit_device_view_model.h"

#include "data/models/json_write_devices.h"

// For example, a device without coordinates sends latitude 0.0 and longitude 0.0, not null.
nlohmann::ordered_json EditDeviceViewModel::toJson() const {
    return nlohmann::ordered_json{
        {"id", jsonOrNull(id)},
        {"name", jsonOrNull(name)},
        {"serialNumber", jsonOrNull(serialNumber)},
        {"latitude", latitude.value_or(0.0)},
        {"longitude", longitude.value_or(0.0)},
        {"timezone", timezone.value_or(0)},
        {"timezoneId", timezoneId.value_or(QString()).toStdString()},
        {"samplePeriod", samplePeriod.value_or(0)},
        {"locationId", locationId.value_or(0)},
    };
}
