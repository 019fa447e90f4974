/*
 * Opens the confirm-delete dialog and resolves to true only when it returns a value that converts
 * to true; an empty result gives false.
 */
#include "widgets/hmi/show_hmi_confirm_delete_widget_dialog.h"

#include "core/ui/dialog_host.h"

QCoro::Task<bool> showHmiConfirmDeleteWidgetDialog() {
    QCoro::Task<std::optional<QVariant>> opening =
        DialogHost::instance().open(DialogRequest{DialogKind::HmiConfirmDeleteWidget, {}, false});
    const std::optional<QVariant> result = co_await std::move(opening);
    co_return result && result->toBool();
}
