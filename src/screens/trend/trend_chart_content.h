#pragma once

#include "data/models/device_model.h"
#include "data/models/saved_trend_graph_model.h"
#include "data/models/trend_series_values_model.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct ChannelModel;

// One vertical axis: the primary one for the first series, one more for each further series.
struct TrendAxis {
    QString name; // also its title; lines bind to an axis by it
    bool rightSide = false;
    // As the channel stores them; none scales that end to the data.
    std::optional<double> min;
    std::optional<double> max;
    QString labelFormat; // printf form; empty for the axis's own
};

// The line of one entry of the samples: one run of points per stretch of finite values, since the chart
// would join the neighbours of a point it cannot draw.
struct TrendLine {
    QString name;
    QString axisName;
    QColor color;
    std::vector<QList<QPointF>> runs; // x in epoch milliseconds, y the value / 100; at least one run
};

// One cell of the legend grid; an empty cell for a series whose device is not known.
struct TrendLegendCell {
    bool empty = true;
    QColor color;
    QString channelName;
};

// What the trend page draws for the selected graph and its samples, looked up in the device cache.
struct TrendChartContent {
    enum class Kind { Nothing, DeviceNotFound, Chart };

    Kind kind = Kind::Nothing;
    std::vector<TrendAxis> axes;
    std::vector<TrendLine> lines;
    std::vector<TrendLegendCell> legend;

    // The range the axis shows: its stated ends, the data bound to it for the others (a little wider, so
    // the line does not run along the frame).
    std::pair<double, double> shownRange(size_t axis) const;

    // The legend needs only the graph; the chart needs samples too (none: Nothing).
    static TrendChartContent build(const SavedTrendGraphModel* graph,
                                   const std::vector<TrendSeriesValuesModel>* samples,
                                   const std::vector<std::shared_ptr<DeviceModel>>& devices);

    // The first device with the id, and its channel by the page's addressing (slot for "KV" and "DAXO").
    static std::shared_ptr<DeviceModel> findDevice(const std::vector<std::shared_ptr<DeviceModel>>& devices,
                                                   qint64 deviceId);
    static std::shared_ptr<ChannelModel> findChannel(const DeviceModel* device, qint64 channelNumber);
    // "<device name>_<channel name>", "Unknown" for what is not found.
    static QString seriesName(const std::vector<std::shared_ptr<DeviceModel>>& devices, qint64 deviceId,
                              qint64 channelNumber);
    // The chart's own colour for the line at this position, for a line no series names.
    static QColor paletteColor(size_t line);
    static std::vector<QList<QPointF>> runsOf(const std::vector<TrendSeriesValueModel>& samples);
};
