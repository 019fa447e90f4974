#include "data/models/brenvox_role_model.h"

#include "core/errors/exceptions.h"

BrenvoxRoleModel BrenvoxRoleModel::fromJson(JsonValue json) {
    try {
        const JsonObject object = asObject(json, "role");
        BrenvoxRoleModel role;
        role.id = readWhole(object, "id");
        role.name = readText(object, "name");
        readWhole(object, "count");
        return role;
    } catch (const FormatException&) {
        throw FormatException(QStringLiteral("Failed to load brenvox role model"));
    }
}
