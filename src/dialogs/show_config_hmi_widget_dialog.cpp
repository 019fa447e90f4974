/*
 * Opens the widget configuration dialog through the dialog host on a new controller that holds the
 * widget, the optional component and the editor bloc.
 */
#include "dialogs/show_config_hmi_widget_dialog.h"

#include "bloc/hmi_edit/hmi_edit_bloc.h"
#include "canvas/canvas_context/component_data.h"
#include "core/ui/dialog_host.h"
#include "data/models/hmi_widget_model.h"
#include "dialogs/widget_config_dialog_controller.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(logConfigDialog, "brenvox.hmi.config")
} // namespace

QCoro::Task<> showWidgetConfigComponentDialog(HmiEditBloc& bloc, std::shared_ptr<HmiWidgetModel> widget,
                                              std::shared_ptr<ComponentData> component) {
    // A null widget only logs a warning and opens nothing, whereas a null component is passed on
    // and selects the new-widget flow.
    if (!widget) {
        qCWarning(logConfigDialog) << "WidgetConfigDialog: no widget to configure";
        co_return;
    }
    DialogHost::instance().show(
        DialogRequest{DialogKind::WidgetConfig,
                      {},
                      false,
                      new WidgetConfigDialogController(std::move(widget), std::move(component), &bloc)});
    // The task does not wait for the dialog to close.
    co_return;
}
