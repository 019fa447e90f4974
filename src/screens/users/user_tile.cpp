/*
 * Builds what one user tile shows from a user record. Initials come from the first character of
 * each name part, and the name is the two parts joined and trimmed. Each of the first maxBadges
 * role ids becomes a badge named from bvxAccountRoles.
 */
#include "screens/users/user_tile.h"

#include "bvxdata/bvxdata.h"
#include "data/models/brenvox_role_model.h"
#include "data/models/user_model.h"

#include <optional>

namespace {

// The first character, a surrogate pair kept whole, in upper case.
QString initialOf(const std::optional<QString>& part) {
    if (!part || part->isEmpty())
        return {};
    // A character outside the basic plane takes two UTF-16 units, so both are kept; "anna" gives
    // "A".
    const int length =
        part->size() > 1 && part->at(0).isHighSurrogate() && part->at(1).isLowSurrogate() ? 2 : 1;
    return part->left(length).toUpper();
}

QString roleName(qint64 id) {
    // A linear search that skips null entries; an id with no match gives "Unknown".
    for (const std::shared_ptr<BrenvoxRoleModel>& role : *bvxdata::bvxAccountRoles) {
        if (role && role->id == id)
            return role->name;
    }
    return UserTile::unknownRole;
}

} // namespace

const QString UserTile::unknownRole = QStringLiteral("Unknown");
const QString UserTile::noRoles = QStringLiteral("No roles");

UserTile UserTile::of(const UserModel& user) {
    UserTile tile;
    tile.initials = initialOf(user.first) + initialOf(user.last);
    // A missing first name leaves a leading space that trim removes; with both parts missing the
    // name is empty.
    tile.name = (user.first.value_or(QString()) + QLatin1Char(' ') + user.last.value_or(QString())).trimmed();
    tile.email = user.email;
    tile.signedIn = isSignedInUser(user);
    if (user.roles) {
        // Five role ids give three badges, as maxBadges is 3.
        for (qsizetype index = 0; index < user.roles->size() && index < maxBadges; ++index)
            tile.badges.append(roleName(user.roles->at(index)));
    }
    return tile;
}
