#pragma once

#include "data/models/json_fields.h"

#include <QColor>
#include <QString>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

// One named value of a multi-select channel. The service writes the keys in either case ("value" or
// "Value", ...); the lower-case key wins when both are present and it is not null.
struct SelectionOption {
    std::optional<double> value;
    std::optional<QString> label;
    QColor color = QColor::fromRgba(0xFFFFFFFF); // white when built in code without one

    static SelectionOption fromJson(JsonValue json);
    // {"value", "label", "color"}; null fields are left out, the colour is always written.
    nlohmann::ordered_json toJson() const;

private:
    // Hexadecimal ARGB without prefix; none or a text that does not parse is black.
    static QColor _colorFromJson(std::optional<std::string_view> text);
    // Lower-case hexadecimal ARGB without leading zeros (ff4caf50; 0 for transparent black).
    static std::string _colorToJson(const QColor& color);
};

// The options of a channel or tag: one list object that a tag shares with the channel it was linked to
// and with its copies. Null when the JSON had none.
using SelectionOptionList = std::shared_ptr<std::vector<SelectionOption>>;

// Each element read with SelectionOption::fromJson; an element that is not an object fails the read.
SelectionOptionList selectionOptionsFromJson(JsonArray array);
nlohmann::ordered_json selectionOptionsToJson(const std::vector<SelectionOption>& options);
