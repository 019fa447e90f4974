#pragma once

#include "data/models/json_fields.h"

#include <QColor>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

// One channel of a trend graph with its line colour.
struct TrendSeriesModel {
    qint64 deviceId = 0;
    qint64 channelId = 0; // the channel of the series request
    QColor color;

    // Every key is required; the colour is a hexadecimal ARGB text of either case, Material orange when it
    // does not parse.
    static std::shared_ptr<TrendSeriesModel> fromJson(JsonValue json);
    // {"deviceId", "channelId", "color"}, the colour as eight upper-case digits AARRGGBB.
    nlohmann::ordered_json toJson() const;

private:
    static QColor _colorFromJson(std::string_view text);
    static std::string _colorToJson(const QColor& color);
};
