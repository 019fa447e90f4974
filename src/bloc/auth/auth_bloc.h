#pragma once

#include "bloc/auth/auth_event.h"
#include "bloc/auth/auth_state.h"
#include "core/bloc/bloc.h"

class UserRepository;

// Decides once per run, from the stored session, whether the first view is the sign-in screen or the
// home page. Manual sign-in and sign-out do not pass through it: they replace the route stack.
class AuthBloc : public Bloc<AuthEvent, AuthState> {
public:
    // The repository must outlive the bloc.
    explicit AuthBloc(UserRepository& userRepository, QObject* parent = nullptr);

private:
    QCoro::Task<> _onAppStarted(const AppStarted& event);

    UserRepository& _userRepository;
};
