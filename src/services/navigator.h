#pragma once

#include <QUrl>

// What carries out a navigation: the window's route stack in the application, a recorder in tests.
// Each call builds a new instance of the page it is given.
class Navigator {
public:
    virtual ~Navigator() = default;

    virtual void push(const QUrl& page) = 0;
    virtual void replace(const QUrl& page) = 0;
    // Removes every page and shows the given one alone.
    virtual void replaceAll(const QUrl& page) = 0;
    virtual void pop() = 0;
};
