#pragma once

#include "bloc/trend/trend_event.h"
#include "bloc/trend/trend_state.h"
#include "core/bloc/bloc.h"
#include "data/api/api_result.h"
#include "data/models/saved_trend_graph_model.h"
#include "data/models/trend_series_values_model.h"

#include <memory>
#include <optional>
#include <vector>

class IHmiRepository;

// The state of the trend page, kept for the life of the application: the graph shown, its samples and the
// account's saved graphs. Other views write selectedGraph directly and then post TrendUnitializedEvent.
class TrendBloc : public Bloc<TrendEvent, TrendState> {
public:
    // The repository must outlive the bloc.
    explicit TrendBloc(IHmiRepository& repository, QObject* parent = nullptr);

    std::shared_ptr<SavedTrendGraphModel> selectedGraph;
    // One entry per series of the selected graph, in series order; a new list at the start of every load.
    std::optional<std::vector<TrendSeriesValuesModel>> seriesValues;
    // In the order of the service's answer.
    std::vector<std::shared_ptr<SavedTrendGraphModel>> savedGraphs;

    // On sign-out and at the sign-in screen: forgets the selection, the samples and the saved graphs,
    // drops the answers of requests still running and returns to TrendUnitializedState.
    void reset();

private:
    QCoro::Task<> _onUnitialized(const TrendUnitializedEvent& event);
    QCoro::Task<> _onRequestLoadSavedGraphs(const TrendRequestLoadSavedTrendGraphsEvent& event);
    QCoro::Task<> _onSaveGraph(const TrendSaveGraphEvent& event);
    QCoro::Task<> _onSavedGraphsLoaded(const TrendSavedTrendGraphsLoadedEvent& event);
    QCoro::Task<> _onLoadGraphData(const TrendLoadGraphDataEvent& event);

    // Whether the saved-graph answer was usable; the list is replaced only then.
    bool _readSavedGraphs(const ApiResult& result);

    IHmiRepository& _repository;
    // Each counter is moved on by whatever makes a running request's answer stale; a request compares
    // the value it started with after every await.
    quint64 _loadGeneration = 0;
    quint64 _graphsGeneration = 0;
    quint64 _resetGeneration = 0;
    bool _saving = false;
};
