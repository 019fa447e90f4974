/*
 * Decides whether a device's alerts are snoozed at a given moment by testing its snooze records in
 * list order against their start and optional duration.
 */
#include "data/models/snooze_rule.h"

#include "data/models/device_model.h"

bool SnoozeRule::isSnoozeActive(const DeviceSnoozesDTO& snooze, const QDateTime& now) {
    if (!snooze.scheduledStart.isValid() || !(snooze.scheduledStart < now))
        return false;
    // Without a duration the snooze lasts as long as the device's record holds it.
    if (!snooze.durationInMinutes)
        return true;
    // A start of 10:00 with 30 minutes is active up to, but not at, 10:30; a start equal to now
    // was already rejected above.
    return now < snooze.scheduledStart.addSecs(*snooze.durationInMinutes * 60);
}

std::shared_ptr<DeviceSnoozesDTO> SnoozeRule::firstActiveSnooze(const DeviceModel& device,
                                                                const QDateTime& now) {
    if (!device.snoozes)
        return nullptr;
    for (const std::shared_ptr<DeviceSnoozesDTO>& snooze : *device.snoozes) {
        if (snooze && isSnoozeActive(*snooze, now))
            return snooze;
    }
    return nullptr;
}
