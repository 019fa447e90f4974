#include "core/async/run_detached.h"

#include <QDebug>
#include <exception>

QString describeCurrentException() {
    try {
        throw;
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

QCoro::Task<> runDetached(QCoro::Task<> task, QString component) {
    try {
        co_await std::move(task);
    } catch (...) {
        qWarning().noquote() << component + QStringLiteral(": Uncaught async failure: ") + describeCurrentException();
    }
}
