#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QtGlobal>
#include <optional>

// Identifiers reach a request path only as decimal integers that were checked to be integers.

// The number a decimal text holds ("42", "-7"); throws FormatException naming `what` otherwise.
qint64 parsePathId(const QString& text, const QString& what);

// A stored session id read from secure storage, checked: throws FormatException naming `what` when none is
// stored or the text is not a decimal integer.
qint64 requireStoredId(const std::optional<QString>& stored, const QString& what);

// The session ids stored in secure storage, checked; throw FormatException when none is stored or the
// stored text is not a decimal integer, so a repository sends nothing.
QCoro::Task<qint64> storedAccountId();
QCoro::Task<qint64> storedUserId();
