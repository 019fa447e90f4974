#pragma once

#include "bloc/users/users_state.h"

#include <QString>

// A users state as the tests list them: "loading", "operation error: <message>", ...
QString usersStateText(const UsersState& state);
