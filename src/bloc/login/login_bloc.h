#pragma once

#include "bloc/login/login_event.h"
#include "bloc/login/login_state.h"
#include "core/bloc/bloc.h"

#include <QString>
#include <exception>

class UserRepository;

// One sign-in attempt after another, for the sign-in screen or the verification-code dialog. A success
// replaces the whole route stack with "/home".
class LoginBloc : public Bloc<LoginEvent, LoginState> {
public:
    // Shown for a sign-in answer that is a success but starts no session.
    static const QString noSessionMessage;

    // The repository must outlive the bloc.
    explicit LoginBloc(UserRepository& userRepository, QObject* parent = nullptr);

    // The error a failed attempt shows.
    static AppError errorOf(const std::exception_ptr& failure);

private:
    QCoro::Task<> _onLoginButtonPressed(const LoginButtonPressed& event);
    QCoro::Task<> _onLoginSuccess(const LoginSuccess& event);

    UserRepository& _userRepository;
};
