/*
 * Passes the turn to the oldest waiter and leaves the queue busy, or frees the queue when no one
 * waits.
 */
#include "data/api/call_queue.h"

#include <QTimer>

void CallQueue::_handOn() {
    if (_waiting.empty()) {
        _busy = false;
        return;
    }
    const std::coroutine_handle<> next = _waiting.front();
    _waiting.pop_front();
    QTimer::singleShot(0, &_context, [next] { next.resume(); });
}
