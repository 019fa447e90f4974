/*
 * Runs the local logout steps in order, skipping any that are unset, and awaits the sign-out only
 * after all of them have run.
 */
#include "frame/logout_flow.h"

#include "data/repository/user_repository.h"

QCoro::Task<> logOut(FrameSteps steps, std::function<void()> pageExit,
                     std::shared_ptr<UserRepository> users) {
    if (steps.postHmiExiting)
        steps.postHmiExiting();
    if (steps.resetTrendState)
        steps.resetTrendState();
    if (pageExit)
        pageExit();
    co_await users->logoutUser();
}
