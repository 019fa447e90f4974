/*
 * Builders for minimal widget models in presenter tests: a value with an optional channel, a
 * numbered option list, and a widget of a given type titled "Widget".
 */
#pragma once

#include "data/models/hmi_widget_model.h"

#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

// Small widget models for the presenter tests.
namespace widget_models {

inline HmiWidgetValueModel value(QVariant number, std::optional<qint64> channelId = std::nullopt) {
    HmiWidgetValueModel model;
    model.value = std::move(number);
    model.channelId = channelId;
    return model;
}

// Options are numbered 0, 1, 2 in the order given, so {"Off", std::nullopt} gives value 0 labelled
// Off and value 1 with no label.
inline SelectionOptionList options(std::initializer_list<std::optional<QString>> labels) {
    auto list = std::make_shared<std::vector<SelectionOption>>();
    double number = 0;
    for (const auto& label : labels) {
        SelectionOption option;
        option.value = number++;
        option.label = label;
        list->push_back(option);
    }
    return list;
}

// Defaults to one empty TagModel, so a widget has one tag unless the test passes its own list.
inline std::shared_ptr<HmiWidgetModel> widget(QString type, std::vector<TagModel> tags = {TagModel{}}) {
    auto model = std::make_shared<HmiWidgetModel>();
    model->type = std::move(type);
    model->title = QStringLiteral("Widget");
    model->tags = std::move(tags);
    return model;
}

} // namespace widget_models
