#pragma once

#include <QDateTime>
#include <memory>

struct DeviceModel;
struct DeviceSnoozesDTO;

// When a device's alerts are snoozed: a snooze counts from its scheduled start, and for its duration
// when it has one. The present moment is passed in, so views and tests can fix it.
class SnoozeRule {
public:
    SnoozeRule() = delete;

    // Started before now and, with a duration, not yet over (now before start + duration).
    static bool isSnoozeActive(const DeviceSnoozesDTO& snooze, const QDateTime& now);
    // The device's first active snooze; none without a snooze list.
    static std::shared_ptr<DeviceSnoozesDTO> firstActiveSnooze(const DeviceModel& device,
                                                               const QDateTime& now);
    static bool isSnoozed(const DeviceModel& device, const QDateTime& now) {
        return firstActiveSnooze(device, now) != nullptr;
    }
};
