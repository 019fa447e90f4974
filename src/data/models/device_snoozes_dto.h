#pragma once

#include "data/models/json_fields.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <optional>

// A pause of a device's alerts.
struct DeviceSnoozesDTO {
    std::optional<qint64> id; // the cancellation names it
    std::optional<qint64> deviceId;
    std::optional<qint64> userId; // who made the snooze
    QDateTime scheduledStart;     // required; UTC or local time as read or built
    std::optional<qint64> durationInMinutes;
    std::optional<QString> reason;
    std::optional<QString> repeat;
    QString repeatDays;
    QString status;

    // Throws FormatException, also when "scheduledStart" is missing.
    static DeviceSnoozesDTO fromJson(JsonValue value);
    // All keys; "scheduledStart" ends in Z only for a UTC time.
    nlohmann::ordered_json toJson() const;
};
