/*
 * Runs a callable on a QThreadPool and brings its outcome back into a QCoro coroutine. The pool
 * thread writes the value or the exception into a shared Outcome and then finishes a QPromise. The
 * awaiting coroutine reads that Outcome once the promise's future completes.
 */
#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// Runs work on a thread pool and resumes the caller on its own thread with the result, or rethrows there
// what the work threw.
template <class Work, class Result = std::invoke_result_t<Work&>>
QCoro::Task<Result> onThreadPool(QThreadPool& pool, Work work) {
    struct Outcome {
        // For void work the slot is a bool set on success; otherwise an optional, so Result need
        // not be default-constructible.
        std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> value{};
        std::exception_ptr failure;
    };
    // Both objects are shared, so whichever side ends last still finds them alive.
    auto outcome = std::make_shared<Outcome>();
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> done = promise->future();
    promise->start();
    pool.start([work = std::move(work), outcome, promise]() mutable {
        try {
            if constexpr (std::is_void_v<Result>) {
                work();
                outcome->value = true;
            } else {
                outcome->value.emplace(work());
            }
        } catch (...) {
            outcome->failure = std::current_exception();
        }
        // Reached on both paths, so the waiter resumes even when the work threw.
        promise->finish();
    });
    co_await done;
    if (outcome->failure)
        std::rethrow_exception(outcome->failure);
    if constexpr (!std::is_void_v<Result>)
        co_return std::move(*outcome->value);
}
