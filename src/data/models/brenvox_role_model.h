#pragma once

#include "data/models/json_fields.h"

#include <QString>
#include <QtGlobal>

// A role of the account; a user holds roles, and the account and each HMI name the role granting an action.
struct BrenvoxRoleModel {
    qint64 id = 0;
    QString name;

    // Requires "id", "name" and "count" with their types; otherwise throws
    // FormatException("Failed to load brenvox role model").
    static BrenvoxRoleModel fromJson(JsonValue json);
};
