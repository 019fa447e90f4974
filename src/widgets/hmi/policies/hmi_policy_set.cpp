#include "widgets/hmi/policies/hmi_policy_set.h"

#include <QQmlEngine>

HmiPolicySet::HmiPolicySet() : _policyActions(std::make_unique<HmiPolicyActions>(*this)) {
    // The views get it as a property; it is the set's, never the JavaScript engine's.
    QQmlEngine::setObjectOwnership(_policyActions.get(), QQmlEngine::CppOwnership);
    _actions = _policyActions.get();
}

HmiPolicySet::~HmiPolicySet() = default;
