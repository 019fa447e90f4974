/*
 * Reads and writes a channel's sampled history. The series object holds the channel number and the
 * list of samples, and each sample is read in turn by the sample reader, so one malformed sample
 * fails the whole series. Writing mirrors this, with the samples in their stored order.
 */
#include "data/models/trend_series_values_model.h"

#include "core/text/date_time_text.h"
#include "data/models/json_fields.h"

TrendSeriesValueModel TrendSeriesValueModel::fromJson(JsonValue json) {
    JsonFields fields(json, "a trend sample");
    TrendSeriesValueModel sample;
    sample.value = fields.real("value");
    sample.timestamp = fields.dateTime("timestamp");
    return sample;
}

nlohmann::ordered_json TrendSeriesValueModel::toJson() const {
    return nlohmann::ordered_json{{"value", value},
                                  {"timestamp", DateTimeText::isoForm(timestamp).toStdString()}};
}

TrendSeriesValuesModel TrendSeriesValuesModel::fromJson(JsonValue json) {
    JsonFields fields(json, "a trend series");
    TrendSeriesValuesModel series;
    series.channelNumber = fields.integerPart("channelNumber");
    const JsonArray samples = fields.list("channelData");
    // The samples keep the answer's order; a sample that fails to read throws out of the loop, so
    // no partial series is returned.
    series.channelData.reserve(samples.size());
    for (JsonValue sample : samples)
        series.channelData.push_back(TrendSeriesValueModel::fromJson(sample));
    return series;
}

nlohmann::ordered_json TrendSeriesValuesModel::toJson() const {
    nlohmann::ordered_json samples = nlohmann::ordered_json::array();
    for (const TrendSeriesValueModel& sample : channelData)
        samples.push_back(sample.toJson());
    return nlohmann::ordered_json{{"channelNumber", channelNumber}, {"channelData", std::move(samples)}};
}
