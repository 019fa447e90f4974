#pragma once

#include "canvas/abstraction_layer/policy/component_policy.h"
#include "widgets/hmi/policies/hmi_common_policy.h"

// Gestures on a widget: a tap selects it in either mode; a drag moves it on the 10-px grid in edit mode
// and pans the canvas otherwise. Moves and pans are measured in scene coordinates, a frame fixed at the
// gesture's start: the widget's own coordinates move with it.
class HmiWidgetPolicy : public virtual ComponentPolicy, public virtual HmiCommonPolicy {
public:
    static constexpr double moveGrid = 10.0;

    void onComponentTap(const QString& componentId) override;
    void onComponentScaleStart(const QString& componentId, const ScaleStartDetails& details) override;
    void onComponentScaleUpdate(const QString& componentId, const ScaleUpdateDetails& details) override;

private:
    void _move(const QString& componentId, QPointF focalPoint);
    void _pan(QPointF focalPoint);
};
