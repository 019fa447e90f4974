#pragma once

#include "screens/trend/trend_chart_content.h"

#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What TrendChart.qml draws, published from the chart content: the axes, the lines with their runs, and
// the time window that wheel, pinch and drag move. The view builds its axes and series from it whenever
// revision changes and fills each series through fillRun, with one replace per run.
class TrendChartModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the trend page controller")
    Q_PROPERTY(Kind kind READ kind NOTIFY revisionChanged)
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    // Each {name, title, rightSide, min, max, labelFormat}, min and max as shown, title the name as the
    // axis takes it.
    Q_PROPERTY(QVariantList axes READ axes NOTIFY revisionChanged)
    // Each {name, axisName, color, runs}.
    Q_PROPERTY(QVariantList lines READ lines NOTIFY revisionChanged)
    Q_PROPERTY(QDateTime timeMin READ timeMin NOTIFY timeWindowChanged)
    Q_PROPERTY(QDateTime timeMax READ timeMax NOTIFY timeWindowChanged)
    Q_PROPERTY(QString timeLabelFormat READ timeLabelFormat NOTIFY timeWindowChanged)

public:
    enum class Kind { Nothing, DeviceNotFound, Chart };
    Q_ENUM(Kind)

    explicit TrendChartModel(QObject* parent = nullptr);

    // The time window starts on the samples, or on the period when there are none.
    void setContent(TrendChartContent content, const QDateTime& periodStart, const QDateTime& periodEnd);
    const TrendChartContent& content() const { return _content; }

    Kind kind() const { return Kind(int(_content.kind)); }
    int revision() const { return _revision; }
    QVariantList axes() const;
    QVariantList lines() const;
    QDateTime timeMin() const { return QDateTime::fromMSecsSinceEpoch(_timeMin); }
    QDateTime timeMax() const { return QDateTime::fromMSecsSinceEpoch(_timeMax); }
    QString timeLabelFormat() const { return labelFormatFor(_timeMax - _timeMin); }

    // Replaces the points of a LineSeries (a QXYSeries) with one run at once.
    Q_INVOKABLE bool fillRun(QObject* series, int line, int run) const;

    // Moves the value axis of a new series to its side; the view's own axis setters add every axis on
    // the left.
    Q_INVOKABLE bool placeAxis(QObject* series, QObject* axis, bool rightSide) const;

    // Wheel and pinch: factor above 1 zooms in, the time under anchor (0 left edge, 1 right) stays put.
    Q_INVOKABLE void zoomTime(double factor, double anchor);
    // Drag: a fraction of the plot width; the content follows the pointer.
    Q_INVOKABLE void panTime(double fraction);
    // Double tap: zoom in twice about the point.
    Q_INVOKABLE void zoomInAt(double anchor) { zoomTime(2.0, anchor); }

    // For the trackball: the sample of each line nearest to the time, as {line, x, y, text}; lines without
    // samples give none.
    Q_INVOKABLE QVariantList nearestSamples(double timeMs) const;

    // The time within a day; the date and time up to two weeks ("Dec 14 01:16"); dates beyond.
    static QString labelFormatFor(qint64 spanMs);

signals:
    void revisionChanged();
    void timeWindowChanged();

private:
    void _setTimeWindow(qint64 min, qint64 max);

    TrendChartContent _content;
    int _revision = 0;
    qint64 _timeMin = 0;
    qint64 _timeMax = 1;
};
