#include "app/app_shell.h"

#include "app/app_services.h"
#include "bloc/auth/auth_bloc.h"

#include <QQmlEngine>
#include <QQuickWindow>

namespace {

struct StateName {
    QString operator()(const AuthUninitialized&) const { return QStringLiteral("AuthUninitialized"); }
    QString operator()(const AuthUnauthenticated&) const { return QStringLiteral("AuthUnauthenticated"); }
    QString operator()(const AuthAuthenticated&) const { return QStringLiteral("AuthAuthenticated"); }
};

} // namespace

AppShell::~AppShell() = default;

AppShell& AppShell::instance() {
    static AppShell* shell = new AppShell;
    return *shell;
}

AppShell* AppShell::create(QQmlEngine*, QJSEngine*) {
    AppShell* shell = &instance();
    QQmlEngine::setObjectOwnership(shell, QQmlEngine::CppOwnership);
    return shell;
}

AuthBloc& AppShell::authBloc() {
    if (!_authBloc) {
        _authBloc = std::make_unique<AuthBloc>(AppServices::instance().userRepository());
        connect(_authBloc.get(), &BlocBase::stateChanged, this, &AppShell::authStateChanged);
    }
    return *_authBloc;
}

QString AppShell::authState() {
    return std::visit(StateName{}, authBloc().state());
}

void AppShell::scheduleAppStarted(QQuickWindow* window) {
    if (_appStartedScheduled)
        return;
    _appStartedScheduled = true;
    if (!window) {
        postAppStarted();
        return;
    }
    // Once, at the end of the frame being built.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(window, &QQuickWindow::afterFrameEnd, this, [this, connection] {
        disconnect(*connection);
        postAppStarted();
    }, Qt::QueuedConnection);
    window->update();
}

void AppShell::postAppStarted() {
    authBloc().add(AppStarted{});
}
