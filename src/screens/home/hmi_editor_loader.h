#pragma once

#include "bvxdata/bvxdata.h"

#include <QtGlobal>
#include <memory>
#include <vector>

class CanvasModelWriter;
class ComponentData;
class HmiWidgetModel;
struct DeviceModel;
struct HmiModel;
struct TagModel;

// What the editor does to an HMI before it shows it: each tag bound to the channel it names on the cached
// devices, and one canvas component per widget.
class HmiEditorLoader {
public:
    HmiEditorLoader() = delete;

    // Every widget starts not writeable and becomes writeable through any tag bound to a writeable channel.
    static void linkWidgets(HmiModel& hmi, const bvxdata::SharedList<DeviceModel>& devices);
    // The tag takes the name, value type and options of the channel of the widget's device whose slot
    // is the tag's channel id; a tag without a channel id, or naming no channel, keeps its values.
    static void linkTag(HmiWidgetModel& widget, TagModel& tag,
                        const bvxdata::SharedList<DeviceModel>& devices);

    // One more than the largest widget id of the HMI, and never below 1.
    static qint64 nextWidgetId(const HmiModel& hmi);

    // The widget's component: id the list index, the widget's place, its kind's size.
    static std::shared_ptr<ComponentData> componentFor(const std::shared_ptr<HmiWidgetModel>& widget,
                                                       int index);
};
