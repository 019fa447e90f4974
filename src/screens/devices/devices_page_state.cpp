/*
 * Drives the devices page from its DeviceBloc. It owns the repositories and the bloc, and turns
 * each bloc state into a view, a loading step or an overlay. It answers button-press states by
 * running a permission handshake, opening a dialog and posting the matching completion event. On
 * DevicesPageLoadedState it rebuilds the tile list in slices from bvxdata's devices and locations,
 * and the first such load also requests values. A single-shot timer redraws the devices whose
 * snooze starts or ends next, then schedules itself again.
 */
#include "screens/devices/devices_page_state.h"

#include "app/app_services.h"
#include "bloc/device/device_bloc.h"
#include "bloc/trend/trend_bloc.h"
#include "bvxdata/bvxdata.h"
#include "bvxdata/devices_by_location.h"
#include "core/ui/guarded_action.h"
#include "core/ui/toast_service.h"
#include "data/models/account_model.h"
#include "data/models/device_model.h"
#include "data/models/device_snoozes_dto.h"
#include "data/models/location_model.h"
#include "data/models/snooze_rule.h"
#include "data/repository/account_repository.h"
#include "data/repository/alert_repository.h"
#include "data/repository/device_repository.h"
#include "data/repository/hmi_repository.h"
#include "data/repository/location_repository.h"
#include "data/repository/user_repository.h"
#include "frame/page_frame.h"
#include "services/navigator_service.h"

#include <QPointer>
#include <algorithm>
#include <optional>

using namespace devices;

namespace {

// The three early states show Loading, and only the load failure shows Error. Every other state,
// refreshing ones included, shows the list, and overlay() tells the refreshes apart.
struct ViewOf {
    DevicesPageState::View operator()(const DeviceUnitializedState&) const {
        return DevicesPageState::View::Loading;
    }
    DevicesPageState::View operator()(const DeviceLoadingState&) const {
        return DevicesPageState::View::Loading;
    }
    DevicesPageState::View operator()(const DevicesDevicesLoadedState&) const {
        return DevicesPageState::View::Loading;
    }
    DevicesPageState::View operator()(const DevicesLoadingErrorState&) const {
        return DevicesPageState::View::Error;
    }
    DevicesPageState::View operator()(const auto&) const { return DevicesPageState::View::List; }
};

// Read from bvxdata on each call, so the result follows the current sign-in; none when no account
// is set.
std::optional<qint64> signedInAccountId() {
    const std::shared_ptr<AccountModel> account = bvxdata::currentAccount;
    return account ? std::optional(account->id) : std::nullopt;
}

} // namespace

// The bloc shares four of the repositories. The user and account repositories also go to the
// permission handshake in _answerPressed.
DevicesPageState::DevicesPageState(QObject* parent)
    : QObject(parent), _deviceRepository(std::make_shared<DeviceRepository>()),
      _userRepository(std::make_shared<UserRepository>()),
      _locationRepository(std::make_shared<LocationRepository>()),
      _hmiRepository(std::make_shared<HmiRepository>()),
      _alertRepository(std::make_shared<AlertRepository>()),
      _accountRepository(std::make_shared<AccountRepository>()),
      _bloc(std::make_unique<DeviceBloc>(_deviceRepository, _userRepository, _locationRepository,
                                         _alertRepository)) {
    connect(_bloc.get(), &BlocBase::stateChanged, this, &DevicesPageState::_onStateChanged);
    _snoozeTimer.setSingleShot(true);
    // Each firing redraws the devices chosen when the timer was scheduled, then looks for the next
    // moment. In this way the timer steps from one snooze edge to the next.
    connect(&_snoozeTimer, &QTimer::timeout, this, [this] {
        _tiles.redrawDevices(_snoozeDevices);
        _scheduleSnoozeRedraw();
    });
}

DevicesPageState::~DevicesPageState() {
    _snoozeTimer.stop();
    // The timer goes with the bloc; handlers still running stop at their guards.
    _bloc->close();
}

QStringList DevicesPageState::loadingSteps() {
    return {QStringLiteral("Devices & Locations"), QStringLiteral("Alert Definitions")};
}

DevicesPageState::Overlay DevicesPageState::overlay() const {
    // Only these two states give an overlay; every other state gives none.
    if (std::holds_alternative<DevicesPageRefreshingState>(_bloc->state()))
        return Overlay::RefreshingDevices;
    if (std::holds_alternative<DevicesPageValuesRefreshingState>(_bloc->state()))
        return Overlay::RefreshingValues;
    return Overlay::None;
}

