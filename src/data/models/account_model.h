#pragma once

#include "data/models/json_fields.h"

#include <QtGlobal>

// The signed-in account: its id and the roles that grant adding users, alert contacts, locations and HMIs.
struct AccountModel {
    qint64 id = 0;
    qint64 addUserRoleId = 0;
    qint64 addAlertContactRoleId = 0;
    qint64 addLocationRoleId = 0;
    qint64 addHMIRoleId = 0;

    // Every key of the account answer must be there with a value of its type, though only five are
    // kept; otherwise throws FormatException("Failed to load account model").
    static AccountModel fromJson(JsonValue json);
};
