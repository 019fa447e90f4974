/*
 * Shared selection handling for the HMI policies. Selecting or deselecting goes through each
 * widget's HmiWidget wrapper (startEdit or endEdit). The affected components are then refreshed on
 * a later event-loop turn by a queued call bound to the lifetime object, so the call is dropped
 * once the policy set is gone.
 */
#include "widgets/hmi/policies/hmi_common_policy.h"

#include "canvas/abstraction_layer/rw/canvas_reader.h"
#include "canvas/abstraction_layer/rw/canvas_writer.h"
#include "data/models/hmi_widget_model.h"
#include "widgets/hmi/hmi_widget.h"
#include "widgets/hmi/policies/hmi_widget_stream.h"
#include "widgets/hmi/widget_factory.h"

namespace {

HmiWidget* wrapperOf(const ComponentData& component) {
    const auto& model = component.dynamicData();
    // Returns null for a component with no model, or whose model holds no HmiWidget, and callers
    // then skip the wrapper step.
    return model ? qobject_cast<HmiWidget*>(model->hmiWidget()) : nullptr;
}

} // namespace

// The stream and the lifetime object are owned here, so both live exactly as long as the policy
// set.
HmiCommonPolicy::HmiCommonPolicy()
    : _widgetStream(std::make_unique<HmiWidgetStream>()), _lifetimeObject(std::make_unique<QObject>()) {}

HmiCommonPolicy::~HmiCommonPolicy() = default;

void HmiCommonPolicy::highlightComponent(const QString& id) {
    const auto component = canvasReader().modelReader.getComponent(id);
    if (!component)
        return;
    if (HmiWidget* wrapper = wrapperOf(*component))
        wrapper->startEdit();
    _updateComponentsLater({id});
}

void HmiCommonPolicy::hideAllHighlights() {
    QStringList ids;
    for (const auto& component : canvasReader().modelReader.components()) {
        const auto& model = component->dynamicData();
        if (model && model->highlighted().value_or(false))
            if (HmiWidget* wrapper = wrapperOf(*component))
                wrapper->endEdit();
        // Also a component whose flag a live update cleared: its decorations still show until it notifies.
        ids.append(component->id());
    }
    _updateComponentsLater(std::move(ids));
}

QSizeF HmiCommonPolicy::getWidgetSizeByType(const QString& type) {
    return WidgetFactory::sizeOf(type);
}

void HmiCommonPolicy::_updateComponentsLater(QStringList ids) {
    // Posted after the wrappers' events, which are queued the same way, so it runs after them.
    QMetaObject::invokeMethod(
        _lifetime(),
        [this, ids = std::move(ids)] {
            // The canvas may be gone by the time the queued call runs, so each id is refreshed
            // only while one exists.
            if (!hasCanvas())
                return;
            for (const QString& id : ids)
                canvasWriter().modelWriter.updateComponent(id);
        },
        Qt::QueuedConnection);
}
