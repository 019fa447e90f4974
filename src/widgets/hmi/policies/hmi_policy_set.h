#pragma once

#include "canvas/abstraction_layer/policy/canvas_control_policy.h"
#include "canvas/abstraction_layer/policy/policy_set.h"
#include "widgets/hmi/policies/hmi_canvas_policy.h"
#include "widgets/hmi/policies/hmi_canvas_widgets_policy.h"
#include "widgets/hmi/policies/hmi_common_policy.h"
#include "widgets/hmi/policies/hmi_policy_actions.h"
#include "widgets/hmi/policies/hmi_widget_decorators_policy.h"
#include "widgets/hmi/policies/hmi_widget_design_policy.h"
#include "widgets/hmi/policies/hmi_widget_policy.h"

#include <memory>

// The HMI editor's behaviour on the diagram canvas. The editor view makes one and keeps it as long as it
// lives:
//     auto policies = std::make_shared<HmiPolicySet>();
//     policies->hmiEditBloc = &editBloc;                           // "Properties", "Change setpoints"
//     policies->trendBloc = &AppServices::instance().trendBloc();  // "Trend graphs"
//     auto* context = new DiagramEditorContext(policies, editor);
// then on each load sets hmiModel, subscribes the HMI to the drops
//     hmi->setStream(&policies->hmiWidgetStream(), &HmiWidgetStream::widgetAdded, onWidget);
// and sets isEditing as its mode changes.
class HmiPolicySet : public PolicySet,
                     public HmiCanvasPolicy,
                     public HmiWidgetPolicy,
                     public HmiWidgetDesignPolicy,
                     public HmiCanvasWidgetsPolicy,
                     public HmiWidgetDecoratorsPolicy,
                     public CanvasControlPolicy,
                     public virtual HmiCommonPolicy {
public:
    HmiPolicySet();
    ~HmiPolicySet() override;

    // What the policies' views call; lives as long as the set.
    HmiPolicyActions* actions() const { return _policyActions.get(); }

private:
    std::unique_ptr<HmiPolicyActions> _policyActions;
};
