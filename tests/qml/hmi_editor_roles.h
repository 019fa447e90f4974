#pragma once

#include "bvxdata/bvxdata.h"
#include "data/models/brenvox_role_model.h"

#include <memory>

// The editor tests' user holds the test HMIs' roles: modify 2 and edit 3.
inline void holdHmiEditorRoles() {
    auto roles = bvxdata::makeList<BrenvoxRoleModel>();
    roles->push_back(std::make_shared<BrenvoxRoleModel>(BrenvoxRoleModel{2, QStringLiteral("Modify")}));
    roles->push_back(std::make_shared<BrenvoxRoleModel>(BrenvoxRoleModel{3, QStringLiteral("Edit")}));
    bvxdata::bvxUserRoles = roles;
}
