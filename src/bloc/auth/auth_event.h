#pragma once

#include <variant>

// Posted once per run, after the first frame of the splash.
struct AppStarted {};

using AuthEvent = std::variant<AppStarted>;
