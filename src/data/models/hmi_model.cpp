/*
 * Reads and writes one HMI screen with its widgets, and holds the editor's subscription to a
 * widget stream. Colours travel as decimal texts of the 32-bit ARGB value through ColorText, and a
 * text that fails to parse becomes Material orange. Widgets are read and written through
 * HmiWidgetModel.
 */
#include "data/models/hmi_model.h"

#include "data/models/color_text.h"
#include "data/models/json_fields.h"

std::shared_ptr<HmiModel> HmiModel::fromJson(JsonValue json) {
    JsonFields fields(json, "an HMI");
    auto hmi = std::make_shared<HmiModel>();
    hmi->id = fields.integerPart("id");
    hmi->name = fields.text("name");
    hmi->accountId = fields.integerPart("accountId");
    hmi->iconName = fields.text("iconName");
    // Colours come from the raw UTF-8 text. For example, "-26624" keeps the low 32 bits of its
    // negation, 0xFFFF9800, which is orange.
    hmi->tabColor = _colorFromJson(fields.utf8("tabColor"));
    hmi->shadeColor = _colorFromJson(fields.utf8("shadeColor"));
    hmi->modifyRoleId = fields.integerPart("modifyRoleId");
    hmi->editRoleId = fields.integerPart("editRoleId");
    hmi->viewRoleId = fields.integerPart("viewRoleId");
    hmi->createdByUserId = fields.integerPart("createdByUserId");
    // list requires the key, so an HMI without a widgets array fails the read.
    const JsonArray widgets = fields.list("widgets");
    hmi->widgets.reserve(widgets.size());
    for (JsonValue widget : widgets)
        hmi->widgets.push_back(HmiWidgetModel::fromJson(widget));
    return hmi;
}

nlohmann::ordered_json HmiModel::toJson() const {
    nlohmann::ordered_json widgetList = nlohmann::ordered_json::array();
    for (const std::shared_ptr<HmiWidgetModel>& widget : widgets)
        widgetList.push_back(widget->toJson());
    // Colours are written as JSON strings, not numbers. Orange becomes "4294940672".
    return nlohmann::ordered_json{{"id", id},
                                  {"name", name.toStdString()},
                                  {"accountId", accountId},
                                  {"iconName", iconName.toStdString()},
                                  {"tabColor", _colorToJson(tabColor)},
                                  {"shadeColor", _colorToJson(shadeColor)},
                                  {"modifyRoleId", modifyRoleId},
                                  {"editRoleId", editRoleId},
                                  {"viewRoleId", viewRoleId},
                                  {"createdByUserId", createdByUserId},
                                  {"widgets", std::move(widgetList)}};
}

QCoro::Task<> HmiModel::cancelSubscriptions() {
    // Resetting the handle after disconnecting means a later setStream has no old connection left
    // to end.
    QObject::disconnect(widgetSubscription);
    widgetSubscription = {};
    co_return;
}

QColor HmiModel::_colorFromJson(std::string_view text) {
    // Parsing accepts a "0x" prefix as well as decimal digits.
    return ColorText::parse(text, ColorText::Digits::Decimal).value_or(QColor::fromRgba(materialOrange));
}

std::string HmiModel::_colorToJson(const QColor& color) {
    return ColorText::decimal(color).toStdString();
}
