/*
 * Keeps both ends cut to the minute in local time, and after each accepted write pulls the other
 * end along so the start never passes the end, then emits changed.
 */
#include "core/ui/date_time_range.h"

QDateTime DateTimeRange::_toMinute(const QDateTime& time) {
    const QDateTime local = time.toLocalTime();
    return QDateTime(local.date(), QTime(local.time().hour(), local.time().minute()));
}

void DateTimeRange::setStart(const QDateTime& start) {
    if (!start.isValid())
        return;
    _start = _toMinute(start);
    if (_end.isValid() && _end < _start)
        _end = _start;
    emit changed();
}

void DateTimeRange::setEnd(const QDateTime& end) {
    if (!end.isValid())
        return;
    _end = _toMinute(end);
    if (_start.isValid() && _start > _end)
        _start = _end;
    emit changed();
}

void DateTimeRange::reset(const QDateTime& start, const QDateTime& end) {
    _start = QDateTime();
    _end = QDateTime();
    setEnd(end);
    // Both ends are cleared first so the old values cannot clamp the new ones. A start after the
    // end becomes the end, so 14:00 to 12:00 opens as 12:00 to 12:00.
    setStart(start.isValid() && end.isValid() && start > end ? end : start);
}
