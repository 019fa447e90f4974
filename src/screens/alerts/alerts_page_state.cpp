/*
 * Drives the alerts page from its AlertsBloc: read maps states to two loading steps, an error or
 * the refreshing flag, and listen reacts to a loaded page, an edit press and a failed operation.
 * Tiles come from walking the cached devices by location. The live rebuild feeds that walk to the
 * tile model one device per step and arms the snooze redraw at the end; buildTiles runs the same
 * steps to the end in one go. An edit press passes through the permission handshake, and then the
 * dialog seam opens the editor with the signed-in account's id.
 */
#include "screens/alerts/alerts_page_state.h"

#include "bvxdata/bvxdata.h"
#include "bvxdata/devices_by_location.h"
#include "core/ui/toast_service.h"
#include "data/models/account_model.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/device_model.h"
#include "data/models/location_model.h"
#include "data/repository/alert_repository.h"
#include "data/repository/device_repository.h"
#include "data/repository/location_repository.h"
#include "data/repository/user_repository.h"

#include <QHash>

using namespace alerts;

namespace {

std::optional<qint64> signedInAccountId() {
    const std::shared_ptr<AccountModel> account = bvxdata::currentAccount;
    // With no account signed in, the editor gets no id.
    return account ? std::optional(account->id) : std::nullopt;
}

} // namespace

// The same key the alert contacts page checks.
const QString AlertsPageState::permissionKey = QStringLiteral("alertContact");

AlertsPageState::AlertsPageState(QObject* parent)
    : ListPageControllerOf(Texts{QStringLiteral("Brenvox Alerts"),
                                 {QStringLiteral("Devices & Locations"), QStringLiteral("Alert Definitions")},
                                 QStringLiteral("Refreshing Alerts...")},
                           QStringLiteral("AlertsPage"), parent) {}

// The bloc gets its own fresh repositories.
std::unique_ptr<AlertsBloc> AlertsPageState::createBloc() {
    return std::make_unique<AlertsBloc>(
        std::make_shared<DeviceRepository>(), std::make_shared<UserRepository>(),
        std::make_shared<LocationRepository>(), std::make_shared<AlertRepository>());
}

ListPageController::Reading AlertsPageState::read(const AlertsState& state) const {
    Reading reading;
    if (std::holds_alternative<AlertsUnitializedState>(state)) {
        reading.phase = Phase::Loading;
        reading.initial = true;
    } else if (std::holds_alternative<AlertsLoadingState>(state)) {
        reading.phase = Phase::Loading;
        reading.loadingStep = 0;
    } else if (std::holds_alternative<AlertsDevicesLoadedState>(state)) {
        reading.phase = Phase::Loading;
        reading.loadingStep = 1;
    } else if (const auto* failed = std::get_if<AlertsLoadingErrorState>(&state)) {
        reading.phase = Phase::Error;
        reading.error = failed->error;
    } else if (const auto* pressed = std::get_if<AlertsEditAlertButtonPressedState>(&state)) {
        reading.refreshing = pressed->busy;
    } else if (const auto* added = std::get_if<AlertContactAddedState>(&state)) {
        reading.refreshing = added->busy;
    } else {
        reading.refreshing = std::holds_alternative<AlertsPageRefreshingState>(state);
    }
    return reading;
}

void AlertsPageState::listen(const AlertsState& state) {
    if (std::holds_alternative<AlertsPageLoadedState>(state)) {
        _rebuildTiles();
    } else if (const auto* pressed = std::get_if<AlertsEditAlertButtonPressedState>(&state)) {
        handshake(
            permissionKey,
            [this, definition = pressed->definition] {
                _dialogs.showAlertsEditAlert(definition, signedInAccountId());
            },
            AlertsEditAlertButtonPressEventComplete{});
    } else if (const auto* failed = std::get_if<AlertsOperationFailedState>(&state)) {
        ToastService::instance().showFailureBar(failed->message, failureBarMs);
    }
}

// The snooze timer is armed only after the last slice, once every tile is in the list.
void AlertsPageState::_rebuildTiles() {
    // In slices: a big account's definitions take longer than a frame to make into tiles.
    _tiles.buildTiles(buildSteps(bvxdata::bvxDevices, bvxdata::bvxLocations),
                      [this] { _tiles.scheduleSnoozeRedraw(); });
}

void AlertsPageState::addAlertTile(std::vector<AlertTile>& tiles, std::shared_ptr<DeviceModel> device,
                                   std::shared_ptr<LocationModel> location,
                                   std::shared_ptr<AlertDefinitionWithMetadataModel> definition,
                                   std::shared_ptr<ChannelModel> channel) {
    // All four records are dereferenced here, so callers must pass non-null ones.
    QString searchText = AlertTileContent::searchText(*device, *location, *definition, *channel);
    tiles.push_back(AlertTile{std::move(searchText), std::move(device), std::move(location),
                              std::move(definition), std::move(channel)});
}

AlertTileListModel::BuildStep AlertsPageState::buildSteps(bvxdata::SharedList<DeviceModel> devices,
                                                          bvxdata::SharedList<LocationModel> locations) {
    // The returned step shares the walk, which keeps both lists and its position from one call to
    // the next.
    auto walk = std::make_shared<bvxdata::DevicesByLocation>(devices, std::move(locations));
    return [walk](std::vector<AlertTile>& tiles) {
        // Each call handles one device and returns false once the walk is done, which ends the
        // build.
        const std::optional<bvxdata::DevicesByLocation::Next> next = walk->next();
        if (!next)
            return false;
        const std::shared_ptr<DeviceModel>& device = next->device;
        // A device with no definition list adds no tiles, but it still takes up a step.
        if (device->alertDefinitions) {
            for (const std::shared_ptr<AlertDefinitionWithMetadataModel>& definition :
                 *device->alertDefinitions) {
                if (!definition)
                    continue;
                for (std::shared_ptr<ChannelModel>& channel :
                     AlertTileContent::watchedChannels(*device, *definition))
                    addAlertTile(tiles, device, next->location, definition, std::move(channel));
            }
        }
        return true;
    };
}

std::vector<AlertTile>
AlertsPageState::buildTiles(const std::vector<std::shared_ptr<DeviceModel>>& devices,
                            const std::vector<std::shared_ptr<LocationModel>>& locations) {
    std::vector<AlertTile> tiles;
    const AlertTileListModel::BuildStep step =
        buildSteps(std::make_shared<std::vector<std::shared_ptr<DeviceModel>>>(devices),
                   std::make_shared<std::vector<std::shared_ptr<LocationModel>>>(locations));
    // Runs every step at once, so the whole list is built before this returns.
    while (step(tiles)) {
    }
    return tiles;
}

void AlertsPageState::editAlert(int row) {
    // The row is a shown row; if no tile is there, nothing is posted.
    const AlertTile* tile = _tiles.shownTile(row);
    if (tile)
        bloc().add(AlertsEditAlertButtonPressEvent{tile->definition, tile->device});
}

void AlertsPageState::expandFirstTile() {
    // With no rows shown, nothing opens.
    if (_tiles.rowCount() > 0)
        _tiles.setExpanded(0, true);
}
