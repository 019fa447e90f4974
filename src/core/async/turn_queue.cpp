#include "core/async/turn_queue.h"

#include <QCoro/QCoroSignal>

void TurnEnd::end() {
    if (_ended)
        return;
    _ended = true;
    // On a later turn of the event loop: the next task must not start inside the end of this one.
    QMetaObject::invokeMethod(this, &TurnEnd::ended, Qt::QueuedConnection);
}

TurnQueue::Turn& TurnQueue::Turn::operator=(Turn&& other) noexcept {
    if (this != &other) {
        if (_end)
            _end->end();
        _end = std::move(other._end);
    }
    return *this;
}

TurnQueue::Turn::~Turn() {
    if (_end)
        _end->end();
}

QCoro::Task<TurnQueue::Turn> TurnQueue::next() {
    // Taken here, before anything waits, so the order of the calls is the order of the turns.
    std::shared_ptr<TurnEnd> previous = std::move(_last);
    auto end = std::make_shared<TurnEnd>();
    _last = end;
    return _waitFor(std::move(previous), Turn(std::move(end)));
}

QCoro::Task<TurnQueue::Turn> TurnQueue::_waitFor(std::shared_ptr<TurnEnd> previous, Turn turn) {
    if (previous && !previous->hasEnded())
        co_await qCoro(previous.get(), &TurnEnd::ended);
    co_return std::move(turn);
}
