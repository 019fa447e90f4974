#pragma once

#include <QUrl>

class QObject;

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

    // The position on the stack (0 the bottom) of the page that holds the object, -1 when no page does.
    virtual int stackIndexOf(const QObject* /*object*/) const { return -1; }
};
