#pragma once

#include "canvas/abstraction_layer/policy/base_policy_set.h"

// Link gestures and views. No link is ever made in this client, so none of them has an operation the
// canvas calls; they keep their place in the policy set for an application that links components.
class LinkPolicy : public virtual BasePolicySet {};
class LinkJointPolicy : public virtual BasePolicySet {};
class LinkAttachmentPolicy : public virtual BasePolicySet {};
class LinkWidgetsPolicy : public virtual BasePolicySet {};
