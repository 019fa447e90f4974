/*
 * Holds a TrendChartContent and a time window in epoch milliseconds, and publishes them to QML as
 * variant lists and date-times. setContent replaces the content, bumps the revision and sets the
 * window from the samples' time extent. The view then rebuilds its axes and series from axes and
 * lines, fills each run through fillRun and moves axes with placeAxis. zoomTime and panTime change
 * only the window, so they signal timeWindowChanged and never revisionChanged. nearestSamples and
 * labelFormatFor serve the trackball and the time-axis labels.
 */
#include "screens/trend/trend_chart_model.h"

#include <QAbstractAxis>
#include <QChart>
#include <QXYSeries>
#include <QtMath>
#include <algorithm>
#include <limits>

namespace {

// The narrowest window a zoom goes to.
constexpr qint64 minimumSpanMs = 60 * 1000;

} // namespace

TrendChartModel::TrendChartModel(QObject* parent) : QObject(parent) {}

void TrendChartModel::setContent(TrendChartContent content, const QDateTime& periodStart,
                                 const QDateTime& periodEnd) {
    _content = std::move(content);
    qint64 low = std::numeric_limits<qint64>::max();
    qint64 high = std::numeric_limits<qint64>::min();
    // Each run's extent is taken from its first and last points.
    for (const TrendLine& line : _content.lines) {
        for (const QList<QPointF>& run : line.runs) {
            if (run.isEmpty())
                continue;
            low = std::min(low, qint64(run.front().x()));
            high = std::max(high, qint64(run.back().x()));
        }
    }
    // With no points, or with every point at one instant, the window falls back to the period and
    // spans at least a minute: an empty period from 10:00 to 10:00 becomes 10:00 to 10:01.
    if (low >= high) {
        low = periodStart.toMSecsSinceEpoch();
        high = std::max(periodEnd.toMSecsSinceEpoch(), low + minimumSpanMs);
    }
    // The revision rises on every call, even for equal content, so the view always rebuilds.
    ++_revision;
    _setTimeWindow(low, high);
    emit revisionChanged();
}

QVariantList TrendChartModel::axes() const {
    QVariantList result;
    for (size_t index = 0; index < _content.axes.size(); ++index) {
        const TrendAxis& axis = _content.axes[index];
        // Ranges are computed at each read from the current lines bound to the axis.
        const auto [min, max] = _content.shownRange(index);
        // The chart reads an axis title as HTML: escaped, a name is drawn as it is.
        result.append(QVariantMap{{"name", axis.name},
                                  {"title", axis.name.toHtmlEscaped()},
                                  {"rightSide", axis.rightSide},
                                  {"min", min},
                                  {"max", max},
                                  {"labelFormat", axis.labelFormat}});
    }
    return result;
}

QVariantList TrendChartModel::lines() const {
    QVariantList result;
    for (const TrendLine& line : _content.lines)
        result.append(QVariantMap{{"name", line.name},
                                  {"axisName", line.axisName},
                                  {"color", line.color},
                                  {"runs", int(line.runs.size())}});
    return result;
}

bool TrendChartModel::fillRun(QObject* series, int line, int run) const {
    auto* xy = qobject_cast<QXYSeries*>(series);
    // A series that is not XY, or a line index out of range, gives false and leaves the series as
    // it was.
    if (!xy || line < 0 || size_t(line) >= _content.lines.size())
        return false;
    const std::vector<QList<QPointF>>& runs = _content.lines[size_t(line)].runs;
    if (run < 0 || size_t(run) >= runs.size())
        return false;
    xy->replace(runs[size_t(run)]);
    return true;
}

