#include "screens/home/hmi_editor_loader.h"

#include "canvas/canvas_context/component_data.h"
#include "data/models/channel_addressing.h"
#include "data/models/device_model.h"
#include "data/models/hmi_model.h"
#include "data/models/hmi_widget_model.h"
#include "widgets/hmi/policies/hmi_common_policy.h"

#include <algorithm>

void HmiEditorLoader::linkWidgets(HmiModel& hmi, const bvxdata::SharedList<DeviceModel>& devices) {
    for (const std::shared_ptr<HmiWidgetModel>& widget : hmi.widgets) {
        if (!widget)
            continue;
        widget->writeable = false;
        if (!widget->tags)
            continue;
        for (TagModel& tag : *widget->tags)
            linkTag(*widget, tag, devices);
    }
}

void HmiEditorLoader::linkTag(HmiWidgetModel& widget, TagModel& tag,
                              const bvxdata::SharedList<DeviceModel>& devices) {
    tag.writeable = false;
    const std::shared_ptr<DeviceModel> device = bvxdata::deviceWithId(devices, widget.deviceId);
    // Without a channel id, or with a slot text that is no whole number, nothing is bound: a tag never
    // takes a channel it does not name.
    const std::shared_ptr<ChannelModel> channel =
        device ? ChannelAddressing::findChannel(*device, tag.channelId, ChannelAddressing::hmiTag) : nullptr;
    if (!channel)
        return;
    if (channel->writeable.value_or(false)) {
        widget.writeable = true;
        tag.writeable = true;
    }
    tag.tagName = channel->channelName;
    tag.valueType = channel->valueType;
    const std::vector<SelectionOption> none;
    const std::vector<SelectionOption>& source =
        channel->selectionOptions ? *channel->selectionOptions : none;
    // A list of the tag's own, so no write through it reaches the channel or another widget.
    if (tag.selectOptions && !tag.selectOptions->empty()) {
        auto options = std::make_shared<std::vector<SelectionOption>>(*tag.selectOptions);
        const std::size_t shared = std::min(options->size(), source.size());
        for (std::size_t index = 0; index < shared; ++index) {
            (*options)[index].value = source[index].value;
            (*options)[index].color = source[index].color;
        }
        tag.selectOptions = std::move(options);
    } else {
        tag.selectOptions = std::make_shared<std::vector<SelectionOption>>(source);
    }
}

qint64 HmiEditorLoader::nextWidgetId(const HmiModel& hmi) {
    qint64 largest = 0;
    for (const std::shared_ptr<HmiWidgetModel>& widget : hmi.widgets) {
        if (widget && widget->id)
            largest = std::max(largest, *widget->id);
    }
    return largest + 1;
}

std::shared_ptr<ComponentData> HmiEditorLoader::componentFor(const std::shared_ptr<HmiWidgetModel>& widget,
                                                             int index) {
    // A widget saved without a place or type is drawn at the origin as the empty type.
    const QString type = widget->type.value_or(QString());
    const QSizeF size = HmiCommonPolicy::getWidgetSizeByType(type);
    return std::make_shared<ComponentData>(widget, size, size, type, QString::number(index),
                                           QPointF(widget->xPos.value_or(0.0), widget->yPos.value_or(0.0)));
}
