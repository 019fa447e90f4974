#pragma once

#include "data/api/json_document.h"
#include "data/models/hmi_model.h"
#include "data/models/hmi_widget_model.h"
#include "data/models/hmi_widget_value_model.h"
#include "demo_big_account.h"
#include "widgets/hmi/widget_factory.h"

#include <QPointF>
#include <QSizeF>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

// The big demo account's HMI of 200 widgets (every kind, each bound to channels of the big devices) as
// the stand-in answers it, with its live values already pushed to the widgets.
namespace bench {

struct BenchHmi {
    std::shared_ptr<HmiModel> hmi;
    // The smallest widget position, and the extent from there (zoom to fit's content).
    QPointF origin;
    double contentWidth = 0.0;
    double contentHeight = 0.0;
};

inline BenchHmi bigHmi() {
    const demo::big::Answers& answers = demo::big::answers();
    BenchHmi result;
    const std::shared_ptr<const JsonDocument> list = JsonDocument::parse(answers.hmiList);
    for (simdjson::dom::element hmi : list->root().get_array()) {
        if (int64_t(hmi["id"]) == demo::big::hmiId)
            result.hmi = HmiModel::fromJson(hmi);
    }
    if (!result.hmi)
        return result;

    std::map<qint64, std::vector<HmiWidgetValueModel>> valuesByWidget;
    const std::shared_ptr<const JsonDocument> values = JsonDocument::parse(answers.hmiValues);
    for (simdjson::dom::element value : values->root().get_array()) {
        HmiWidgetValueModel read = HmiWidgetValueModel::fromJson(value);
        valuesByWidget[read.widgetId.value_or(0)].push_back(std::move(read));
    }
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const std::shared_ptr<HmiWidgetModel>& widget : result.hmi->widgets) {
        const QSizeF size = WidgetFactory::sizeOf(widget->type.value_or(QString()));
        minX = std::min(minX, widget->xPos.value_or(0));
        minY = std::min(minY, widget->yPos.value_or(0));
        maxX = std::max(maxX, widget->xPos.value_or(0) + size.width());
        maxY = std::max(maxY, widget->yPos.value_or(0) + size.height());
        widget->setValues(std::move(valuesByWidget[widget->id.value_or(0)]));
    }
    if (!result.hmi->widgets.empty()) {
        result.origin = QPointF(minX, minY);
        result.contentWidth = maxX - minX;
        result.contentHeight = maxY - minY;
    }
    return result;
}

} // namespace bench
