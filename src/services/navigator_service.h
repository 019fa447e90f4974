#pragma once

#include "services/navigator.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

// The one navigation handle of the application: owns the route table and moves the navigator that is
// attached (the window's route stack). Code outside views navigates only through it; every push of a
// route builds a new page instance.
class NavigationService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasNavigator READ hasNavigator NOTIFY navigatorChanged)

public:
    static NavigationService& instance();

    // Route name ("/home") to the page it builds.
    Q_INVOKABLE void registerRoute(const QString& route, const QUrl& page);
    bool hasRoute(const QString& route) const { return _routes.contains(route); }
    QUrl pageOf(const QString& route) const { return _routes.value(route); }

    // The global navigator handle: the navigator attached now, or none.
    Navigator* navigatorKey() const { return _navigator; }
    bool hasNavigator() const { return _navigator != nullptr; }
    void attach(Navigator* navigator);
    // Detaches only while it is the one attached, so a newer one is kept.
    void detach(Navigator* navigator);

    Q_INVOKABLE bool pushNamed(const QString& route);
    Q_INVOKABLE bool pushReplacementNamed(const QString& route);
    // With removeAll, the whole stack is replaced by the route's page.
    Q_INVOKABLE bool pushNamedAndRemoveUntil(const QString& route, bool removeAll);
    Q_INVOKABLE bool pop();

    // Of the objects given, the one whose page is nearest the top of the route stack; objects on no page
    // rank below those on one, and between equals the later in the list wins (pages are built in push
    // order). None for an empty list.
    const QObject* nearestTop(const QList<const QObject*>& objects) const;
    // Whether the object's page is the top page of the route stack; false while no navigator is attached.
    bool isOnTop(const QObject* object) const;
    // The position of the object's page on the route stack, -1 when it is on none.
    int stackIndexOf(const QObject* object) const;

    // Told by the navigator after every move of its stack, with the number of pages on it.
    void reportStackMoved(int depth);

signals:
    void navigatorChanged();
    // After the whole stack was replaced: nothing opened over the old pages may stay.
    void routeStackReplaced();
    // A page was pushed, replaced or removed: the top page may be another one.
    void stackMoved();

private:
    NavigationService() = default;
    bool _canNavigate(const char* what, const QString& route) const;

    QHash<QString, QUrl> _routes;
    Navigator* _navigator = nullptr;
    int _depth = 0;
};
