#pragma once

#include <QObject>
#include <QPointer>

// Points `held` at `next` and moves the receiver's connection to its signal along: from the object held
// before to the new one. False when it already held `next`, so that the caller need not refresh.
template <class Source, class Signal, class Receiver, class Slot>
bool repointConnection(QPointer<Source>& held, Source* next, Signal signal, Receiver* receiver, Slot slot) {
    if (held == next)
        return false;
    if (held)
        QObject::disconnect(held, nullptr, receiver, nullptr);
    held = next;
    if (next)
        QObject::connect(next, signal, receiver, slot);
    return true;
}
