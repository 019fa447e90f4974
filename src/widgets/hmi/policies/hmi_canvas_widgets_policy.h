#pragma once

#include "canvas/abstraction_layer/policy/canvas_widgets_policy.h"
#include "widgets/hmi/policies/hmi_common_policy.h"
#include "widgets/hmi/policies/hmi_widget_stream.h"

#include <QCoro/QCoroTask>
#include <QStringList>

class ComponentData;

// The drop target over the whole canvas, and the drop of a toolbox tile: a new widget model on the 20-px
// grid, sent on the widget stream. The drop adds nothing to the canvas; the widget shows after its
// configuration dialog created it and the editor reloaded.
class HmiCanvasWidgetsPolicy : public virtual CanvasWidgetsPolicy, public virtual HmiCommonPolicy {
public:
    static constexpr double dropGrid = 20.0;
    // A new widget's title is one of these, drawn with equal chances.
    static const QStringList dropTitles;

    HmiWidgetStream& hmiWidgetStream() const { return widgetStreamController(); }

    QList<CanvasView> showCustomWidgetsOnCanvasBackground(QObject* canvasView) override;
    // The tile dropped, with its feedback's top-left corner in scene coordinates. Nothing happens when the
    // canvas item has no size.
    QCoro::Task<> _onAcceptWithDetails(std::shared_ptr<ComponentData> tile, QPointF feedbackTopLeft);

    static QString drawTitle();
};
