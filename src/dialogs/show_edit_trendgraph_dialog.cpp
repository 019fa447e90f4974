/*
 * Opens the trend-graph editor on a new controller and waits until the dialog closes.
 */
#include "dialogs/show_edit_trendgraph_dialog.h"

#include "core/ui/dialog_host.h"
#include "data/models/saved_trend_graph_model.h"
#include "dialogs/edit_trend_graph_dialog_controller.h"

QCoro::Task<void> showEditTrendGraphDialog(std::shared_ptr<SavedTrendGraphModel> graph) {
    if (!graph)
        co_return;
    auto* controller = new EditTrendGraphDialogController(std::move(graph));
    // open is awaited and its result is ignored, since the controller works on the graph itself.
    co_await DialogHost::instance().open(DialogRequest{DialogKind::EditTrendGraph, {}, false, controller});
}
