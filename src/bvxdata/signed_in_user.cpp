/*
 * Tells whether a user record has the same id as bvxdata::currentUser.
 */
#include "bvxdata/signed_in_user.h"

#include "bvxdata/bvxdata.h"
#include "data/models/user_model.h"

bool isSignedInUser(const UserModel& user) {
    const std::shared_ptr<UserModel>& signedIn = bvxdata::currentUser;
    return signedIn && signedIn->id && user.id && *signedIn->id == *user.id;
}
