#pragma once

#include "core/errors/exceptions.h"
#include "support/await_task.h"

#include <QString>
#include <exception>

// The text form of what a task threw: its own text for the project's failures, what() for any other.
template <class T> QString failureOf(QCoro::Task<T> task) {
    try {
        awaitTask(std::move(task));
    } catch (const TextFormException& error) {
        return error.textForm();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("<no failure>");
}

// The text form of a BrenvoxException the task threw; any other failure reads as a text no expected one
// matches.
template <class T> QString brenvoxFailureOf(QCoro::Task<T> task) {
    try {
        awaitTask(std::move(task));
    } catch (const BrenvoxException& error) {
        return error.textForm();
    } catch (...) {
        return QStringLiteral("<not a BrenvoxException>");
    }
    return QStringLiteral("<no failure>");
}