AppErrorPresentation DevicesPageState::error() const {
    const auto* failure = std::get_if<DevicesLoadingErrorState>(&_bloc->state());
    // A default presentation is returned whenever the bloc is not in the load-error state.
    return failure ? AppErrorPresentation(failure->error) : AppErrorPresentation();
}

void DevicesPageState::start() {
    // A second call does nothing. Data is requested only while the bloc is still in its first
    // state, so starting after the bloc has moved on posts nothing.
    if (std::exchange(_started, true))
        return;
    if (std::holds_alternative<DeviceUnitializedState>(_bloc->state()))
        _bloc->add(DevicesPageDataRequestEvent{});
}

void DevicesPageState::retry() {
    _bloc->add(DevicesPageDataRequestEvent{});
}

void DevicesPageState::search(const QString& text) {
    // The same text returns early, without searching again or signalling.
    if (text == _tiles.searchText())
        return;
    _tiles.applySearch(text);
    emit searchTextChanged();
}

void DevicesPageState::pullToRefresh() {
    _bloc->add(DevicesPageDataRefreshEvent{});
}

void DevicesPageState::attachFrame(PageFrame* frame) {
    if (!frame)
        return;
    // The hook holds only a QPointer, so a frame that outlives the bloc posts nothing.
    const QPointer<DeviceBloc> bloc(_bloc.get());
    frame->setPageExitHook([bloc] {
        if (bloc)
            bloc->add(DevicesPageExitEvent{});
    });
}

void DevicesPageState::_setLoadingStep(int step) {
    if (_loadingStep == step)
        return;
    _loadingStep = step;
    emit loadingStepChanged();
}

// The listener, then the build.
void DevicesPageState::_onStateChanged() {
    // The side effect for each state runs first. Then the view is mapped from the same state, and
    // viewChanged is emitted on every state change, even when the view stays the same.
    const DeviceState& state = _bloc->state();
    if (std::holds_alternative<DeviceLoadingState>(state)) {
        _setLoadingStep(0);
    } else if (std::holds_alternative<DevicesDevicesLoadedState>(state)) {
        _setLoadingStep(1);
    } else if (const auto* pressed = std::get_if<DevicesEditDeviceButtonPressedState>(&state)) {
        // Each press state opens its dialog through the permission handshake and then posts the
        // matching Complete event back to the bloc.
        _answerPressed(
            QStringLiteral("location"),
            [this, device = pressed->device, location = pressed->location] {
                _dialogs.editDeviceInfo(device, location);
            },
            DevicesEditDeviceButtonPressEventComplete{});
    } else if (const auto* pressed = std::get_if<DevicesEditChannelButtonPressedState>(&state)) {
        _answerPressed(
            QStringLiteral("location"),
            [this, channel = pressed->channel] { _dialogs.editChannelInfo(channel); },
            DevicesEditChannelButtonPressEventComplete{});
    } else if (const auto* pressed = std::get_if<DevicesAddAlertButtonPressedState>(&state)) {
        _answerPressed(
            QStringLiteral("alertContact"),
            [this, definition = pressed->definition, device = pressed->device] {
                // This branch expects a definition that has an alertDefinition. addAlert posts
                // only records made by newAlertDefinition, which sets both.
                _dialogs.showDevicesEditAlert(
                    definition, true, signedInAccountId(), device ? device->locationId : std::nullopt,
                    device ? device->id : std::nullopt, definition->alertDefinition->channelId);
            },
            DevicesAddAlertButtonPressEventComplete{});
    } else if (const auto* pressed = std::get_if<DevicesEditAlertButtonPressedState>(&state)) {
        _answerPressed(
            QStringLiteral("alertContact"),
            [this, definition = pressed->definition, device = pressed->device] {
                _dialogs.showDevicesEditAlert(
                    definition, false, signedInAccountId(), device ? device->locationId : std::nullopt,
                    device ? device->id : std::nullopt,
                    definition && definition->alertDefinition ? definition->alertDefinition->channelId
                                                              : std::nullopt);
            },
            DevicesEditAlertButtonPressEventComplete{});
    } else if (const auto* failed = std::get_if<DevicesOperationFailedState>(&state)) {
        // A failure is shown as a toast that lasts failureBarMs, and the tiles are left as they
        // are.
        ToastService::instance().showFailureBar(failed->message, failureBarMs);
    } else if (std::holds_alternative<DevicesPageLoadedState>(state)) {
        _rebuildTiles();
        // Values are requested once, after the first full load; later loads only rebuild the
        // tiles.
        if (std::exchange(_firstLoad, false))
            _bloc->add(DevicesPageValuesDataRefreshEvent{});
    }
    const View next = std::visit(ViewOf{}, state);
    _view = next;
    emit viewChanged();
}

