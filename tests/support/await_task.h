#pragma once

#include <QCoro/QCoroTask>
#include <exception>
#include <optional>
#include <type_traits>

// Runs a task to its end on a local event loop and returns its result or rethrows its failure.
// QCoro::waitFor alone never returns when the task throws.
template <class T> T awaitTask(QCoro::Task<T> task) {
    std::exception_ptr failure;
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor([](QCoro::Task<> task, std::exception_ptr& failure) -> QCoro::Task<> {
            try {
                co_await std::move(task);
            } catch (...) {
                failure = std::current_exception();
            }
        }(std::move(task), failure));
        if (failure)
            std::rethrow_exception(failure);
    } else {
        std::optional<T> result;
        QCoro::waitFor(
            [](QCoro::Task<T> task, std::optional<T>& result, std::exception_ptr& failure) -> QCoro::Task<> {
                try {
                    result.emplace(co_await std::move(task));
                } catch (...) {
                    failure = std::current_exception();
                }
            }(std::move(task), result, failure));
        if (failure)
            std::rethrow_exception(failure);
        return std::move(*result);
    }
}
