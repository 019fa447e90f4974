#pragma once

#include <QCoro/QCoroTask>

// Confirms that the account-deletion request reached support. Shows it and returns at once.
QCoro::Task<> showDeletionRequestSubmittedDialog();
