#pragma once

#include "data/models/json_fields.h"

#include <QDateTime>
#include <QtGlobal>
#include <optional>

// One occurrence of an alert. The reader checks and drops "alertDefinitionId" and "setReadingId".
struct AlertHistoryModel {
    std::optional<qint64> id;
    qint64 clearReadingId = 0; // 0: the alert has not cleared
    QDateTime timeStamp;       // required
    // The microseconds within the time stamp's millisecond, which a QDateTime cannot hold.
    int microseconds = 0;

    // Throws FormatException, also when "timeStamp" is missing.
    static AlertHistoryModel fromJson(JsonValue value);
};
