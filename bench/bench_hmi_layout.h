#pragma once

#include "data/api/json_document.h"
#include "data/models/hmi_model.h"
#include "data/models/hmi_widget_model.h"
#include "demo_hmis_layouts.h"
#include "widgets/hmi/widget_factory.h"

#include <QByteArray>
#include <QSizeF>
#include <algorithm>
#include <memory>
#include <vector>

// An HMI of `count` widgets for the benchmarks: the demo HMIs' widgets (every kind, each tag bound to a
// demo channel) repeated in turn, laid out in rows as an operator would place them, each with the live
// value of its channels already pushed.
namespace bench {

struct BenchHmi {
    std::shared_ptr<HmiModel> hmi;
    double contentWidth = 0.0;
    double contentHeight = 0.0;
};

inline std::vector<std::shared_ptr<HmiWidgetModel>> demoWidgetsOf(qint64 firstId, int count) {
    const QByteArray text = QByteArray::fromStdString(demo::hmis::hmiLayouts().dump());
    const std::shared_ptr<const JsonDocument> document = JsonDocument::parse(text);
    std::vector<simdjson::dom::element> demoWidgets;
    for (simdjson::dom::element hmi : document->root().get_array())
        for (simdjson::dom::element widget : hmi["widgets"].get_array())
            demoWidgets.push_back(widget);
    std::vector<std::shared_ptr<HmiWidgetModel>> widgets;
    for (int index = 0; index < count; ++index)
        widgets.push_back(HmiWidgetModel::fromJson(demoWidgets[size_t(index) % demoWidgets.size()]));
    for (int index = 0; index < count; ++index)
        widgets[size_t(index)]->id = firstId + index;
    return widgets;
}

inline BenchHmi benchHmi(int count, double rowWidth = 3000.0) {
    BenchHmi result;
    result.hmi = std::make_shared<HmiModel>();
    result.hmi->id = 900;
    result.hmi->name = QStringLiteral("Bench");
    result.hmi->widgets = demoWidgetsOf(90000, count);
    constexpr double gap = 20.0;
    double x = 0.0, y = 0.0, rowHeight = 0.0;
    for (const std::shared_ptr<HmiWidgetModel>& widget : result.hmi->widgets) {
        const QSizeF size = WidgetFactory::sizeOf(widget->type.value_or(QString()));
        if (x > 0.0 && x + size.width() > rowWidth) {
            x = 0.0;
            y += rowHeight + gap;
            rowHeight = 0.0;
        }
        widget->xPos = x;
        widget->yPos = y;
        widget->hmiId = result.hmi->id;
        result.contentWidth = std::max(result.contentWidth, x + size.width());
        result.contentHeight = std::max(result.contentHeight, y + size.height());
        rowHeight = std::max(rowHeight, size.height());
        x += size.width() + gap;

        std::vector<HmiWidgetValueModel> values;
        for (const TagModel& tag : widget->tags.value_or(std::vector<TagModel>{})) {
            const demo::hmis::Channel* channel =
                demo::hmis::findChannel(widget->deviceId.value_or(0), tag.channelId.value_or(0));
            HmiWidgetValueModel value;
            value.widgetId = widget->id;
            value.deviceId = widget->deviceId;
            value.channelId = tag.channelId;
            value.value =
                channel ? (channel->isMultiSelect() ? double(channel->initialState) : channel->centre) : 0.0;
            value.timestamp = QDateTime::currentDateTime();
            values.push_back(std::move(value));
        }
        widget->setValues(std::move(values));
    }
    return result;
}

} // namespace bench
