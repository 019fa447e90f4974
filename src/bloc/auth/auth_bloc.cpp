/*
 * Answers the single start-up event: it asks the repository whether a stored session signs the
 * user in, then emits the authenticated or unauthenticated state, and a failed check counts as
 * signed out.
 */
#include "bloc/auth/auth_bloc.h"

#include "core/errors/failure_text.h"
#include "data/repository/user_repository.h"

#include <QDebug>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(logAuth, "brenvox.auth")
} // namespace

AuthBloc::AuthBloc(UserRepository& userRepository, QObject* parent)
    : Bloc(AuthUninitialized{}, parent), _userRepository(userRepository) {
    on(&AuthBloc::_onAppStarted);
}

QCoro::Task<> AuthBloc::_onAppStarted(const AppStarted&) {
    const Guard alive = guard();
    bool signedIn = false;
    try {
        signedIn = co_await _userRepository.isUserLoggedIn();
    } catch (...) {
        // Only the session wipe can fail here; the splash must still give way to the sign-in screen.
        qCWarning(logAuth).noquote() << QStringLiteral("AuthBloc: the session check failed: ") +
                                            currentFailureTextForm().simplified();
        signedIn = false;
    }
    // The await may outlast the bloc, so nothing is emitted once it has closed.
    if (!alive)
        co_return;
    if (signedIn)
        emitState(AuthAuthenticated{});
    else
        emitState(AuthUnauthenticated{});
}
