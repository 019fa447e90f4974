#pragma once

#include <variant>

// No fields: two states are equal when they are of the same kind.
struct AuthUninitialized {};
struct AuthUnauthenticated {};
struct AuthAuthenticated {};

using AuthState = std::variant<AuthUninitialized, AuthUnauthenticated, AuthAuthenticated>;
