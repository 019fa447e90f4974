#pragma once

#include <QString>
#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <optional>

// The body of a device update, built from the cached device by the devices page.
struct EditDeviceViewModel {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> serialNumber;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<qint64> timezone;
    std::optional<QString> timezoneId;
    std::optional<qint64> samplePeriod;
    std::optional<qint64> locationId;

    // Always all nine keys; the service wants numbers and a zone text where the device has none.
    nlohmann::ordered_json toJson() const;
};
