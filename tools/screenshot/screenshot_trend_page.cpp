/*
 * Drives the trend page for the screenshot tool by polling the page's controller and sending the
 * input a user would. That input is the saved-graphs drop-down set and activated, synthetic mouse
 * events, and the configure button's clicked signal. Every action but "period" first picks a saved
 * graph of four series and waits for its data to load, then may hold a press on the chart or open
 * the graph editor. Items are found by object name and controllers through their QML controller
 * property. Each wait is bounded and ends in a warning or a quiet return when what it waits for
 * does not come.
 */
#include "screenshot_trend_page.h"

#include "app/app_services.h"
#include "bloc/trend/trend_bloc.h"
#include "dialogs/edit_trend_graph_dialog_controller.h"
#include "screens/trend/trend_page_controller.h"
#include "widgets/trend_series_edit_state.h"

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <chrono>
#include <functional>

namespace {
Q_LOGGING_CATEGORY(logScreenshotTrend, "brenvox.screenshot")

using namespace std::chrono_literals;

// Polls, since what the picture waits for comes from the service and the scene at their own pace.
QCoro::Task<bool> waitUntil(std::function<bool()> condition, std::chrono::milliseconds timeout = 6000ms) {
    // With the default 6000 ms this checks up to 120 times, 50 ms apart.
    for (auto waited = 0ms; waited < timeout; waited += 50ms) {
        if (condition())
            co_return true;
        co_await QCoro::sleepFor(50ms);
    }
    // A last check after the timeout, so a condition met during the final sleep still counts.
    co_return condition();
}

// Null unless the window holds an item named trendPage whose controller property is a
// TrendPageController.
QPointer<TrendPageController> pageController(QQuickWindow* window) {
    QQuickItem* page = window ? window->findChild<QQuickItem*>(QStringLiteral("trendPage")) : nullptr;
    return page ? qobject_cast<TrendPageController*>(page->property("controller").value<QObject*>())
                : nullptr;
}

// As the user does it: the drop-down shows the entry and reports it activated.
QCoro::Task<bool> pickFourSeriesGraph(QPointer<QQuickWindow> window) {
    QPointer<TrendPageController> controller;
    // The drop-down is used only once the page is in its Empty state with no graph loaded. The
    // controller found here is kept for the second wait.
    const bool listed = co_await waitUntil([&] {
        controller = pageController(window);
        return controller && controller->state() == TrendPageController::StateKind::Empty;
    });
    QQuickItem* dropDown =
        window ? window->findChild<QQuickItem*>(QStringLiteral("trendSavedGraphs")) : nullptr;
    // The graphs are read after the first wait, so the list is the one the page shows.
    const auto& graphs = AppServices::instance().trendBloc().savedGraphs;
    int index = -1;
    // Takes the first saved graph with exactly four series. When none has four, index stays -1 and
    // the action stops with a warning.
    for (size_t position = 0; position < graphs.size() && index < 0; ++position) {
        if (graphs[position]->seriesList.size() == 4)
            index = int(position);
    }
    if (!listed || !dropDown || index < 0) {
        qCWarning(logScreenshotTrend) << "Screenshot: no saved graph of four series on the trend page";
        co_return false;
    }
    // Setting currentIndex only changes what the drop-down shows; the activated signal is emitted
    // as well, as a user's choice would do.
    dropDown->setProperty("currentIndex", index);
    QMetaObject::invokeMethod(dropDown, "activated", Q_ARG(int, index));
    const bool loaded = co_await waitUntil(
        [&] { return controller && controller->state() == TrendPageController::StateKind::DataLoaded; });
    // False also when the window was destroyed during the wait.
    co_return loaded&& window;
}

void sendMouse(QQuickWindow* window, QEvent::Type type, QPointF scenePosition) {
    // A press holds the left button; a release reports no buttons still down, though the event's
    // button is still the left one.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // The global position is derived from the scene position through the window, so both agree.
    QMouseEvent event(type, scenePosition, window->mapToGlobal(scenePosition), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

QPointF centreOf(QQuickItem* item) {
    // The item's centre in scene coordinates, the space the window's mouse events use.
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

QCoro::Task<> holdOnChart(QPointer<QQuickWindow> window) {
    QQuickItem* chart = window->findChild<QQuickItem*>(QStringLiteral("trendChart"));
    if (!chart)
        co_return;
    // After the lines have drawn in; the press is never released, so the trackball stays.
    co_await QCoro::sleepFor(1800ms);
    if (window)
        sendMouse(window, QEvent::MouseButtonPress, centreOf(chart) + QPointF(chart->width() / 6, 0));
}

void tapPeriodBox(QQuickWindow* window) {
    QQuickItem* box = window->findChild<QQuickItem*>(QStringLiteral("trendPeriodBox"));
    if (!box)
        return;
    // A press then a release at the same point makes a tap.
    sendMouse(window, QEvent::MouseButtonPress, centreOf(box));
    sendMouse(window, QEvent::MouseButtonRelease, centreOf(box));
}

QCoro::Task<> configure(QPointer<QQuickWindow> window, bool pickColor) {
    QQuickItem* button = window->findChild<QQuickItem*>(QStringLiteral("trendConfigureButton"));
    if (!button)
        co_return;
    // The dialog appears at its own pace after clicked, so its controller is polled for through
    // the item named editTrendGraphDialog.
    QMetaObject::invokeMethod(button, "clicked");
    EditTrendGraphDialogController* editor = nullptr;
    const bool open = co_await waitUntil([&] {
        QObject* dialog =
            window ? window->findChild<QObject*>(QStringLiteral("editTrendGraphDialog")) : nullptr;
        editor = dialog ? qobject_cast<EditTrendGraphDialogController*>(
                              dialog->property("controller").value<QObject*>())
                        : nullptr;
        return editor != nullptr;
    });
    if (!open)
        co_return;
    // The first series row is expanded, and "color" opens the colour picker on that same row.
    editor->series()->setExpanded(0, true);
    if (pickColor)
        editor->series()->editorAt(0)->openColorPicker();
}

} // namespace

bool isTrendPageScreenshotAction(const QString& action) {
    static const QStringList actions{"pick", "trackball", "period", "edit", "color"};
    return actions.contains(action);
}

QCoro::Task<> runTrendPageScreenshotAction(QQuickWindow* window, QString action) {
    // The raw window pointer may dangle after a suspension; the guard turns null instead, and each
    // step after an await checks it.
    const QPointer<QQuickWindow> guard(window);
    if (action == QLatin1String("period")) {
        // Any state past Unitialized means the page is up and its period box exists; no graph is
        // picked for this action.
        const bool shown = co_await waitUntil([&] {
            const QPointer<TrendPageController> controller = pageController(guard);
            return controller && controller->state() != TrendPageController::StateKind::Unitialized;
        });
        if (shown && guard)
            tapPeriodBox(guard);
        co_return;
    }
    // For "pick" this is the whole action; "trackball", "edit" and "color" continue on the loaded
    // graph.
    const bool picked = co_await pickFourSeriesGraph(guard);
    if (!picked || !guard)
        co_return;
    if (action == QLatin1String("trackball"))
        co_await holdOnChart(guard);
    else if (action == QLatin1String("edit") || action == QLatin1String("color"))
        co_await configure(guard, action == QLatin1String("color"));
}
