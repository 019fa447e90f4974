/*
 * Turns a saved trend graph, its sample lists and the device cache into what the chart draws:
 * legend cells, one axis per series, one line per sample entry split into runs of finite points,
 * and each axis's range. build fills the legend from the graph alone. It then stops at Nothing
 * without samples or series, and at DeviceNotFound when the first series' device is missing;
 * otherwise the result is a Chart with axes and lines. Lines bind to axes by the seriesName text,
 * and shownRange later reads the points of the lines bound to an axis to size it.
 */
#include "screens/trend/trend_chart_content.h"

#include "data/models/channel_addressing.h"
#include "data/models/channel_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString unknown = QStringLiteral("Unknown");

TrendAxis valueAxis(const QString& name, const ChannelModel* channel, bool rightSide) {
    TrendAxis axis{name, rightSide, std::nullopt, std::nullopt, {}};
    if (!channel)
        return axis;
    axis.min = channel->rangeMin;
    axis.max = channel->rangeMax;
    // A range that holds nothing would draw no line at all.
    if (axis.min && axis.max && !(*axis.min < *axis.max)) {
        axis.min.reset();
        axis.max.reset();
    }
    return axis;
}

} // namespace

std::shared_ptr<DeviceModel>
TrendChartContent::findDevice(const std::vector<std::shared_ptr<DeviceModel>>& devices, qint64 deviceId) {
    // Null entries are skipped, and with duplicate ids the first match wins.
    for (const std::shared_ptr<DeviceModel>& device : devices) {
        if (device && device->id == deviceId)
            return device;
    }
    return nullptr;
}

std::shared_ptr<ChannelModel> TrendChartContent::findChannel(const DeviceModel* device,
                                                             qint64 channelNumber) {
    if (!device)
        return nullptr;
    return ChannelAddressing::findChannel(*device, channelNumber, ChannelAddressing::trendPage);
}

QString TrendChartContent::seriesName(const std::vector<std::shared_ptr<DeviceModel>>& devices,
                                      qint64 deviceId, qint64 channelNumber) {
    const std::shared_ptr<DeviceModel> device = findDevice(devices, deviceId);
    const std::shared_ptr<ChannelModel> channel = findChannel(device.get(), channelNumber);
    // For example a device named Pump whose channel is not found gives "Pump_Unknown".
    const QString deviceName = device && device->name ? *device->name : unknown;
    const QString channelName = channel && channel->channelName ? *channel->channelName : unknown;
    return deviceName + u'_' + channelName;
}

QColor TrendChartContent::paletteColor(size_t line) {
    // The series colours of the chart's light theme, in its order.
    static const QList<QColor> palette{QColor(0x20, 0x9f, 0xdf), QColor(0x99, 0xca, 0x53),
                                       QColor(0xf6, 0xa6, 0x25), QColor(0x6d, 0x5f, 0xd5),
                                       QColor(0xbf, 0x59, 0x3e)};
    // The index wraps around: the line at position 5 takes the first colour and position 7 the
    // third.
    return palette.at(qsizetype(line % size_t(palette.size())));
}

std::vector<QList<QPointF>> TrendChartContent::runsOf(const std::vector<TrendSeriesValueModel>& samples) {
    // The list starts with one run, so even no samples give one empty run.
    std::vector<QList<QPointF>> runs(1);
    runs.back().reserve(qsizetype(samples.size()));
    for (const TrendSeriesValueModel& sample : samples) {
        // For example a stored 1234 is drawn as 12.34.
        const double y = sample.value / 100.0;
        if (!std::isfinite(y)) {
            // A new run opens only when the current one has points, so leading or repeated
            // non-finite values add no empty runs.
            if (!runs.back().isEmpty())
                runs.emplace_back();
            continue;
        }
        runs.back().append(QPointF(double(sample.timestamp.toMSecsSinceEpoch()), y));
    }
    // For example values 1, NaN, 2, NaN give the runs [1] and [2]; an all-NaN input keeps its
    // single empty run.
    if (runs.size() > 1 && runs.back().isEmpty())
        runs.pop_back();
    return runs;
}

