#pragma once

#include "bloc/alerts/alerts_bloc.h"
#include "bvxdata/bvxdata.h"
#include "core/ui/list_page_controller_of.h"
#include "screens/alerts/alert_tile_list_model.h"
#include "screens/alerts/alerts_page_dialogs.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

struct DeviceModel;
struct LocationModel;

// The logic of the alerts page: its AlertsBloc, the loading steps, the tile rebuild from the caches, the
// edit-button handshake and the failure bar.
class AlertsPageState : public ListPageControllerOf<alerts::AlertsBloc> {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int failureBarMs = 4000;
    static const QString permissionKey;

    explicit AlertsPageState(QObject* parent = nullptr);

    AlertTileListModel* tiles() override { return &_tiles; }
    AlertTileListModel& alertTiles() { return _tiles; }

    void setDialogs(AlertsPageDialogs dialogs) { _dialogs = std::move(dialogs); }

    // The tiles of the caches: per location in cache order, its devices in cache order, each definition of
    // a device's alert list in list order, one tile per channel it watches. Devices whose location is not
    // cached get none.
    static std::vector<AlertTile> buildTiles(const std::vector<std::shared_ptr<DeviceModel>>& devices,
                                             const std::vector<std::shared_ptr<LocationModel>>& locations);
    // The same tiles a device at a time, for a rebuild in slices; the step keeps the lists.
    static AlertTileListModel::BuildStep buildSteps(bvxdata::SharedList<DeviceModel> devices,
                                                    bvxdata::SharedList<LocationModel> locations);
    // Appends one tile with its search text.
    static void addAlertTile(std::vector<AlertTile>& tiles, std::shared_ptr<DeviceModel> device,
                             std::shared_ptr<LocationModel> location,
                             std::shared_ptr<AlertDefinitionWithMetadataModel> definition,
                             std::shared_ptr<ChannelModel> channel);

    // A tile's settings button, by shown row.
    Q_INVOKABLE void editAlert(int row);
    // Opens the first tile shown (screenshots).
    Q_INVOKABLE void expandFirstTile();

protected:
    std::unique_ptr<alerts::AlertsBloc> createBloc() override;
    Reading read(const alerts::AlertsState& state) const override;
    void listen(const alerts::AlertsState& state) override;
    alerts::AlertsEvent dataRequestEvent() const override { return alerts::AlertsPageDataRequestEvent{}; }
    alerts::AlertsEvent refreshEvent() const override { return alerts::AlertsPageDataRefreshEvent{}; }

private:
    void _rebuildTiles();

    AlertTileListModel _tiles;
    AlertsPageDialogs _dialogs = AlertsPageDialogs::defaults([this] { return &bloc(); });
};
