/*
 * Drives the trend page: it reads the account's saved graphs, saves the selected graph and loads
 * the samples of each series in turn. Before each await, a handler increments or records a
 * generation counter. After the await it drops its result if the counter has moved, so a reset or
 * a newer request silences older answers. The view reads the public fields selectedGraph,
 * seriesValues and savedGraphs once the matching state is emitted.
 */
#include "bloc/trend/trend_bloc.h"

#include "core/errors/failure_text.h"
#include "data/models/json_fields.h"
#include "data/repository/i_hmi_repository.h"
#include "data/repository/session_ids.h"

#include <QDebug>
#include <QLoggingCategory>
#include <utility>

namespace {
Q_LOGGING_CATEGORY(logTrend, "brenvox.trend")

void note(const QString& text) {
    qCWarning(logTrend).noquote() << QStringLiteral("TrendBloc: ") + text;
}

} // namespace

TrendBloc::TrendBloc(IHmiRepository& repository, QObject* parent)
    : Bloc(TrendUnitializedState{}, parent), _repository(repository) {
    on(&TrendBloc::_onUnitialized);
    on(&TrendBloc::_onRequestLoadSavedGraphs);
    on(&TrendBloc::_onSaveGraph);
    on(&TrendBloc::_onSavedGraphsLoaded);
    on(&TrendBloc::_onLoadGraphData);
}

void TrendBloc::reset() {
    // All three counters move, so every running load, graph read and save finds its generation
    // stale and ends without emitting.
    ++_loadGeneration;
    ++_graphsGeneration;
    ++_resetGeneration;
    // Cleared here because a save made stale by the reset returns before clearing the flag itself.
    _saving = false;
    selectedGraph.reset();
    seriesValues.reset();
    savedGraphs.clear();
    emitState(TrendUnitializedState{});
}

QCoro::Task<> TrendBloc::_onUnitialized(const TrendUnitializedEvent& event) {
    // A load still running belongs to the road being restarted.
    ++_loadGeneration;
    if (event.clearSelection)
        selectedGraph.reset();
    emitState(TrendUnitializedState{});
    co_return;
}

QCoro::Task<> TrendBloc::_onRequestLoadSavedGraphs(const TrendRequestLoadSavedTrendGraphsEvent&) {
    const Guard alive = guard();
    // The increment both makes any older graph read stale and gives this read its own token.
    const quint64 generation = ++_graphsGeneration;
    std::optional<qint64> accountId;
    try {
        accountId = co_await storedAccountId();
    } catch (...) {
        // Never a request for account 0: another account's graphs must not be asked for.
        note(QStringLiteral("no saved graphs read: ") + currentFailureTextForm().simplified());
    }
    if (!alive || generation != _graphsGeneration)
        co_return;
    if (accountId) {
        const ApiResult result = co_await _repository.getHmiTrendGraphs(*accountId);
        // A newer read, or a reset, owns the list now.
        if (!alive || generation != _graphsGeneration)
            co_return;
        if (result.success)
            _readSavedGraphs(result);
    }
    // Emitted also when no account id was read or the read failed, so the view leaves its waiting
    // state; the previous list then stays.
    emitState(TrendGraphsLoadedState{});
}

bool TrendBloc::_readSavedGraphs(const ApiResult& result) {
    const JsonDocumentPointer document = result.response.json();
    if (!document) {
        note(QStringLiteral("the saved graphs answer is not JSON; the list is kept"));
        return false;
    }
    // All or nothing: one element that cannot be read keeps the whole previous list.
    try {
        // Graphs collect in a local vector and replace savedGraphs only after every element has
        // been read.
        std::vector<std::shared_ptr<SavedTrendGraphModel>> graphs;
        for (JsonValue element : asArray(document->root(), "the saved graphs answer"))
            graphs.push_back(SavedTrendGraphModel::fromJson(element));
        savedGraphs = std::move(graphs);
        return true;
    } catch (...) {
        note(QStringLiteral("the saved graphs answer cannot be read, the list is kept: ") +
             currentFailureTextForm().simplified());
        return false;
    }
}

QCoro::Task<> TrendBloc::_onSaveGraph(const TrendSaveGraphEvent&) {
    // With nothing selected there is nothing to save; the failure state then carries no message.
    if (!selectedGraph) {
        emitState(TrendFailedSavedGraphState{});
        co_return;
    }
    // A second press while the first save runs would store the new graph twice.
    if (_saving)
        co_return;
    _saving = true;
    const Guard alive = guard();
    // Recorded, not incremented: only reset() makes a save stale, and a second save is already
    // refused by _saving.
    const quint64 generation = _resetGeneration;
    const ApiResult result = co_await _repository.saveGraph(selectedGraph);
    if (!alive || generation != _resetGeneration)
        co_return;
    _saving = false;
    if (result.success)
        emitState(TrendSavedGraphState{});
    else
        emitState(TrendFailedSavedGraphState{result.response.message});
}

QCoro::Task<> TrendBloc::_onSavedGraphsLoaded(const TrendSavedTrendGraphsLoadedEvent&) {
    if (selectedGraph)
        emitState(TrendLoadGraphDataState{});
    else
        emitState(TrendEmptyState{});
    co_return;
}

QCoro::Task<> TrendBloc::_onLoadGraphData(const TrendLoadGraphDataEvent& event) {
    // Incremented before the empty check, so even a load that finds no graph makes an older load
    // still waiting stale.
    const quint64 generation = ++_loadGeneration;
    if (!selectedGraph) {
        emitState(TrendEmptyState{});
        co_return;
    }
    // The graph may be edited in place while a read waits; the load keeps to the series it started with.
    std::vector<std::pair<qint64, qint64>> channels;
    for (const std::shared_ptr<TrendSeriesModel>& series : selectedGraph->seriesList)
        channels.emplace_back(series->deviceId, series->channelId);
    // A fresh list, so entries from an abandoned load never mix with this one's.
    seriesValues.emplace();
    emitState(TrendGraphDataLoadingState{});

    const Guard alive = guard();
    // Series are read one after another: three series mean three awaits in turn, and seriesValues
    // grows by one entry after each.
    for (const auto& [deviceId, channelId] : channels) {
        const TrendSeriesResult result =
            co_await _repository.getHmiTrend(deviceId, channelId, event.start, event.end);
        if (!alive || generation != _loadGeneration)
            co_return;
        TrendSeriesValuesModel values;
        if (result.success && result.series) {
            values = *result.series;
        } else {
            // A failed series is drawn empty and never stops the load.
            values.channelNumber = channelId;
        }
        // Set on every entry, whatever the answer carried, so each entry names the device of its
        // series.
        values.deviceId = deviceId;
        seriesValues->push_back(std::move(values));
    }
    // Emitted only after every series has an entry.
    emitState(TrendGraphDataLoadedState{});
}
