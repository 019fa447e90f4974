#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QtGlobal>

// Identifiers reach a request path only as decimal integers that were checked to be integers.

// The number a decimal text holds ("42", "-7"); throws FormatException naming `what` otherwise.
qint64 parsePathId(const QString& text, const QString& what);

// The session ids stored in secure storage, checked; throw FormatException when none is stored or the
// stored text is not a decimal integer, so a repository sends nothing.
QCoro::Task<qint64> storedAccountId();
QCoro::Task<qint64> storedUserId();
