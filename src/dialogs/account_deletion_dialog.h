#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// Asks whether to request the account's deletion, with an optional reason. Resumes when it closes: with
// the reason exactly as typed (possibly empty) for "Request Deletion", with none for "Cancel" or a tap
// outside.
QCoro::Task<std::optional<QString>> showAccountDeletionDialog();
