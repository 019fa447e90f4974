#pragma once

#include "app/app_services.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

class UserRepository;

// "Logout": resets the home page's state (steps.postHmiExiting, when that holder exists) and the trend
// page's (steps.resetTrendState), runs the page's own step before leaving (pageExit, may be empty), then
// signs out, which replaces the whole route stack with the sign-in screen.
QCoro::Task<> logOut(FrameSteps steps, std::function<void()> pageExit, std::shared_ptr<UserRepository> users);
