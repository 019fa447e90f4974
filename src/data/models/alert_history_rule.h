#pragma once

#include <QDateTime>
#include <functional>
#include <memory>
#include <vector>

struct AlertHistoryModel;

// Which entry of an alert history is the newest.
class AlertHistoryRule {
public:
    AlertHistoryRule() = delete;

    using Clock = std::function<QDateTime()>;

    // The entry with the fewest whole minutes between its time stamp and the present moment (truncated
    // toward zero, the present read anew for each entry); the first of equals wins, and an entry stamped a
    // minute or more ahead counts negative minutes. None for an empty history.
    static std::shared_ptr<AlertHistoryModel>
    newestEntry(const std::vector<std::shared_ptr<AlertHistoryModel>>& history, const Clock& now);
};
