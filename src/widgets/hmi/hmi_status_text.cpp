/*
 * Each text is the enumerator's name, from hmiCommandStatusName or ahoModeName, after the
 * enumeration's name and a dot.
 */
#include "widgets/hmi/hmi_status_text.h"

QString hmiCommandStatusText(HmiCommandStatus status) {
    return QStringLiteral("HmiCommandStatus.") + hmiCommandStatusName(status);
}

QString ahoModeText(AHOModes mode) {
    return QStringLiteral("AHOModes.") + ahoModeName(mode);
}
