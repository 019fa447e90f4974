#include "core/async/run_detached.h"

#include "core/errors/failure_text.h"

#include <QDebug>

QCoro::Task<> runDetached(QCoro::Task<> task, QString component) {
    try {
        co_await std::move(task);
    } catch (...) {
        qWarning().noquote() << component + QStringLiteral(": Uncaught async failure: ") +
                                    currentFailureTextForm();
    }
}
