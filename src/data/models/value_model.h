#pragma once

#include "bvxdata/bvxdata.h"
#include "data/models/json_fields.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <unordered_map>

// The latest value of one channel, as the values load gives it.
struct ValueModel {
    std::optional<qint64> channelId;      // the channel number under the channel addressing rule
    std::optional<QString> valueAsString; // formatted by the service
    std::optional<QString> units;
    std::optional<QDateTime> timeStamp;

    // One value object of the values answer; the other keys are checked and dropped. Throws
    // FormatException.
    static ValueModel fromValueObject(JsonValue value);

    // The values answer, a list of {"deviceId", "values"}: the values of each device, a later entry for a
    // device replacing an earlier one, null or missing "values" giving an empty list. Throws
    // FormatException.
    using ByDevice = std::unordered_map<qint64, bvxdata::SharedList<ValueModel>>;
    static ByDevice batchFromJson(JsonValue answer);
    // The same from the answer's elements one at a time; none when they could not all be read.
    static std::optional<ByDevice> batchFromElements(const JsonElements& elements);
};
