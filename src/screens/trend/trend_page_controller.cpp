/*
 * Keeps the trend page's period and rebuilds its chart and legend from the shared TrendBloc
 * whenever the bloc's state changes. The period starts as the last 24 hours. Each bloc state is
 * first answered with the follow-up event or toast it calls for. Then _publish rebuilds both
 * models from the selected graph and, only once data is loaded, its samples. Then _viewBuilt asks
 * for the saved graphs whenever the bloc is back in its Unitialized state, which is how a save or
 * a failed save ends in a fresh list.
 */
#include "screens/trend/trend_page_controller.h"

#include "app/app_services.h"
#include "bloc/trend/trend_bloc.h"
#include "bvxdata/bvxdata.h"
#include "core/async/run_detached.h"
#include "core/ui/toast_service.h"
#include "dialogs/show_edit_trendgraph_dialog.h"

namespace {
const QString component = QStringLiteral("TrendPage");
constexpr qint64 dayInSeconds = 86400;

} // namespace

const QString TrendPageController::saveFailedPrefix =
    QStringLiteral("Failed to save graph.  Error message is: ");
const QString TrendPageController::savedText = QStringLiteral("Graph configuration successfully saved.");

TrendPageController::TrendPageController(QObject* parent)
    : TrendPageController(AppServices::instance().trendBloc(), parent) {}

TrendPageController::TrendPageController(TrendBloc& bloc, QObject* parent)
    : QObject(parent), editGraph(showEditTrendGraphDialog), _bloc(bloc) {
    // Every visit starts with the last 24 hours.
    _periodEnd = QDateTime::currentDateTime();
    _periodStart = _periodEnd.addSecs(-dayInSeconds);
    // The connection is made before the first _publish and _viewBuilt, so the load those may start
    // is still heard.
    connect(&_bloc, &BlocBase::stateChanged, this, &TrendPageController::_onBlocStateChanged);
    _publish();
    _viewBuilt();
}

TrendPageController::~TrendPageController() = default;

TrendPageController::StateKind TrendPageController::state() const {
    // The enum is cast from the variant's alternative position, so the order of StateKind has to
    // match the order of TrendState's alternatives.
    return StateKind(int(_bloc.state().index()));
}

QString TrendPageController::graphTitle() const {
    // With no selected graph the title is just "*".
    return (_bloc.selectedGraph ? _bloc.selectedGraph->name : QString()) + u'*';
}

QStringList TrendPageController::savedGraphNames() const {
    QStringList names;
    for (const std::shared_ptr<SavedTrendGraphModel>& graph : _bloc.savedGraphs)
        names.append(graph->name);
    return names;
}

QString TrendPageController::periodStartText() const {
    return QLocale().toString(_periodStart, QStringLiteral("yyyy/MM/dd HH:mm"));
}

QString TrendPageController::periodEndText() const {
    return QLocale().toString(_periodEnd, QStringLiteral("yyyy/MM/dd HH:mm"));
}

QDateTime TrendPageController::pickerInitialStart() const {
    // Computed at each call from the clock, not from _periodStart, so the picker opens on the last
    // 24 hours even after applyPeriod chose another period.
    return QDateTime::currentDateTime().addSecs(-dayInSeconds);
}

QDateTime TrendPageController::pickerInitialEnd() const {
    return QDateTime::currentDateTime();
}

void TrendPageController::_onBlocStateChanged() {
    // The listener first, then what a rebuild of the view posts.
    const TrendState& state = _bloc.state();
    // Graphs loaded is answered with the saved-graphs-loaded event, and a request for graph data
    // with the load for the page's own period.
    if (std::holds_alternative<TrendGraphsLoadedState>(state)) {
        _bloc.add(TrendSavedTrendGraphsLoadedEvent{});
    } else if (const auto* failed = std::get_if<TrendFailedSavedGraphState>(&state)) {
        ToastService::instance().showFailureToast(saveFailedPrefix + failed->errorMessage);
        // Returning the bloc to Unitialized lets _viewBuilt ask for the saved graphs again once
        // that state is reported.
        _bloc.add(TrendUnitializedEvent{false});
    } else if (std::holds_alternative<TrendSavedGraphState>(state)) {
        ToastService::instance().showSuccessToast(savedText);
        _bloc.add(TrendUnitializedEvent{false});
    } else if (std::holds_alternative<TrendLoadGraphDataState>(state)) {
        _postLoad();
    }
    // Publishing comes before _viewBuilt, so the view already shows the state that _viewBuilt may
    // answer with a request.
    _publish();
    _viewBuilt();
}

void TrendPageController::_viewBuilt() {
    if (std::holds_alternative<TrendUnitializedState>(_bloc.state()))
        _bloc.add(TrendRequestLoadSavedTrendGraphsEvent{});
}

void TrendPageController::_publish() {
    // Samples are passed only in the data-loaded state; in any other state the chart is built from
    // the graph alone, even if older values are still held.
    const bool loaded = std::holds_alternative<TrendGraphDataLoadedState>(_bloc.state());
    const std::vector<TrendSeriesValuesModel>* samples =
        loaded && _bloc.seriesValues ? &*_bloc.seriesValues : nullptr;
    TrendChartContent content =
        TrendChartContent::build(_bloc.selectedGraph.get(), samples, *bvxdata::bvxDevices);
    // The legend copies its cells before the content is moved into the chart model; in the other
    // order it would read moved-from cells.
    _legend.setCells(content.legend);
    _chart.setContent(std::move(content), _periodStart, _periodEnd);
    emit stateChanged();
}

void TrendPageController::_postLoad() {
    _bloc.add(TrendLoadGraphDataEvent{_periodStart, _periodEnd});
}

void TrendPageController::pickSavedGraph(int index) {
    // An out-of-range index, such as -1 from an empty drop-down, changes nothing.
    if (index < 0 || size_t(index) >= _bloc.savedGraphs.size())
        return;
    // The selection shares the saved entry's pointer, so edits made through it show in the saved
    // list too.
    _bloc.selectedGraph = _bloc.savedGraphs[size_t(index)];
    _postLoad();
    // Published at once, so the title and legend follow the pick before the samples arrive.
    _publish();
}

void TrendPageController::applyPeriod(const QDateTime& start, const QDateTime& end) {
    // Only validity is checked; start is not compared with end.
    if (!start.isValid() || !end.isValid())
        return;
    _periodStart = start;
    _periodEnd = end;
    emit periodChanged();
    // No _publish here: the chart gets the new period at the _publish that follows the bloc's next
    // state change.
    _postLoad();
}

void TrendPageController::save() {
    _bloc.add(TrendSaveGraphEvent{});
}

void TrendPageController::configure() {
    runDetached(configureGraph(), component);
}

QCoro::Task<> TrendPageController::configureGraph() {
    // The pointer copy keeps the graph alive through the dialog, even if the selection changes in
    // the meantime.
    const std::shared_ptr<SavedTrendGraphModel> graph = _bloc.selectedGraph;
    if (!graph)
        co_return;
    // Set before the wait, so that destruction of the controller during the dialog is seen
    // afterwards.
    const QPointer<TrendPageController> alive(this);
    // Copied, so a replacement of editGraph during the wait does not touch the running call.
    const EditGraph edit = editGraph;
    co_await edit(graph);
    if (!alive)
        co_return;
    // Save or Close: the series may have changed in place, so the page is read again and the samples
    // reload either way.
    _publish();
    _postLoad();
}
