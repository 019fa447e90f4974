/*
 * Reads one alert history entry and takes "timeStamp" twice: once as a QDateTime, which keeps
 * milliseconds, and once as raw text, from which microsecondsIn recovers the next three fraction
 * digits.
 */
#include "data/models/alert_history_model.h"

#include "data/models/json_fields.h"

#include <string_view>

namespace {

// The fraction's fourth to sixth digits, a shorter fraction padded with zeros; later digits are dropped.
int microsecondsIn(std::string_view text) {
    const size_t point = text.find_first_of(".,");
    if (point == std::string_view::npos)
        return 0;
    size_t end = point + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    const std::string_view fraction = text.substr(point + 1, end - point - 1);
    int microseconds = 0;
    // Takes the digits at fraction positions 3 to 5: ".1234567" gives 456, ".1234" gives 400, and
    // ".12" gives 0.
    for (size_t index = 3; index < 6; ++index)
        microseconds = microseconds * 10 + (index < fraction.size() ? fraction[index] - '0' : 0);
    return microseconds;
}

} // namespace

AlertHistoryModel AlertHistoryModel::fromJson(JsonValue value) {
    JsonFields fields(value, "an alert history entry");
    AlertHistoryModel entry;
    entry.id = fields.optionalInteger("id");
    fields.dropInteger("alertDefinitionId");
    fields.dropInteger("setReadingId");
    // An absent clearReadingId becomes 0, the mark of an alert that has not cleared.
    entry.clearReadingId = fields.optionalInteger("clearReadingId").value_or(0);
    entry.timeStamp = fields.dateTime("timeStamp");
    entry.microseconds = microsecondsIn(fields.utf8("timeStamp"));
    return entry;
}
