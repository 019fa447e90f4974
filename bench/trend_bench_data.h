/*
 * Builds the fixtures that the trend benchmarks feed in: one device, a saved graph and the sample
 * sets for it. All three builders key on trendDeviceId and channel ids 1 to 4, so series index i
 * matches channel i + 1 in each of them. seriesCount must lie between 0 and 4, because
 * trendGraphOf indexes the four-entry colour list with it.
 */
#pragma once

#include "data/models/channel_model.h"
#include "data/models/device_model.h"
#include "data/models/saved_trend_graph_model.h"
#include "data/models/trend_series_values_model.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QRgb>
#include <cmath>
#include <memory>
#include <vector>

// The trend benchmarks' graph: up to four series on the channels of one device, each a day of samples at
// the service's cap of 1,000.
namespace bench {

constexpr int trendPointCount = 1000;
constexpr qint64 trendDeviceId = 101;

inline const QList<QRgb>& trendColours() {
    // One colour per series index, built once as a function-local static.
    static const QList<QRgb> colours{0xFF2196F3, 0xFF4CAF50, 0xFFFF9800, 0xFFF44336};
    return colours;
}

inline std::vector<std::shared_ptr<DeviceModel>> trendDevices() {
    auto device = std::make_shared<DeviceModel>();
    device->id = trendDeviceId;
    device->name = QStringLiteral("Lift station");
    device->partNumber = QStringLiteral("RT-40");
    // channels is optional; emplace makes it present and empty so the loop can push through ->.
    device->channels.emplace();
    for (qint64 channelId = 1; channelId <= 4; ++channelId) {
        auto channel = std::make_shared<ChannelModel>();
        channel->id = channelId;
        channel->channelId = QString::number(channelId);
        channel->channelName = QStringLiteral("Channel %1").arg(channelId);
        channel->rangeMin = 0.0;
        // The range grows with the channel: 100 for channel 1, 400 for channel 4.
        channel->rangeMax = 100.0 * double(channelId);
        device->channels->push_back(channel);
    }
    return {device};
}

inline std::shared_ptr<SavedTrendGraphModel> trendGraphOf(int seriesCount) {
    auto graph = std::make_shared<SavedTrendGraphModel>();
    graph->name = QStringLiteral("Bench");
    for (int index = 0; index < seriesCount; ++index) {
        auto series = std::make_shared<TrendSeriesModel>();
        series->deviceId = trendDeviceId;
        // Series index 0 takes channel 1, so the series lines up with the channels that
        // trendDevices makes.
        series->channelId = index + 1;
        series->color = QColor::fromRgba(trendColours()[index]);
        graph->seriesList.push_back(series);
    }
    return graph;
}

// A day of samples, in hundredths as the service sends them, a wave of its own per channel.
inline std::vector<TrendSeriesValuesModel> trendSamplesOf(int seriesCount) {
    const QDateTime end = QDateTime::currentDateTime();
    std::vector<TrendSeriesValuesModel> result;
    for (int index = 0; index < seriesCount; ++index) {
        TrendSeriesValuesModel entry{trendDeviceId, index + 1, {}};
        entry.channelData.reserve(trendPointCount);
        // Point k lies (999 - k) × 86,400 ms before end: point 999 at end, point 0 about a day
        // earlier, 86.4 s apart. Read as hundredths, channel n swings between 10n and 90n, inside
        // its 0 to 100n range.
        for (int point = 0; point < trendPointCount; ++point)
            entry.channelData.push_back(
                {5000.0 * (index + 1) * (1.0 + 0.8 * std::sin(point * 0.05 + index)),
                 end.addMSecs(-qint64(trendPointCount - 1 - point) * 86400 * 1000 / trendPointCount)});
        result.push_back(std::move(entry));
    }
    return result;
}

} // namespace bench
