#pragma once

#include <QString>
#include <functional>

// How the session wipe reaches the navigator without the repositories knowing about views: the
// application shell sets the navigator once it exists; until then there is none and nothing happens.
class SessionNavigation {
public:
    using Navigator = std::function<void(const QString& route)>;

    SessionNavigation() = delete;

    // An empty navigator means there is none.
    static void setNavigator(Navigator navigator);
    static bool hasNavigator();
    // Replaces the whole route stack by the route, when a navigator exists.
    static void replaceAllWith(const QString& route);

private:
    static Navigator& _navigator();
};
