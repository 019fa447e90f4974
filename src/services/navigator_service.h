#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The one navigator of the window: owns the route table and asks the window's navigator stack
// (NavigatorStack.qml, which attaches itself) to move. Code outside views navigates only through it;
// every push of a route builds a new page instance.
class NavigationService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool hasNavigator READ hasNavigator NOTIFY navigatorChanged)

public:
    static NavigationService& instance();
    // The QML engine takes the one instance; it is never deleted by the engine.
    static NavigationService* create(class QQmlEngine*, class QJSEngine*);

    // Route name ("/home") to the page component it builds.
    Q_INVOKABLE void registerRoute(const QString& route, const QUrl& page);
    bool hasRoute(const QString& route) const { return _routes.contains(route); }
    QUrl pageOf(const QString& route) const { return _routes.value(route); }

    // The navigator exists while a StackView is attached (the global navigator handle).
    bool hasNavigator() const { return !_stackView.isNull(); }
    Q_INVOKABLE void attach(QQuickItem* stackView);
    Q_INVOKABLE void detach(QQuickItem* stackView);

    Q_INVOKABLE bool pushNamed(const QString& route);
    Q_INVOKABLE bool pushReplacementNamed(const QString& route);
    // With removeAll, the whole stack is replaced by the route's page.
    Q_INVOKABLE bool pushNamedAndRemoveUntil(const QString& route, bool removeAll);
    Q_INVOKABLE bool pop();

signals:
    void navigatorChanged();
    // Carried out by the attached navigator stack.
    void pushRequested(const QUrl& page);
    void replaceRequested(const QUrl& page);
    void replaceAllRequested(const QUrl& page);
    void popRequested();

private:
    NavigationService() = default;
    bool canNavigate(const char* what, const QString& route) const;

    QHash<QString, QUrl> _routes;
    QPointer<QQuickItem> _stackView;
};
