#pragma once

#include "core/async/on_thread_pool.h"
#include "data/api/idle_memory_release.h"

#include <QCoro/QCoroTask>
#include <QThreadPool>
#include <QtGlobal>
#include <limits>
#include <type_traits>
#include <utility>

// Where an answer is parsed and read into records. A large one goes to Qt's thread pool, so the user
// interface keeps drawing; a small one stays on the calling thread, where the hop would cost more than it
// saves. Work sent to the pool must be pure: it reads its arguments and returns a value, touching no
// cache, no QObject of the user interface and no session; the caller applies the result on its own thread
// once the work is done, in the order it always has.
class AnswerReading {
public:
    // Below this many bytes of JSON text an answer is read where it arrived (see the stall benchmarks).
    static constexpr qsizetype defaultPoolThreshold = 256 * 1024;

    AnswerReading() = delete;

    static qsizetype poolThreshold();
    // 0 sends every answer to the pool; neverOnPool keeps every answer on the calling thread.
    static void setPoolThreshold(qsizetype bytes);
    static constexpr qsizetype neverOnPool = std::numeric_limits<qsizetype>::max();

    // The pool the answers are read on: one thread that stays, so that the records of every reload come
    // from the same allocator arena and a reload does not raise the memory peak.
    static QThreadPool& pool();

    static bool goesToPool(qsizetype textSize) { return textSize >= poolThreshold(); }

    // Runs work on the reading pool and resumes the caller on its own thread with the result, or rethrows
    // there what the work threw.
    template <class Work, class Result = std::invoke_result_t<Work&>>
    static QCoro::Task<Result> onPool(Work work);

    // work() on the pool when the answer's text is large, else here and now.
    template <class Work, class Result = std::invoke_result_t<Work&>>
    static QCoro::Task<Result> read(qsizetype textSize, Work work) {
        if (!goesToPool(textSize))
            co_return work();
        co_return co_await onPool(std::move(work));
    }
};

template <class Work, class Result> QCoro::Task<Result> AnswerReading::onPool(Work work) {
    // Counted from here to the caller's resumption (or the task's end), so the freed memory is given back
    // only once the reads are over.
    const IdleMemoryRelease::Read underWay;
    if constexpr (std::is_void_v<Result>)
        co_await onThreadPool(pool(), std::move(work));
    else
        co_return co_await onThreadPool(pool(), std::move(work));
}
