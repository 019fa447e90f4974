#pragma once

#include <QString>
#include <variant>

// A sign-in attempt with the texts as typed; the code is empty until the service asks for one.
struct LoginButtonPressed {
    QString userName;
    QString password;
    QString code;
};

// The attempt was accepted: leave the sign-in for the home page.
struct LoginSuccess {};

using LoginEvent = std::variant<LoginButtonPressed, LoginSuccess>;
