#include "data/models/trend_series_model.h"

#include "data/models/color_text.h"
#include "data/models/json_read_hmi.h"

std::shared_ptr<TrendSeriesModel> TrendSeriesModel::fromJson(JsonValue json) {
    const JsonObject object = asObject(json, "a trend series");
    auto series = std::make_shared<TrendSeriesModel>();
    series->deviceId = readIntegerPart(object, "deviceId");
    series->channelId = readIntegerPart(object, "channelId");
    series->color = _colorFromJson(readText(object, "color"));
    return series;
}

nlohmann::ordered_json TrendSeriesModel::toJson() const {
    return nlohmann::ordered_json{
        {"deviceId", deviceId}, {"channelId", channelId}, {"color", _colorToJson(color)}};
}

QColor TrendSeriesModel::_colorFromJson(const QString& text) {
    return ColorText::parse(text, ColorText::Digits::Hexadecimal).value_or(QColor::fromRgba(0xFFFF9800));
}

std::string TrendSeriesModel::_colorToJson(const QColor& color) {
    return ColorText::upperHexEightDigits(color).toStdString();
}