void DevicesPageState::_rebuildTiles() {
    // In slices: a big account's devices take longer than a frame to make into tiles.
    _tiles.buildTiles(buildSteps(bvxdata::bvxDevices, bvxdata::bvxLocations),
                      [this] { _scheduleSnoozeRedraw(); });
}

void DevicesPageState::_scheduleSnoozeRedraw() {
    // A far moment is looked at again after a day, well inside what a timer takes.
    constexpr qint64 longestWaitMs = 24LL * 60 * 60 * 1000;
    _snoozeTimer.stop();
    _snoozeDevices.clear();
    const QDateTime now = _tiles.now();
    std::optional<QDateTime> next;
    // Only valid moments still in the future count, and the earliest one is kept with every device
    // that shares it. Starts at 10:00 for devices 1 and 2 and an end at 10:30 for device 3 leave
    // next at 10:00 with devices {1, 2}.
    const auto consider = [&](const QDateTime& moment, qint64 deviceId) {
        if (!moment.isValid() || !(now < moment))
            return;
        if (!next || moment < *next) {
            next = moment;
            _snoozeDevices = {deviceId};
        } else if (moment == *next) {
            _snoozeDevices.insert(deviceId);
        }
    };
    for (const DeviceTile& tile : _tiles.allTiles()) {
        if (tile.isLocationHeader || !tile.device || !tile.device->id || !tile.device->snoozes)
            continue;
        for (const std::shared_ptr<DeviceSnoozesDTO>& snooze : *tile.device->snoozes) {
            if (!snooze || !snooze->scheduledStart.isValid())
                continue;
            consider(snooze->scheduledStart, *tile.device->id);
            // A snooze with a duration adds its end, its start plus minutes × 60 seconds; 90
            // minutes adds 5400 s. A snooze without a duration adds only its start.
            if (snooze->durationInMinutes)
                consider(snooze->scheduledStart.addSecs(*snooze->durationInMinutes * 60), *tile.device->id);
        }
    }
    // With no future moment, the timer stays stopped and the device set stays cleared.
    if (!next)
        return;
    // Just past the moment: a snooze counts from after its start, and no longer at its end.
    _snoozeTimer.start(int(std::min(now.msecsTo(*next) + 1, longestWaitMs)));
}

DeviceTileListModel::BuildStep DevicesPageState::buildSteps(bvxdata::SharedList<DeviceModel> devices,
                                                            bvxdata::SharedList<LocationModel> locations) {
    // The walk is shared with the returned step, so each call carries on from where the last one
    // stopped.
    auto walk = std::make_shared<bvxdata::DevicesByLocation>(devices, std::move(locations));
    return [walk](std::vector<DeviceTile>& tiles) {
        // Each call adds one device tile, preceded by a header when the device is the first of its
        // location. It returns false once the walk has ended.
        const std::optional<bvxdata::DevicesByLocation::Next> next = walk->next();
        if (!next)
            return false;
        // The header holds the same device and location, with an empty search text.
        if (next->firstOfLocation)
            tiles.push_back(DeviceTile{QString(), next->device, next->location, true});
        tiles.push_back(DeviceTile{DeviceTileContent::searchText(*next->device, *next->location),
                                   next->device, next->location, false});
        return true;
    };
}

std::vector<DeviceTile>
DevicesPageState::buildTiles(const std::vector<std::shared_ptr<DeviceModel>>& devices,
                             const std::vector<std::shared_ptr<LocationModel>>& locations) {
    std::vector<DeviceTile> tiles;
    // An estimate of one tile per device plus one header per location.
    tiles.reserve(devices.size() + locations.size());
    // The lists are copied into shared vectors that the walk then holds. Every step runs at once
    // here, without slicing.
    const DeviceTileListModel::BuildStep step =
        buildSteps(std::make_shared<std::vector<std::shared_ptr<DeviceModel>>>(devices),
                   std::make_shared<std::vector<std::shared_ptr<LocationModel>>>(locations));
    while (step(tiles)) {
    }
    return tiles;
}

void DevicesPageState::_answerPressed(QString permissionKey, std::function<void()> openDialog,
                                      DeviceEvent complete) {
    // Completion is posted through a QPointer, so a bloc destroyed during the handshake is not
    // touched. The page is also passed as a QPointer guard.
    const QPointer<DeviceBloc> bloc(_bloc.get());
    runPermissionHandshake(QPointer<QObject>(this), QStringLiteral("DevicesPage"), _userRepository,
                           _accountRepository, std::move(permissionKey), std::move(openDialog),
                           [bloc, complete = std::move(complete)] {
                               if (bloc)
                                   bloc->add(complete);
                           });
}

