/*
 * Reads a role from JSON and replaces any format failure with one fixed message.
 */
#include "data/models/brenvox_role_model.h"

#include "core/errors/exceptions.h"

BrenvoxRoleModel BrenvoxRoleModel::fromJson(JsonValue json) {
    try {
        JsonFields fields(json, "role");
        BrenvoxRoleModel role;
        role.id = fields.integer("id");
        role.name = fields.text("name");
        (void)fields.integer("count");
        return role;
    } catch (const FormatException&) {
        throw FormatException(QStringLiteral("Failed to load brenvox role model"));
    }
}
