/*
 * Hands a new command-dialog controller, holding the widget and a pointer to the editor bloc, to
 * the dialog host, and finishes without waiting for the dialog.
 */
#include "dialogs/show_command_hmi_widget_dialog.h"

#include "bloc/hmi_edit/hmi_edit_bloc.h"
#include "core/ui/dialog_host.h"
#include "data/models/hmi_widget_model.h"
#include "dialogs/widget_command_dialog_controller.h"

QCoro::Task<> showWidgetCommandDialog(HmiEditBloc& bloc, std::shared_ptr<HmiWidgetModel> widget) {
    DialogHost::instance().show(DialogRequest{
        DialogKind::WidgetCommand, {}, false, new WidgetCommandDialogController(std::move(widget), &bloc)});
    co_return;
}
