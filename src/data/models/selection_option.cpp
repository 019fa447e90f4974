/*
 * Reads and writes the options of a selection. Reading prefers each lower-case key and falls back
 * to the capitalised one. A missing or unparsable color becomes opaque black. Writing uses only
 * lower-case keys, leaves out an unset value or label, and always writes the color as lower-case
 * hexadecimal text.
 */
#include "data/models/selection_option.h"

#include "data/models/color_text.h"
#include "data/models/json_fields.h"

SelectionOption SelectionOption::fromJson(JsonValue json) {
    JsonFields fields(json, "a selection option");
    SelectionOption option;
    // The capitalised key is only a fallback: read, and checked, when the lower-case one is null or missing.
    option.value = fields.optionalReal("value");
    if (!option.value)
        option.value = fields.optionalReal("Value");
    option.label = fields.optionalText("label");
    if (!option.label)
        option.label = fields.optionalText("Label");
    // The color is taken as raw UTF-8 bytes, so the hex parser reads them without a QString in
    // between.
    std::optional<std::string_view> color = fields.optionalUtf8("color");
    if (!color)
        color = fields.optionalUtf8("Color");
    option.color = _colorFromJson(color);
    return option;
}

nlohmann::ordered_json SelectionOption::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    if (value)
        json["value"] = *value;
    if (label)
        json["label"] = label->toStdString();
    // The color is always written, so an option read without a color is written back with black's
    // hex text.
    json["color"] = _colorToJson(color);
    return json;
}

QColor SelectionOption::_colorFromJson(std::optional<std::string_view> text) {
    const QColor black = QColor::fromRgba(0xFF000000);
    if (!text)
        return black;
    // Text that does not parse as hexadecimal also falls back to black instead of throwing.
    return ColorText::parse(*text, ColorText::Digits::Hexadecimal).value_or(black);
}

std::string SelectionOption::_colorToJson(const QColor& color) {
    return ColorText::lowerHex(color).toStdString();
}

SelectionOptionList selectionOptionsFromJson(JsonArray array) {
    auto options = std::make_shared<std::vector<SelectionOption>>();
    options->reserve(array.size());
    // Each element must be an object; fromJson throws otherwise, and the partly filled list is
    // discarded.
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
