#pragma once

#include "bloc/flow_meters/flow_meter_bloc.h"
#include "core/ui/list_page_controller_of.h"
#include "screens/flow_meters/flow_meter_tile_list_model.h"

#include <QtQml/qqmlregistration.h>
#include <memory>

// The logic of the flow meters page: its state holder, the tiles, and the one reload after the first
// loaded state. The page only reads.
class FlowMetersPageState : public ListPageControllerOf<FlowMeterBloc> {
    Q_OBJECT
    QML_ELEMENT
    // No meter to show: the empty view in place of the list.
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)

public:
    explicit FlowMetersPageState(QObject* parent = nullptr);

    FlowMeterTileListModel* tiles() override { return &_tiles; }
    bool empty() const { return _tiles.rowCount() == 0; }

signals:
    void emptyChanged();

protected:
    std::unique_ptr<FlowMeterBloc> createBloc() override;
    Reading read(const FlowMeterState& state) const override;
    void listen(const FlowMeterState& state) override;
    FlowMeterEvent dataRequestEvent() const override { return FlowMetersPageDataRequestEvent{}; }
    FlowMeterEvent refreshEvent() const override { return FlowMetersPageDataRefreshEvent{}; }
    // The error view's retry asks the service: a plain request would answer from the meters still cached.
    FlowMeterEvent retryEvent() const override { return FlowMetersPageDataRefreshEvent{}; }

private:
    FlowMeterTileListModel _tiles;
    // The first loaded state is still to come: it is followed by one reload from the service.
    bool _firstLoad = true;
};
