#pragma once

#include "core/errors/app_error.h"

#include <variant>

struct LoginUnitialized {};
struct LoginRequesting {};
// The service sent a code by text message and waits for it.
struct Login2FARequired {};

// The error counts, so a failure that differs from the one shown still reaches the view.
struct LoginFailure {
    AppError error;

    bool operator==(const LoginFailure& other) const { return error == other.error; }
};

using LoginState = std::variant<LoginUnitialized, LoginRequesting, Login2FARequired, LoginFailure>;
