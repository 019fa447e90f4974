/*
 * Opens the trend graph editor in a state for a screenshot. It loads devices, roles and the
 * account's saved trend graphs through the application repositories, picks the first saved graph
 * with exactly four series, and opens the edit dialog on it. A timer set just before the dialog
 * opens finds the dialog by objectName, expands the first series and, when pickColor is set, opens
 * that series' colour picker.
 */
#include "app/screenshot_trend_dialog.h"

#include "app/app_services.h"
#include "data/models/json_fields.h"
#include "data/models/saved_trend_graph_model.h"
#include "data/repository/account_repository.h"
#include "data/repository/device_repository.h"
#include "data/repository/hmi_repository.h"
#include "data/repository/session_ids.h"
#include "dialogs/edit_trend_graph_dialog_controller.h"
#include "dialogs/show_edit_trendgraph_dialog.h"
#include "widgets/trend_series_edit_state.h"

#include <QCoro/QCoroTimer>
#include <QLoggingCategory>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

namespace {
Q_LOGGING_CATEGORY(logScreenshotTrend, "brenvox.screenshot")
} // namespace

QCoro::Task<> showTrendGraphDialogForScreenshot(QQuickWindow* window, bool pickColor) {
    // The QPointer becomes null if the window is destroyed during the awaits below.
    const QPointer<QQuickWindow> guard(window);
    AppServices& services = AppServices::instance();
    // Awaited in order before the graphs are fetched; their results are not read here.
    co_await services.deviceRepository().getDevicesByAccountId(false);
    co_await services.accountRepository().getRoles();
    const qint64 accountId = co_await storedAccountId();
    const ApiResult graphs = co_await services.hmiRepository().getHmiTrendGraphs(accountId);
    const JsonDocumentPointer answer = graphs.response.json();
    std::shared_ptr<SavedTrendGraphModel> fourSeries;
    // A failed request or a response without a JSON body leaves fourSeries empty, which ends the
    // task with a warning.
    if (graphs.success && answer) {
        for (JsonValue entry : asArray(answer->root(), "saved trend graphs")) {
            auto graph = SavedTrendGraphModel::fromJson(entry);
            if (graph->seriesList.size() == 4) {
                fourSeries = graph;
                break;
            }
        }
    }
    if (!fourSeries || !guard) {
        qCWarning(logScreenshotTrend) << "Screenshot: no saved graph of four series";
        co_return;
    }
    // The dialog is found once it is open, while the task below waits for it to close.
    QTimer::singleShot(200, guard, [guard, pickColor] {
        auto* dialog = guard ? guard->findChild<QObject*>(QStringLiteral("editTrendGraphDialog")) : nullptr;
        auto* controller = dialog ? qobject_cast<EditTrendGraphDialogController*>(
                                        dialog->property("controller").value<QObject*>())
                                  : nullptr;
        // Nothing happens if the dialog or its controller has not been found by then.
        if (!controller)
            return;
        controller->series()->setExpanded(0, true);
        if (pickColor)
            controller->series()->editorAt(0)->openColorPicker();
    });
    co_await showEditTrendGraphDialog(fourSeries);
}
