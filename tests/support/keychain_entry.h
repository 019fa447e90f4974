#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// Entries past the service, so that any text (an empty token, a damaged id) can be stored and the exact
// key a write used can be seen. They run on the store's own thread, as the service's jobs do: the store's
// job queue belongs to the thread that first used it.
QCoro::Task<> writeKeychainEntry(QString key, QString value);
QCoro::Task<std::optional<QString>> readKeychainEntry(QString key);
