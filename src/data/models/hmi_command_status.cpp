/*
 * Maps the command status numbers the service reports onto HmiCommandStatus, and names each
 * status. A number outside the known range reads as unknown instead of failing.
 */
#include "data/models/hmi_command_status.h"

#include "data/models/json_fields.h"

HmiCommandStatus hmiCommandStatusAt(qint64 number) {
    // The range runs from idle (0) to apiFailure (5). So 3 gives timeout, while -1 or 7 give
    // unknown.
    if (number < qint64(HmiCommandStatus::idle) || number > qint64(HmiCommandStatus::apiFailure))
        return HmiCommandStatus::unknown;
    return HmiCommandStatus(number);
}

HmiCommandStatus hmiCommandStatusFromJson(JsonValue json) {
    // asIntegerPart takes the integer part of any JSON number, so 2.9 reads as 2, which is
    // acknowledged.
    return hmiCommandStatusAt(asIntegerPart(json, "the command status"));
}

QString hmiCommandStatusName(HmiCommandStatus status) {
    switch (status) {
    case HmiCommandStatus::idle:
        return QStringLiteral("idle");
    case HmiCommandStatus::inflight:
        return QStringLiteral("inflight");
    case HmiCommandStatus::acknowledged:
        return QStringLiteral("acknowledged");
    case HmiCommandStatus::timeout:
        return QStringLiteral("timeout");
    case HmiCommandStatus::unknown:
        return QStringLiteral("unknown");
    case HmiCommandStatus::apiFailure:
        return QStringLiteral("apiFailure");
    }
    // Reached only by a value outside the enumerators, such as a cast from an unchecked number.
    return QStringLiteral("unknown");
}
