#pragma once

#include "data/models/hmi_widget_value_model.h"

#include <QObject>
#include <vector>

// What a state holder may ask of the view that shows a widget (HmiWidgetModel::hmiWidget): the view
// library implements it, so live values reach a widget without the lower layers knowing Qt Quick.
class HmiWidgetView {
public:
    virtual ~HmiWidgetView() = default;

    // The widget's own new values, in arrival order.
    virtual void pushUpdate(const std::vector<HmiWidgetValueModel>& values) = 0;

    // The interface of the view a model holds; null when there is no view or it does not implement it.
    static HmiWidgetView* of(QObject* view);
};

#define HmiWidgetView_iid "com.brenvox.HmiWidgetView"
Q_DECLARE_INTERFACE(HmiWidgetView, HmiWidgetView_iid)

// After the declaration of the interface, which specialises qobject_cast for it.
inline HmiWidgetView* HmiWidgetView::of(QObject* view) {
    return qobject_cast<HmiWidgetView*>(view);
}
