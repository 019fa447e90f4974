#pragma once

#include <QDateTime>
#include <variant>

// No event carries a graph: the graph shown is written into TrendBloc::selectedGraph directly.

// Back to the start of the page's road; clearSelection drops the graph shown.
struct TrendUnitializedEvent {
    bool clearSelection = false;
};
struct TrendRequestLoadSavedTrendGraphsEvent {};
struct TrendSaveGraphEvent {};
struct TrendSavedTrendGraphsLoadedEvent {};
// The samples of the selected graph over the period, both ends in local time.
struct TrendLoadGraphDataEvent {
    QDateTime start;
    QDateTime end;
};

using TrendEvent =
    std::variant<TrendUnitializedEvent, TrendRequestLoadSavedTrendGraphsEvent, TrendSaveGraphEvent,
                 TrendSavedTrendGraphsLoadedEvent, TrendLoadGraphDataEvent>;
