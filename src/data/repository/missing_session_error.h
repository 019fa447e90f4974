#pragma once

#include "core/errors/exceptions.h"

// A sign-in answer that counts as a success but does not start a session: no token, or no user or
// account id. Nothing of it is stored; the sign-in screen shows its own message for it.
class MissingSessionError : public StateError {
public:
    using StateError::StateError;
};
