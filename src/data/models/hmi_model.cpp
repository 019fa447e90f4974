#include "data/models/hmi_model.h"

#include "data/models/color_text.h"
#include "data/models/json_read_hmi.h"

std::shared_ptr<HmiModel> HmiModel::fromJson(JsonValue json) {
    const JsonObject object = asObject(json, "an HMI");
    auto hmi = std::make_shared<HmiModel>();
    hmi->id = readIntegerPart(object, "id");
    hmi->name = readText(object, "name");
    hmi->accountId = readIntegerPart(object, "accountId");
    hmi->iconName = readText(object, "iconName");
    hmi->tabColor = _colorFromJson(readText(object, "tabColor"));
    hmi->shadeColor = _colorFromJson(readText(object, "shadeColor"));
    hmi->modifyRoleId = readIntegerPart(object, "modifyRoleId");
    hmi->editRoleId = readIntegerPart(object, "editRoleId");
    hmi->viewRoleId = readIntegerPart(object, "viewRoleId");
    hmi->createdByUserId = readIntegerPart(object, "createdByUserId");
    const JsonArray widgets = readList(object, "widgets");
    hmi->widgets.reserve(widgets.size());
    for (JsonValue widget : widgets)
        hmi->widgets.push_back(HmiWidgetModel::fromJson(widget));
    return hmi;
}

nlohmann::ordered_json HmiModel::toJson() const {
    nlohmann::ordered_json widgetList = nlohmann::ordered_json::array();
    for (const std::shared_ptr<HmiWidgetModel>& widget : widgets)
        widgetList.push_back(widget->toJson());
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
    QObject::disconnect(widgetSubscription);
    widgetSubscription = {};
    co_return;
}

QColor HmiModel::_colorFromJson(const QString& text) {
    return ColorText::parse(text, ColorText::Digits::Decimal).value_or(QColor::fromRgba(materialOrange));
}

std::string HmiModel::_colorToJson(const QColor& color) {
    return ColorText::decimal(color).toStdString();
}
