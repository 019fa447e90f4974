#pragma once

#include "canvas/abstraction_layer/policy/component_widgets_policy.h"
#include "widgets/hmi/policies/hmi_common_policy.h"

#include <QCoro/QCoroTask>
#include <QRectF>
#include <QVariantMap>

class HmiWidgetModel;
struct DeviceModel;
struct SavedTrendGraphModel;

// The decorations of a selected widget: the option buttons above and below it and the red dashed
// highlight, in screen pixels of the layer stack; and what the buttons do.
class HmiWidgetDecoratorsPolicy : public virtual ComponentWidgetsPolicy, public virtual HmiCommonPolicy {
public:
    static constexpr int maxTrendSeries = 4;

    // The empty view unless the component's model is selected.
    CanvasView
    showCustomWidgetWithComponentDataOver(QObject* canvasView,
                                          const std::shared_ptr<ComponentData>& component) override;
    // {x, y, remove, trend, setpoints}: where the row stands and which buttons it shows.
    QVariantMap componentTopOptions(const ComponentData& component) const;
    // {x, y, properties}.
    QVariantMap componentBottomOptions(const ComponentData& component) const;
    // The highlight rectangle, 2 canvas pixels outside the component.
    QRectF highlight(const ComponentData& component) const;

    // "Trend graphs": the widget's channels as an unsaved graph on the trend page.
    QCoro::Task<> showTrend(std::shared_ptr<HmiWidgetModel> model);
    // "Remove": asks, and "Delete" takes the widget off the canvas and out of the HMI; nothing is sent.
    QCoro::Task<> showHMIConfirmDeleteWidgetDialog(QString componentId);
    // "Change setpoints" and "Properties": to the editor's state holder.
    void openCommandDialog(const QString& componentId);
    void openWidgetDialog(const QString& componentId);

    // Up to four series, one per tag with a channel among the first four, on the widget's device; none
    // without a device. A tag names its channel by slot; the series names it as the trend page reads it,
    // which for some devices is the database id: the device, when known, tells.
    static std::shared_ptr<SavedTrendGraphModel> trendGraphOf(const HmiWidgetModel& model,
                                                              const HmiModel* hmi, qint64 userId,
                                                              const DeviceModel* device = nullptr);
};
