#pragma once

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The range that DateTimeRangePicker edits: a start and an end in local time, to the minute. The start is
// never after the end: moving one end past the other takes the other along.
class DateTimeRange : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDateTime start READ start WRITE setStart NOTIFY changed)
    Q_PROPERTY(QDateTime end READ end WRITE setEnd NOTIFY changed)

public:
    using QObject::QObject;

    QDateTime start() const { return _start; }
    QDateTime end() const { return _end; }
    void setStart(const QDateTime& start);
    void setEnd(const QDateTime& end);
    // Both at once, for opening the picker; a start after the end is moved to the end.
    Q_INVOKABLE void reset(const QDateTime& start, const QDateTime& end);

    // The day keeps the time of day, the time keeps the day.
    Q_INVOKABLE void setStartDay(const QDate& day) { setStart(QDateTime(day, _start.time())); }
    Q_INVOKABLE void setEndDay(const QDate& day) { setEnd(QDateTime(day, _end.time())); }
    Q_INVOKABLE void setStartTime(int hour, int minute) {
        setStart(QDateTime(_start.date(), QTime(hour, minute)));
    }
    Q_INVOKABLE void setEndTime(int hour, int minute) { setEnd(QDateTime(_end.date(), QTime(hour, minute))); }

signals:
    void changed();

private:
    static QDateTime _toMinute(const QDateTime& time);

    QDateTime _start;
    QDateTime _end;
};
