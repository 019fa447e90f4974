#pragma once

#include "canvas/abstraction_layer/policy/base_policy_set.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>

class HmiEditBloc;
class HmiWidgetStream;
class TrendBloc;
struct HmiModel;

// What every HMI policy shares: the editor's mode and HMI, the state of a gesture on a widget, the state
// holders the option buttons post to, and selection. The editor view sets the public fields.
class HmiCommonPolicy : public virtual BasePolicySet {
public:
    HmiCommonPolicy();
    ~HmiCommonPolicy() override;

    // Edit mode: widgets move instead of panning the canvas, and "Remove" and "Properties" show.
    bool isEditing = false;
    // A save runs: no widget is selected or dropped until it ends.
    bool isSaving = false;
    // The HMI shown; "Delete" removes a widget from it, the trend graph takes its account and roles.
    std::shared_ptr<HmiModel> hmiModel;
    // A widget move in edit mode, in scene coordinates fixed at the gesture's start.
    QPointF lastFocalPoint;
    double dragDx = 0.0;
    double dragDy = 0.0;
    // A canvas pan started on a widget outside edit mode.
    QPointF panLastPoint;
    // Where "Properties" and "Change setpoints" post, and the graph "Trend graphs" sets.
    QPointer<HmiEditBloc> hmiEditBloc;
    QPointer<TrendBloc> trendBloc;

    // Each widget dropped on the canvas; the editor subscribes its HMI model to it.
    HmiWidgetStream& widgetStreamController() const { return *_widgetStream; }

    // Selects the widget: its wrapper goes into edit state, then the component notifies.
    void highlightComponent(const QString& id);
    // Deselects every selected widget, then every component notifies, so no stale decoration stays.
    void hideAllHighlights();
    // The kind's canvas size; 150 x 100 for a type outside the kind table.
    static QSizeF getWidgetSizeByType(const QString& type);

protected:
    // Notifies on a later turn, after the widget state holders have handled what was just posted to
    // them, so the views re-read a selection that is already current.
    void _updateComponentsLater(QStringList ids);
    // Queued and awaited work of the policies stops when this goes, with the policy set.
    QObject* _lifetime() const { return _lifetimeObject.get(); }
    // The object the policies' views call back (HmiPolicyActions), set by the policy set.
    QObject* _actions = nullptr;

private:
    std::unique_ptr<HmiWidgetStream> _widgetStream;
    std::unique_ptr<QObject> _lifetimeObject;
};
