#pragma once

#include "core/bloc/bloc.h"

#include <QCoro/QCoroTask>
#include <optional>
#include <utility>

// The reads of one page, one at a time: a read asked for while one of the same kind runs joins it (the
// running one's end is what is drawn); one of another kind runs once after it.
template <class Kind> class SerialReads {
public:
    bool running() const { return _running.has_value(); }

    // Runs read(kind), then the read queued meanwhile, if any; returns at once when a read runs already.
    // alive guards the bloc that holds this: once it is gone, nothing here is touched again.
    template <class Read> QCoro::Task<> run(Kind kind, BlocBase::Guard alive, Read read) {
        if (_running) {
            if (kind != *_running)
                _queued = kind;
            co_return;
        }
        std::optional<Kind> next = kind;
        while (next) {
            _running = *next;
            _queued.reset();
            co_await read(*next);
            if (!alive)
                co_return;
            next = std::exchange(_queued, std::nullopt);
        }
        _running.reset();
    }

private:
    std::optional<Kind> _running;
    std::optional<Kind> _queued;
};
