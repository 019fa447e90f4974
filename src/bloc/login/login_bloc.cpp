#include "bloc/login/login_bloc.h"

#include "core/errors/error_handler.h"
#include "data/repository/missing_session_error.h"
#include "data/repository/user_repository.h"
#include "services/navigator_service.h"

#include <QDebug>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(logLogin, "brenvox.login")
} // namespace

const QString LoginBloc::noSessionMessage =
    QStringLiteral("The service did not start a session. Please try again.");

LoginBloc::LoginBloc(UserRepository& userRepository, QObject* parent)
    : Bloc(LoginUnitialized{}, parent), _userRepository(userRepository) {
    on(&LoginBloc::_onLoginButtonPressed);
    on(&LoginBloc::_onLoginSuccess);
}

AppError LoginBloc::errorOf(const std::exception_ptr& failure) {
    AppError error = ErrorHandler::fromException(failure);
    try {
        std::rethrow_exception(failure);
    } catch (const MissingSessionError& missing) {
        // The generic message would hide that the service, not the user, is at fault.
        error = UnknownError{
            {QStringLiteral("NO_SESSION"), missing.message(), noSessionMessage, error.timestamp()}};
    } catch (...) {
    }
    return error;
}

QCoro::Task<> LoginBloc::_onLoginButtonPressed(const LoginButtonPressed& event) {
    const Guard alive = guard();
    emitState(LoginRequesting{});
    std::exception_ptr failure;
    bool awaitsCode = false;
    try {
        const std::shared_ptr<UserModel> user =
            co_await _userRepository.loginUser(event.userName, event.password, event.code);
        awaitsCode = UserRepository::awaitsCode(*user);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive)
        co_return;
    if (failure) {
        const AppError error = errorOf(failure);
        // Kind and code only: the failure's text may carry the answer body.
        qCInfo(logLogin).noquote()
            << QStringLiteral("LoginBloc: sign-in failed: %1 %2").arg(error.kindName(), error.code());
        emitState(LoginFailure{error});
    } else if (awaitsCode) {
        emitState(Login2FARequired{});
    } else {
        add(LoginSuccess{});
    }
}

QCoro::Task<> LoginBloc::_onLoginSuccess(const LoginSuccess&) {
    // Through the navigation handle, as the session wipe does: the state holder knows nothing of views.
    NavigationService::instance().pushNamedAndRemoveUntil(QStringLiteral("/home"), true);
    co_return;
}
