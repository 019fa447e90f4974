#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AuthBloc;


// The application view's own state: the application-wide session state holder (created on first lookup,
// kept for the life of the application) and the one-time start of the session check after the first
// frame of the splash.
class AppShell : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // "AuthUninitialized", "AuthUnauthenticated" or "AuthAuthenticated": the first view follows it.
    Q_PROPERTY(QString authState READ authState NOTIFY authStateChanged)

public:
    static AppShell& instance();
    // The QML engine takes the one instance; it is never deleted by the engine.
    static AppShell* create(class QQmlEngine*, class QJSEngine*);
    ~AppShell() override;

    AuthBloc& authBloc();
    QString authState();

    // Posts AppStarted once per run, when the window has ended its current frame; later calls do nothing.
    Q_INVOKABLE void scheduleAppStarted(QQuickWindow* window);

signals:
    void authStateChanged();

private:
    AppShell() = default;
    void postAppStarted();

    std::unique_ptr<AuthBloc> _authBloc;
    bool _appStartedScheduled = false;
};