TrendChartContent TrendChartContent::build(const SavedTrendGraphModel* graph,
                                           const std::vector<TrendSeriesValuesModel>* samples,
                                           const std::vector<std::shared_ptr<DeviceModel>>& devices) {
    TrendChartContent content;
    if (!graph)
        return content;
    for (const std::shared_ptr<TrendSeriesModel>& series : graph->seriesList) {
        const std::shared_ptr<DeviceModel> device = findDevice(devices, series->deviceId);
        // An unknown device leaves the cell empty; a known device with a missing channel still
        // gives a filled cell named "Unknown".
        TrendLegendCell cell;
        if (device) {
            const std::shared_ptr<ChannelModel> channel = findChannel(device.get(), series->channelId);
            cell.empty = false;
            cell.color = series->color;
            cell.channelName = channel && channel->channelName ? *channel->channelName : unknown;
        }
        content.legend.push_back(cell);
    }
    // The legend built above is kept even when the result stays Nothing.
    if (!samples || graph->seriesList.empty())
        return content;
    // Only the first series' device decides this case; a later missing device just gives "Unknown"
    // names and an open-ended axis.
    if (!findDevice(devices, graph->seriesList.front()->deviceId)) {
        content.kind = Kind::DeviceNotFound;
        return content;
    }
    content.kind = Kind::Chart;

    for (size_t index = 0; index < graph->seriesList.size(); ++index) {
        const TrendSeriesModel& series = *graph->seriesList[index];
        const QString name = seriesName(devices, series.deviceId, series.channelId);
        // The first series gets the left primary axis, scaled to its data with three-decimal
        // labels; its channel's stored range is not used.
        if (index == 0) {
            content.axes.push_back(
                TrendAxis{name, false, std::nullopt, std::nullopt, QStringLiteral("%.3f")});
            continue;
        }
        const std::shared_ptr<DeviceModel> device = findDevice(devices, series.deviceId);
        const std::shared_ptr<ChannelModel> channel = findChannel(device.get(), series.channelId);
        // The second series goes on the left beside the primary axis, and the third onward goes on
        // the right.
        content.axes.push_back(valueAxis(name, channel.get(), index >= 2));
    }

    for (size_t index = 0; index < samples->size(); ++index) {
        const TrendSeriesValuesModel& entry = (*samples)[index];
        TrendLine line;
        line.name = seriesName(devices, entry.deviceId, entry.channelNumber);
        // A line whose name matches no axis falls back to the primary axis; with two axes of the
        // same name, the first is taken.
        line.axisName = content.axes.front().name;
        for (const TrendAxis& axis : content.axes) {
            if (axis.name == line.name) {
                line.axisName = axis.name;
                break;
            }
        }
        // The palette colour by sample position stands unless a series with the same device and
        // channel gives its own colour, first match first.
        line.color = paletteColor(index);
        for (const std::shared_ptr<TrendSeriesModel>& series : graph->seriesList) {
            if (series->deviceId == entry.deviceId && series->channelId == entry.channelNumber) {
                line.color = series->color;
                break;
            }
        }
        line.runs = runsOf(entry.channelData);
        content.lines.push_back(std::move(line));
    }
    return content;
}

std::pair<double, double> TrendChartContent::shownRange(size_t axis) const {
    const TrendAxis& shown = axes.at(axis);
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    for (const TrendLine& line : lines) {
        if (line.axisName != shown.name)
            continue;
        for (const QList<QPointF>& run : line.runs) {
            for (const QPointF& point : run) {
                low = std::min(low, point.y());
                high = std::max(high, point.y());
            }
        }
    }
    // No points on this axis: neither end set gives 0 to 1, only max 50 gives 49 to 50, and only
    // min 10 gives 10 to 11.
    if (low > high) {
        low = shown.min.value_or(shown.max.value_or(1.0) - 1.0);
        high = shown.max.value_or(low + 1.0);
    } else {
        // Data from 0 to 100 gets a margin of 5, giving -5 to 105. A single value 20 gets max(1,
        // 0.5) = 1, giving 19 to 21. A single value 0 gets 0.5, giving -0.5 to 0.5.
        const double margin = high > low ? (high - low) * 0.05 : std::max(std::abs(high) * 0.05, 0.5);
        low -= margin;
        high += margin;
    }
    const double min = shown.min.value_or(low);
    double max = shown.max.value_or(high);
    // A stated min above the data, such as min 200 with data up to 105, would invert the range, so
    // it becomes 200 to 201.
    if (!(min < max))
        max = min + 1.0;
    return {min, max};
}
