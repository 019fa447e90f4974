/*
 * Forwards calls from QML views to the owning policy set. Raw ComponentData pointers are first
 * turned back into shared ownership, and actions that read components check hasCanvas first.
 */
#include "widgets/hmi/policies/hmi_policy_actions.h"

#include "canvas/abstraction_layer/rw/canvas_reader.h"
#include "canvas/canvas_context/component_data.h"
#include "data/models/hmi_widget_model.h"
#include "widgets/hmi/policies/hmi_policy_set.h"

namespace {

std::shared_ptr<ComponentData> shared(ComponentData* component) {
    // weak_from_this gives an empty pointer when no shared_ptr owns the component, so such a tile
    // is handled like null.
    return component ? component->weak_from_this().lock() : nullptr;
}

} // namespace

HmiPolicyActions::HmiPolicyActions(HmiPolicySet& policies) : _policies(policies) {}

CanvasView HmiPolicyActions::componentBody(ComponentData* tile, bool dragging, bool menuItem) {
    const auto component = shared(tile);
    if (!component || !component->dynamicData())
        return {};
    // The flags are set on the tile's model before its body is built, so the body reflects
    // dragging and menu state.
    component->dynamicData()->setToolboxFlags(dragging, menuItem);
    return _policies.showComponentBody(component);
}

void HmiPolicyActions::acceptDrop(ComponentData* tile, QPointF feedbackTopLeft) {
    // The returned task is not awaited here.
    _policies._onAcceptWithDetails(shared(tile), feedbackTopLeft);
}

void HmiPolicyActions::remove(const QString& componentId) {
    // Only opens the confirmation; removal happens later and only if the user confirms.
    _policies.showHMIConfirmDeleteWidgetDialog(componentId);
}

void HmiPolicyActions::showTrend(const QString& componentId) {
    if (!_policies.hasCanvas())
        return;
    if (const auto component = _policies.canvasReader().modelReader.getComponent(componentId))
        _policies.showTrend(component->dynamicData());
}

void HmiPolicyActions::changeSetpoints(const QString& componentId) {
    if (_policies.hasCanvas())
        _policies.openCommandDialog(componentId);
}

void HmiPolicyActions::openProperties(const QString& componentId) {
    if (_policies.hasCanvas())
        _policies.openWidgetDialog(componentId);
}
