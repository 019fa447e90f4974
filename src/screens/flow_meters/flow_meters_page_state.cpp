/*
 * Fills in the flow meters page's part of the generic list page controller: its titles and
 * refreshing text, a bloc built with its own repositories, a mapping of each bloc state to a
 * reading, and a listener that turns the cached meters into tiles. The empty property is
 * re-signalled on every reset, insertion and removal of tile rows. After the first loaded state,
 * one refresh event is posted, so the page shows the cached meters first and then the service's.
 */
#include "screens/flow_meters/flow_meters_page_state.h"

#include "bvxdata/bvxdata.h"
#include "data/models/flow_meter_data_model.h"
#include "data/repository/device_repository.h"
#include "data/repository/user_repository.h"

FlowMetersPageState::FlowMetersPageState(QObject* parent)
    : ListPageControllerOf(Texts{QStringLiteral("Brenvox Flow Meters"),
                                 {QStringLiteral("Flow Meters")},
                                 QStringLiteral("Refreshing Flow Meter Data...")},
                           QStringLiteral("FlowMetersPage"), parent),
      _tiles(this) {
    connect(&_tiles, &QAbstractItemModel::modelReset, this, &FlowMetersPageState::emptyChanged);
    connect(&_tiles, &QAbstractItemModel::rowsInserted, this, &FlowMetersPageState::emptyChanged);
    connect(&_tiles, &QAbstractItemModel::rowsRemoved, this, &FlowMetersPageState::emptyChanged);
}

std::unique_ptr<FlowMeterBloc> FlowMetersPageState::createBloc() {
    return std::make_unique<FlowMeterBloc>(std::make_shared<DeviceRepository>(),
                                           std::make_shared<UserRepository>());
}

ListPageController::Reading FlowMetersPageState::read(const FlowMeterState& state) const {
    Reading reading;
    // The uninitialized state reads as the initial load, and the loading state as its first step.
    if (std::holds_alternative<FlowMetersUnitializedState>(state)) {
        reading.phase = Phase::Loading;
        reading.initial = true;
    } else if (std::holds_alternative<FlowMetersLoadingState>(state)) {
        reading.phase = Phase::Loading;
        reading.loadingStep = 0;
    } else if (const auto* failed = std::get_if<FlowMetersLoadingErrorState>(&state)) {
        reading.phase = Phase::Error;
        reading.error = failed->error;
    } else {
        reading.refreshing = std::holds_alternative<FlowMetersPageRefreshingState>(state);
    }
    return reading;
}

void FlowMetersPageState::listen(const FlowMeterState& state) {
    if (!std::holds_alternative<FlowMetersPageLoadedState>(state))
        return;
    // The tiles are read from the shared meter cache, not from the state: one tile per meter, in
    // cache order.
    const bvxdata::SharedList<FlowMeterDataModel> meters = bvxdata::bvxFlowMeters;
    std::vector<FlowMeterTile> tiles;
    tiles.reserve(meters->size());
    for (const std::shared_ptr<FlowMeterDataModel>& meter : *meters)
        tiles.push_back(FlowMeterTile{meter, {}});
    _tiles.setTiles(std::move(tiles));
    if (std::exchange(_firstLoad, false))
        bloc().add(FlowMetersPageDataRefreshEvent{});
}
