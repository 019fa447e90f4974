/*
 * Picks the newest alert history entry by comparing whole-minute ages against a clock the caller
 * supplies.
 */
#include "data/models/alert_history_rule.h"

#include "data/models/alert_history_model.h"

#include <QtGlobal>

std::shared_ptr<AlertHistoryModel>
AlertHistoryRule::newestEntry(const std::vector<std::shared_ptr<AlertHistoryModel>>& history,
                              const Clock& now) {
    std::shared_ptr<AlertHistoryModel> newest;
    qint64 newestAge = 0;
    for (const std::shared_ptr<AlertHistoryModel>& entry : history) {
        // Null entries are skipped, so a history holding only nulls yields none.
        if (!entry)
            continue;
        // The times hold milliseconds, so this is the microsecond age divided by 60,000,000.
        const qint64 ageMilliseconds = now().toMSecsSinceEpoch() - entry->timeStamp.toMSecsSinceEpoch();
        // The division truncates toward zero: ages of 90 s and 30 s give 1 and 0 minutes, so the
        // second entry wins.
        const qint64 ageMinutes = ageMilliseconds / 60'000;
        if (!newest || ageMinutes < newestAge) {
            newest = entry;
            newestAge = ageMinutes;
        }
    }
    return newest;
}
