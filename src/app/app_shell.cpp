/*
 * Exposes the composition root's AuthBloc to QML as one singleton. authState maps the bloc's state
 * variant onto an enum. The first call of authBloc() connects the bloc's stateChanged to
 * authStateChanged, so the property notifies. scheduleAppStarted and postAppStarted together post
 * AppStarted to the bloc once: after a window frame ends, or at once when there is no window.
 */
#include "app/app_shell.h"

#include "app/app_services.h"
#include "bloc/auth/auth_bloc.h"
#include "bloc/trend/trend_bloc.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <utility>

namespace {

// Visitor for std::visit over the session state; each overload returns the enum value for its
// state type.
struct StateKind {
    AppShell::AuthStateKind operator()(const AuthUninitialized&) const { return AppShell::AuthUninitialized; }
    AppShell::AuthStateKind operator()(const AuthUnauthenticated&) const {
        return AppShell::AuthUnauthenticated;
    }
    AppShell::AuthStateKind operator()(const AuthAuthenticated&) const { return AppShell::AuthAuthenticated; }
};

} // namespace

AppShell::~AppShell() = default;

AppShell& AppShell::instance() {
    // The instance is made on the heap on first use, and nothing here deletes it.
    static AppShell* shell = new AppShell;
    return *shell;
}

AppShell* AppShell::create(QQmlEngine*, QJSEngine*) {
    AppShell* shell = &instance();
    // CppOwnership keeps the engine from deleting the shared instance when it releases it.
    QQmlEngine::setObjectOwnership(shell, QQmlEngine::CppOwnership);
    return shell;
}

AuthBloc& AppShell::authBloc() {
    AuthBloc& bloc = AppServices::instance().authBloc();
    // The connection is made only on the first lookup, so each bloc state change emits
    // authStateChanged once.
    if (!_followingAuthBloc) {
        _followingAuthBloc = true;
        connect(&bloc, &BlocBase::stateChanged, this, &AppShell::authStateChanged);
    }
    return bloc;
}

TrendBloc& AppShell::trendBloc() {
    return AppServices::instance().trendBloc();
}

AppShell::AuthStateKind AppShell::authState() {
    return std::visit(StateKind{}, authBloc().state());
}

void AppShell::scheduleAppStarted(QQuickWindow* window) {
    if (_appStartedScheduled)
        return;
    _appStartedScheduled = true;
    if (!window) {
        postAppStarted();
        return;
    }
    // Once, at the end of the frame being built. The signal may come from the render thread, and several
    // frames may end before the first queued call runs: only that call posts.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(
        window, &QQuickWindow::afterFrameEnd, this,
        [this, connection] {
            // The connection is shared through a pointer captured by value, so the queued slot can
            // cut it after this function has returned.
            disconnect(*connection);
            postAppStarted();
        },
        Qt::QueuedConnection);
    // Requests a frame so that afterFrameEnd comes even when nothing else in the scene has
    // changed.
    window->update();
}

void AppShell::postAppStarted() {
    // std::exchange sets the flag and returns its old value, so only the first call reaches the
    // bloc.
    if (std::exchange(_appStartedPosted, true))
        return;
    authBloc().add(AppStarted{});
}
