#pragma once

#include "canvas/abstraction_layer/policy/canvas_policy.h"
#include "canvas/abstraction_layer/policy/canvas_widgets_policy.h"
#include "canvas/abstraction_layer/policy/component_design_policy.h"
#include "canvas/abstraction_layer/policy/component_policy.h"
#include "canvas/abstraction_layer/policy/component_widgets_policy.h"
#include "canvas/abstraction_layer/policy/init_policy.h"
#include "canvas/abstraction_layer/policy/link_policies.h"

// Every policy with its neutral default. An application derives from it and from its own policies, each of
// which derives (virtually) from the policy whose operations it overrides, so the overrides win:
//     class MyPolicySet : public PolicySet, public MyCanvasPolicy, public CanvasControlPolicy {};
class PolicySet : public virtual InitPolicy,
                  public virtual CanvasPolicy,
                  public virtual ComponentPolicy,
                  public virtual ComponentDesignPolicy,
                  public virtual LinkPolicy,
                  public virtual LinkJointPolicy,
                  public virtual LinkAttachmentPolicy,
                  public virtual LinkWidgetsPolicy,
                  public virtual CanvasWidgetsPolicy,
                  public virtual ComponentWidgetsPolicy {};
