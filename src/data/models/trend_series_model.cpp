/*
 * Converts one trend line between JSON and the model: the ids as integers and the colour as
 * hexadecimal ARGB text, with a fixed fallback colour when the text does not parse.
 */
#include "data/models/trend_series_model.h"

#include "data/models/color_text.h"
#include "data/models/json_fields.h"

std::shared_ptr<TrendSeriesModel> TrendSeriesModel::fromJson(JsonValue json) {
    JsonFields fields(json, "a trend series");
    auto series = std::make_shared<TrendSeriesModel>();
    series->deviceId = fields.integerPart("deviceId");
    series->channelId = fields.integerPart("channelId");
    series->color = _colorFromJson(fields.utf8("color"));
    return series;
}

nlohmann::ordered_json TrendSeriesModel::toJson() const {
    return nlohmann::ordered_json{
        {"deviceId", deviceId}, {"channelId", channelId}, {"color", _colorToJson(color)}};
}

QColor TrendSeriesModel::_colorFromJson(std::string_view text) {
    // A colour text that ColorText rejects does not fail the read; the fallback is used instead.
    return ColorText::parse(text, ColorText::Digits::Hexadecimal).value_or(QColor::fromRgba(0xFFFF9800));
}

std::string TrendSeriesModel::_colorToJson(const QColor& color) {
    // Writing uses upper-case digits, so a colour read in lower case is written back in upper
    // case.
    return ColorText::upperHexEightDigits(color).toStdString();
}
