#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// Writes an entry past the service, so that any text (an empty token, a damaged id) can be stored.
QCoro::Task<> writeKeychainEntry(QString key, QString value);
