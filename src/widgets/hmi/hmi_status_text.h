#pragma once

#include "data/models/hmi_command_status.h"
#include "widgets/hmi/aho_modes.h"

#include <QString>

// The enumerations' text forms: "HmiCommandStatus.acknowledged", "AHOModes.hand".
QString hmiCommandStatusText(HmiCommandStatus status);
QString ahoModeText(AHOModes mode);
