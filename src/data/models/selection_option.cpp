#include "data/models/selection_option.h"

#include "data/models/color_text.h"
#include "data/models/json_read_hmi.h"

SelectionOption SelectionOption::fromJson(JsonValue json) {
    // Either case of each key is kept; the lower-case one wins unless it is null or missing.
    std::optional<double> value[2];
    std::optional<QString> label[2];
    std::optional<std::string_view> color[2];
    for (const auto [key, field] : asObject(json, "a selection option")) {
        if (key == "value")
            value[0] = optionalRealValue(field, key);
        else if (key == "Value")
            value[1] = optionalRealValue(field, key);
        else if (key == "label")
            label[0] = optionalSharedTextValue(field, key);
        else if (key == "Label")
            label[1] = optionalSharedTextValue(field, key);
        else if (key == "color")
            color[0] = optionalTextBytesValue(field, key);
        else if (key == "Color")
            color[1] = optionalTextBytesValue(field, key);
    }
    SelectionOption option;
    option.value = value[0] ? value[0] : value[1];
    option.label = label[0] ? label[0] : label[1];
    option.color = _colorFromJson(color[0] ? color[0] : color[1]);
    return option;
}

nlohmann::ordered_json SelectionOption::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    if (value)
        json["value"] = *value;
    if (label)
        json["label"] = label->toStdString();
    json["color"] = _colorToJson(color);
    return json;
}

QColor SelectionOption::_colorFromJson(std::optional<std::string_view> text) {
    const QColor black = QColor::fromRgba(0xFF000000);
    if (!text)
        return black;
    return ColorText::parse(*text, ColorText::Digits::Hexadecimal).value_or(black);
}

std::string SelectionOption::_colorToJson(const QColor& color) {
    return ColorText::lowerHex(color).toStdString();
}

SelectionOptionList selectionOptionsFromJson(JsonArray array) {
    auto options = std::make_shared<std::vector<SelectionOption>>();
    options->reserve(array.size());
    for (JsonValue element : array)
        options->push_back(SelectionOption::fromJson(element));
    return options;
}

nlohmann::ordered_json selectionOptionsToJson(const std::vector<SelectionOption>& options) {
    nlohmann::ordered_json json = nlohmann::ordered_json::array();
    for (const SelectionOption& option : options)
        json.push_back(option.toJson());
    return json;
}
