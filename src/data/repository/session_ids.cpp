/*
 * Turns session ids into request-path numbers. parsePathId accepts only an optional minus and 1 to
 * 18 digits, which always fits in qint64, so toLongLong cannot overflow. requireStoredId adds the
 * absent case, and each coroutine reads its id from secure storage before checking it.
 */
#include "data/repository/session_ids.h"

#include "core/errors/exceptions.h"
#include "services/secure_storage_service.h"

#include <QRegularExpression>

qint64 parsePathId(const QString& text, const QString& what) {
    // "042" passes as 42 and "-0" as 0, while "+5" and " 7" fail.
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]{1,18}$"));
    if (!decimal.match(text).hasMatch())
        throw FormatException(QStringLiteral("The %1 is not a decimal integer").arg(what));
    return text.toLongLong();
}

qint64 requireStoredId(const std::optional<QString>& stored, const QString& what) {
    if (!stored)
        throw FormatException(QStringLiteral("No %1 is stored").arg(what));
    return parsePathId(*stored, what);
}

QCoro::Task<qint64> storedAccountId() {
    const std::optional<QString> stored = co_await SecureStorageService::instance().getAccountId();
    co_return requireStoredId(stored, QStringLiteral("stored account id"));
}

QCoro::Task<qint64> storedUserId() {
    const std::optional<QString> stored = co_await SecureStorageService::instance().getUserId();
    co_return requireStoredId(stored, QStringLiteral("stored user id"));
}
