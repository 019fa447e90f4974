#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AuthBloc;
class TrendBloc;

// The application view's own state: the session state of the composition root's AuthBloc as the first
// view reads it, and the one-time start of the session check after the first frame of the splash.
class AppShell : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The first view follows it.
    Q_PROPERTY(AuthStateKind authState READ authState NOTIFY authStateChanged)

public:
    // The session state of AuthBloc as the first view tells it apart; AuthOther stands for any state
    // without a view of its own.
    enum AuthStateKind { AuthUninitialized, AuthUnauthenticated, AuthAuthenticated, AuthOther };
    Q_ENUM(AuthStateKind)

    static AppShell& instance();
    // The QML engine takes the one instance; it is never deleted by the engine.
    static AppShell* create(class QQmlEngine*, class QJSEngine*);
    ~AppShell() override;

    AuthBloc& authBloc();
    // The trend page's state holder, kept for the life of the application.
    TrendBloc& trendBloc();
    AuthStateKind authState();

    // Posts AppStarted once per run, when the window has ended its current frame; later calls do nothing,
    // and so do further frame ends.
    Q_INVOKABLE void scheduleAppStarted(QQuickWindow* window);

signals:
    void authStateChanged();

private:
    AppShell() = default;
    void postAppStarted();

    bool _followingAuthBloc = false;
    bool _appStartedScheduled = false;
    bool _appStartedPosted = false;
};