std::shared_ptr<ChannelModel> DevicesPageState::_channelAt(int row, int channel) const {
    const DeviceTile* tile = _tiles.shownTile(row);
    // Returns null for a missing row, a header, a device without channels or an out-of-range
    // channel index. A null entry in the list also comes back as null.
    if (!tile || tile->isLocationHeader || !tile->device || !tile->device->channels || channel < 0 ||
        channel >= int(tile->device->channels->size()))
        return nullptr;
    return (*tile->device->channels)[size_t(channel)];
}

void DevicesPageState::showDeviceInfo(int row) {
    const DeviceTile* tile = _tiles.shownTile(row);
    if (tile && !tile->isLocationHeader)
        _bloc->add(DevicesEditDeviceButtonPressEvent{tile->device, tile->location});
}

void DevicesPageState::snoozeAlerts(int row) {
    const DeviceTile* tile = _tiles.shownTile(row);
    if (!tile || tile->isLocationHeader || !tile->device)
        return;
    // An active snooze opens the dialog that shows it; otherwise the dialog for setting one opens.
    const std::shared_ptr<DeviceSnoozesDTO> active =
        SnoozeRule::firstActiveSnooze(*tile->device, _tiles.now());
    if (active)
        _dialogs.showSnoozeActive(active, tile->device);
    else
        _dialogs.showSnoozeAlerts(tile->device);
}

void DevicesPageState::addAlert(int row, int channel) {
    const std::shared_ptr<ChannelModel> found = _channelAt(row, channel);
    if (!found)
        return;
    // _channelAt found a channel, so the tile and its device exist here.
    const DeviceTile* tile = _tiles.shownTile(row);
    std::shared_ptr<AlertDefinitionWithMetadataModel> definition =
        DeviceTileContent::newAlertDefinition(*tile->device, *found);
    // No channel number, no definition with a made-up one.
    if (!definition)
        return;
    // Only the event is posted here; the dialog opens when the bloc answers with the pressed
    // state.
    _bloc->add(DevicesAddAlertButtonPressEvent{std::move(definition), tile->device, signedInAccountId()});
}

void DevicesPageState::showTrend(int row, int channel) {
    const std::shared_ptr<ChannelModel> found = _channelAt(row, channel);
    if (!found)
        return;
    std::shared_ptr<SavedTrendGraphModel> graph =
        DeviceTileContent::trendGraph(*_tiles.shownTile(row)->device, *found);
    if (!graph)
        return;
    TrendBloc& trend = AppServices::instance().trendBloc();
    // The graph is stored on the shared TrendBloc before its event and the navigation, so the
    // trend page starts from it.
    trend.selectedGraph = std::move(graph);
    trend.add(TrendUnitializedEvent{false});
    NavigationService::instance().pushNamed(QStringLiteral("/trend"));
}

void DevicesPageState::editChannel(int row, int channel) {
    if (std::shared_ptr<ChannelModel> found = _channelAt(row, channel))
        _bloc->add(DevicesEditChannelButtonPressEvent{std::move(found)});
}

void DevicesPageState::editAlert(int row, int channel, int alertRow) {
    const std::shared_ptr<ChannelModel> found = _channelAt(row, channel);
    if (!found)
        return;
    const DeviceTile* tile = _tiles.shownTile(row);
    // alertRow indexes the same filtered list that channelCard built its rows from. The indices
    // match the drawn rows as long as the device's definitions are unchanged.
    const auto rows = DeviceTileContent::alertRows(*tile->device, *found);
    if (alertRow < 0 || alertRow >= int(rows.size()))
        return;
    _bloc->add(DevicesEditAlertButtonPressEvent{rows[size_t(alertRow)], tile->device, signedInAccountId()});
}

void DevicesPageState::expandFirstDevice() {
    // The first shown device row, in shown order, is expanded; nothing happens when there is none.
    for (int row = 0; row < _tiles.rowCount(); ++row) {
        if (!_tiles.shownTile(row)->isLocationHeader) {
            _tiles.setExpanded(row, true);
            return;
        }
    }
}

// Returns -1 when no row matches. With snoozed unset, any device row counts; otherwise only a
// device whose snooze state at the clock's time equals it.
int DevicesPageState::firstDeviceRow(std::optional<bool> snoozed) const {
    for (int row = 0; row < _tiles.rowCount(); ++row) {
        const DeviceTile* tile = _tiles.shownTile(row);
        if (tile->isLocationHeader || !tile->device)
            continue;
        if (!snoozed || SnoozeRule::isSnoozed(*tile->device, _tiles.now()) == *snoozed)
            return row;
    }
    return -1;
}
