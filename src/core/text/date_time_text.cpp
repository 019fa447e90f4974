/*
 * Reads ISO 8601 date-times with one regular expression and writes the two wire forms through one
 * shared formatter. parseIso turns the captured groups into a QDate and QTime, rejects impossible
 * values, and applies any zone offset to reach UTC. defaultForm and isoForm differ only in the
 * date-time separator and in whether years outside 0..9999 get six signed digits.
 */
#include "core/text/date_time_text.h"

#include "core/errors/exceptions.h"

#include <QRegularExpression>
#include <cstdlib>

namespace {

// Example: 12345 gives "+012345" in the wide form and "12345" otherwise; -5 gives "-000005" wide
// and "-0005" otherwise, since the padding counts only the absolute value.
QString yearText(int year, bool wide) {
    // Four digits, or six with a sign for the ISO form outside 0..9999.
    if (wide && (year < 0 || year > 9999))
        return (year < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
               QStringLiteral("%1").arg(std::abs(year), 6, 10, QLatin1Char('0'));
    return (year < 0 ? QStringLiteral("-") : QString()) +
           QStringLiteral("%1").arg(std::abs(year), 4, 10, QLatin1Char('0'));
}

[[noreturn]] void invalid(QStringView text) {
    throw FormatException(QStringLiteral("Invalid date format %1").arg(text));
}

} // namespace

QDateTime DateTimeText::parseIso(QStringView text) {
    // Groups: 1 year, 2 month, 3 day, 4 to 6 hour, minute and second, 7 fraction, 8 the whole
    // zone, 9 the offset sign, 10 and 11 the offset hours and minutes. The pattern is static, so
    // it is compiled once.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
        R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        invalid(text);
    // An absent group reads as 0, so a text with a date alone gives midnight.
    const auto number = [&match](int group) { return match.capturedView(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    int milliseconds = 0;
    if (match.hasCaptured(7))
        milliseconds = match.capturedView(7).left(3).toString().leftJustified(3, QLatin1Char('0')).toInt();
    const QTime time(number(4), number(5), number(6), milliseconds);
    // Catches values the pattern lets through but the calendar or clock does not, such as month 13
    // or hour 25.
    if (!date.isValid() || !time.isValid())
        invalid(text);
    if (!match.hasCaptured(8))
        return QDateTime(date, time, Qt::LocalTime);
    QDateTime utc(date, time, Qt::UTC);
    if (match.hasCaptured(9)) {
        const int offsetSeconds = (number(10) * 60 + number(11)) * 60;
        // An offset says how far the local clock runs ahead of UTC, so it is taken away:
        // 10:00+02:00 gives 08:00 UTC, and 10:00-02:00 gives 12:00 UTC.
        utc = utc.addSecs(match.capturedView(9) == u"-" ? offsetSeconds : -offsetSeconds);
    }
    return utc;
}

QString DateTimeText::defaultForm(const QDateTime& dateTime) {
    return _form(dateTime, QLatin1Char(' '), false);
}

QString DateTimeText::isoForm(const QDateTime& dateTime) {
    return _form(dateTime, QLatin1Char('T'), true);
}

QString DateTimeText::_form(const QDateTime& dateTime, QChar separator, bool wideYears) {
    // Local time as it is; any other zone or offset is written as the same instant in UTC.
    const bool local = dateTime.timeSpec() == Qt::LocalTime;
    const QDateTime held = local ? dateTime : dateTime.toUTC();
    const QDate date = held.date();
    const QTime time = held.time();
    return yearText(date.year(), wideYears) +
           QStringLiteral("-%1-%2%3%4:%5:%6.%7")
               .arg(date.month(), 2, 10, QLatin1Char('0'))
               .arg(date.day(), 2, 10, QLatin1Char('0'))
               .arg(separator)
               .arg(time.hour(), 2, 10, QLatin1Char('0'))
               .arg(time.minute(), 2, 10, QLatin1Char('0'))
               .arg(time.second(), 2, 10, QLatin1Char('0'))
               .arg(time.msec(), 3, 10, QLatin1Char('0')) +
           (local ? QString() : QStringLiteral("Z"));
}
