#pragma once

#include "canvas/abstraction_layer/policy/base_policy_set.h"

// Set-up that runs once per canvas state, however often the editor view is made.
class InitPolicy : public virtual BasePolicySet {
public:
    virtual void initializeDiagramEditor() {}
};
