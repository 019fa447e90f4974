#pragma once

#include <QCoro/QCoroTask>
#include <optional>

// Asks whether to leave editing mode without saving: true for "Yes", false for "No", none when the
// dialog was dismissed by a tap outside it.
QCoro::Task<std::optional<bool>> showHmiDiscardChangesDialog();
