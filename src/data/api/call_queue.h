#pragma once

#include <QObject>
#include <coroutine>
#include <deque>
#include <utility>

// An async first-in first-out turn for one thread: one caller at a time holds the turn, later callers
// wait in arrival order. The turn is handed on from a later turn of the event loop, so the next caller
// never runs inside the previous caller's stack.
class CallQueue {
public:
    // Holding a Turn is holding the queue; destroying it hands the queue on.
    class Turn {
    public:
        Turn(Turn&& other) noexcept : _queue(std::exchange(other._queue, nullptr)) {}
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        Turn& operator=(Turn&&) = delete;
        ~Turn() {
            if (_queue)
                _queue->_handOn();
        }

    private:
        friend class CallQueue;
        explicit Turn(CallQueue* queue) : _queue(queue) {}
        CallQueue* _queue;
    };

    class Awaiter {
    public:
        bool await_ready() const noexcept { return !_queue->_busy; }
        void await_suspend(std::coroutine_handle<> waiting) { _queue->_waiting.push_back(waiting); }
        Turn await_resume() noexcept {
            // A resumed waiter received the turn from _handOn, which left the queue busy.
            _queue->_busy = true;
            return Turn(_queue);
        }

    private:
        friend class CallQueue;
        explicit Awaiter(CallQueue* queue) : _queue(queue) {}
        CallQueue* _queue;
    };

    CallQueue() = default;
    CallQueue(const CallQueue&) = delete;
    CallQueue& operator=(const CallQueue&) = delete;

    // co_await queue.enter() gives the Turn once every earlier caller has let go of it.
    Awaiter enter() { return Awaiter(this); }

    bool isBusy() const { return _busy; }
    qsizetype waitingCount() const { return qsizetype(_waiting.size()); }

private:
    void _handOn();

    bool _busy = false;
    std::deque<std::coroutine_handle<>> _waiting;
    // Queued resumptions die with the queue, so no waiter wakes into a queue that is gone.
    QObject _context;
};
