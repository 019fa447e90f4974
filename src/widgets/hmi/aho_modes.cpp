/*
 * Gives each mode its lower-case name; off, and any value not listed, falls through to "off".
 */
#include "widgets/hmi/aho_modes.h"

QString ahoModeName(AHOModes mode) {
    switch (mode) {
    case AHOModes::hand:
        return QStringLiteral("hand");
    case AHOModes::auto_:
        return QStringLiteral("auto");
    case AHOModes::off:
        break;
    }
    return QStringLiteral("off");
}
