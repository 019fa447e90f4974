/*
 * Opens the discard-changes dialog as dismissible and awaits its answer.
 */
#include "dialogs/show_hmi_discard_changes_dialog.h"

#include "core/ui/dialog_host.h"

QCoro::Task<std::optional<bool>> showHmiDiscardChangesDialog() {
    QCoro::Task<std::optional<QVariant>> opening =
        DialogHost::instance().open(DialogRequest{DialogKind::HmiDiscardChanges, {}, true});
    const std::optional<QVariant> result = co_await std::move(opening);
    // An empty result means dismissed; otherwise the answer converts by QVariant's bool rules.
    if (!result)
        co_return std::nullopt;
    co_return result->toBool();
}
