#pragma once

#include "bvxdata/signed_in_user.h"

#include <QString>
#include <QStringList>

struct UserModel;

// What one user tile shows, worked out from the record, bvxUsers' roles and the signed-in user.
struct UserTile {
    // At most this many role badges; later role ids get none.
    static constexpr int maxBadges = 3;
    static const QString unknownRole;
    static const QString noRoles;

    // The first character of the first and of the last name, each upper-cased; nothing for an empty part.
    QString initials;
    // First and last name, trimmed.
    QString name;
    QString email;
    // The signed-in user's own tile.
    bool signedIn = false;
    // The role names of the first role ids, "Unknown" for an id the account lacks; empty for no roles.
    QStringList badges;

    static UserTile of(const UserModel& user);
};
