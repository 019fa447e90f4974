/*
 * Awaits a task nobody else awaits, and catches any failure so that it is logged instead of
 * escaping.
 */
#include "core/async/run_detached.h"

#include "core/errors/failure_text.h"

#include <QDebug>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(logAsync, "brenvox.async")
} // namespace

QCoro::Task<> runDetached(QCoro::Task<> task, QString component) {
    try {
        co_await std::move(task);
    } catch (...) {
        // The text is read inside the catch block, while the failure is still the current
        // exception.
        qCWarning(logAsync).noquote()
            << component + QStringLiteral(": Uncaught async failure: ") + currentFailureTextForm();
    }
}
