#pragma once

struct UserModel;

// Both ids present and equal: a user without an id, or no signed-in user, is never the signed-in user.
bool isSignedInUser(const UserModel& user);
