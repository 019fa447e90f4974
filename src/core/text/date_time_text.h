#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

// The two text forms of a date-time on the wire and the ISO 8601 reader. A date-time is either UTC or
// local time; only UTC texts carry a zone designator ("Z"). Qt date-times hold milliseconds, so the
// microsecond digits that the forms add when they are not zero never appear.
class DateTimeText {
public:
    DateTimeText() = delete;

    // "2024-03-01T10:00:00Z", "2024-03-01 10:00:00.123", "20240301T100000+0200", ... A text with a zone
    // designator (Z or an offset) gives a UTC date-time, one without gives local time. Digits of the
    // fraction beyond milliseconds are dropped. Throws FormatException when the text is not such a date.
    static QDateTime parseIso(QStringView text);

    // "2024-03-01 10:00:00.000", a trailing Z for a UTC time.
    static QString defaultForm(const QDateTime& dateTime);
    // "2024-03-01T10:00:00.000", a trailing Z for a UTC time.
    static QString isoForm(const QDateTime& dateTime);

private:
    static QString _form(const QDateTime& dateTime, QChar separator, bool wideYears);
};
