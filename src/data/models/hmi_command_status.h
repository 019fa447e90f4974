#pragma once

#include "data/models/json_fields.h"

#include <QString>
#include <QtGlobal>

// The state of a written command; the position is the status number the service reports.
enum class HmiCommandStatus {
    idle,         // written, not yet taken up
    inflight,     // being carried out
    acknowledged, // carried out
    timeout,
    unknown,    // the service has no state for the command
    apiFailure, // reading the status failed
};

// HmiCommandStatus.values[n]; a number outside the six positions is unknown.
HmiCommandStatus hmiCommandStatusAt(qint64 number);
// The status number of an answer (any JSON number, its integer part); throws FormatException otherwise.
HmiCommandStatus hmiCommandStatusFromJson(JsonValue json);
// "idle", "inflight", ...
QString hmiCommandStatusName(HmiCommandStatus status);