bool TrendChartModel::placeAxis(QObject* series, QObject* axis, bool rightSide) const {
    auto* line = qobject_cast<QAbstractSeries*>(series);
    auto* valueAxis = qobject_cast<QAbstractAxis*>(axis);
    // A series not yet in a chart gives false, since the axis can only be moved within a chart.
    if (!line || !valueAxis || !line->chart())
        return false;
    const Qt::Alignment side = rightSide ? Qt::AlignRight : Qt::AlignLeft;
    if (valueAxis->alignment() == side)
        return true;
    // The axis goes with every series already attached to it.
    const QList<QAbstractSeries*> attached = line->chart()->series();
    // The users are collected before removal, so each can be attached again once the axis is back
    // on its new side.
    QList<QAbstractSeries*> users;
    for (QAbstractSeries* other : attached) {
        if (other->attachedAxes().contains(valueAxis))
            users.append(other);
    }
    QChart* chart = line->chart();
    chart->removeAxis(valueAxis);
    chart->addAxis(valueAxis, side);
    for (QAbstractSeries* other : users)
        other->attachAxis(valueAxis);
    return true;
}

void TrendChartModel::_setTimeWindow(qint64 min, qint64 max) {
    // An unchanged window emits nothing.
    if (min == _timeMin && max == _timeMax)
        return;
    _timeMin = min;
    _timeMax = max;
    emit timeWindowChanged();
}

void TrendChartModel::zoomTime(double factor, double anchor) {
    // Zero, negative and NaN factors are ignored.
    if (!(factor > 0.0))
        return;
    anchor = std::clamp(anchor, 0.0, 1.0);
    const double span = double(_timeMax - _timeMin);
    // A one-hour window zoomed by 2 becomes 30 minutes; a 90-second window zoomed by 2 stops at 60
    // seconds, not 45.
    const double newSpan = std::max(span / factor, double(minimumSpanMs));
    const double pivot = double(_timeMin) + span * anchor;
    // For a window from 0 to 3,600,000 with anchor 0.25 and factor 2: the pivot is 900,000, the
    // new span is 1,800,000, and min is 900,000 - 450,000 = 450,000. The window becomes 450,000 to
    // 2,250,000, with the pivot still a quarter of the way in.
    const qint64 min = qint64(std::llround(pivot - newSpan * anchor));
    _setTimeWindow(min, min + qint64(std::llround(newSpan)));
}

void TrendChartModel::panTime(double fraction) {
    // A positive fraction moves both ends earlier: in a one-hour window, 0.1 shifts them six
    // minutes back. Neither end is bounded.
    const qint64 shift = qint64(std::llround(double(_timeMax - _timeMin) * fraction));
    _setTimeWindow(_timeMin - shift, _timeMax - shift);
}

QVariantList TrendChartModel::nearestSamples(double timeMs) const {
    QVariantList result;
    for (size_t index = 0; index < _content.lines.size(); ++index) {
        const TrendLine& line = _content.lines[index];
        const QPointF* nearest = nullptr;
        for (const QList<QPointF>& run : line.runs) {
            for (const QPointF& point : run) {
                // The strict comparison keeps the first point found when two are equally near.
                if (!nearest || std::abs(point.x() - timeMs) < std::abs(nearest->x() - timeMs))
                    nearest = &point;
            }
        }
        if (!nearest)
            continue;
        // The time is shown in local time, to the minute.
        const QString when =
            QDateTime::fromMSecsSinceEpoch(qint64(nearest->x())).toString(u"yyyy/MM/dd HH:mm");
        result.append(
            QVariantMap{{"line", int(index)},
                        {"x", nearest->x()},
                        {"y", nearest->y()},
                        {"color", line.color},
                        {"text", line.name + QStringLiteral(": ") + QString::asprintf("%.3f", nearest->y()) +
                                     QStringLiteral("\n") + when}});
    }
    return result;
}

// For example a three-day span gets "MMM d HH:mm", while exactly one day still shows times only.
QString TrendChartModel::labelFormatFor(qint64 spanMs) {
    constexpr qint64 day = 24LL * 3600 * 1000;
    // Past one day a time alone names two moments.
    if (spanMs <= day)
        return QStringLiteral("HH:mm");
    if (spanMs <= 14 * day)
        return QStringLiteral("MMM d HH:mm");
    return QStringLiteral("yyyy/MM/dd");
}
