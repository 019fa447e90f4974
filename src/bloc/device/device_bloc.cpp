/*
 * Runs the devices page's reloads, its values loads and its navigation presses. A page-data
 * request reads devices and locations, then definitions, with false, and restarts the periodic
 * timer; a forced refresh does the same reads with true, under the refreshing overlay.
 * _admitReload and _finishReload keep one reload running and at most one of the other kind queued.
 * Every ending goes through _emitLoaded, which draws a new revision so the page redraws, then
 * shows the overlay of whatever still runs. Failures become a numbered failure state over a shown
 * list, and the error view otherwise.
 */
#include "bloc/device/device_bloc.h"

#include "bloc/shared/cache_reads.h"
#include "core/errors/error_handler.h"
#include "core/errors/failure_text.h"
#include "data/models/device_model.h"
#include "data/models/location_model.h"
#include "data/repository/alert_repository.h"
#include "data/repository/device_repository.h"
#include "data/repository/location_repository.h"
#include "data/repository/user_repository.h"
#include "services/secure_storage_service.h"

#include <QDateTime>
#include <QDebug>
#include <QLoggingCategory>
#include <exception>
#include <utility>

namespace {
Q_LOGGING_CATEGORY(logDevices, "brenvox.devices.state")

void note(const QString& text) {
    qCInfo(logDevices).noquote() << QStringLiteral("DeviceBloc: ") + text;
}

} // namespace

using cache_reads::readDefinitions;
using cache_reads::readDevicesAndLocations;
using cache_reads::ReadFailure;

namespace devices {

const QString DeviceBloc::refreshFailedPrefix = QStringLiteral("Refreshing Devices failed: ");

DeviceBloc::DeviceBloc(std::shared_ptr<DeviceRepository> devices, std::shared_ptr<UserRepository> users,
                       std::shared_ptr<LocationRepository> locations, std::shared_ptr<AlertRepository> alerts,
                       QObject* parent)
    : Bloc(DeviceUnitializedState{}, parent), _devices(std::move(devices)), _users(std::move(users)),
      _locations(std::move(locations)), _alerts(std::move(alerts)) {
    on(&DeviceBloc::_onPageDataRequest);
    on(&DeviceBloc::_onExit);
    on(&DeviceBloc::_onRefresh);
    on(&DeviceBloc::_onValuesRefresh);
    on(&DeviceBloc::_onSubmitEditedAlert);
    on(&DeviceBloc::_onSubmitNewAlert);
    _registerDeviceEdits();
    on<AlertContactAddedToAlert>([this](const AlertContactAddedToAlert&) -> QCoro::Task<> {
        emitState(AlertContactAddedState{++_revision});
        co_return;
    });
    on<AlertContactsRefreshed>([this](const AlertContactsRefreshed&) -> QCoro::Task<> {
        _emitLoaded();
        co_return;
    });
    on<DevicesAddAlertButtonPressEvent>(
        [this](const DevicesAddAlertButtonPressEvent& event) -> QCoro::Task<> {
            emitState(DevicesAddAlertButtonPressedState{event.definition, event.device});
            co_return;
        });
    on<DevicesEditAlertButtonPressEvent>(
        [this](const DevicesEditAlertButtonPressEvent& event) -> QCoro::Task<> {
            emitState(DevicesEditAlertButtonPressedState{event.definition, event.device});
            co_return;
        });
    on<DevicesEditChannelButtonPressEvent>(
        [this](const DevicesEditChannelButtonPressEvent& event) -> QCoro::Task<> {
            emitState(DevicesEditChannelButtonPressedState{event.channel});
            co_return;
        });
    on<DevicesEditDeviceButtonPressEvent>(
        [this](const DevicesEditDeviceButtonPressEvent& event) -> QCoro::Task<> {
            emitState(DevicesEditDeviceButtonPressedState{event.device, event.location});
            co_return;
        });
    // Back to the list, with the overlay of an operation that still runs.
    const auto backToList = [this](const auto&) -> QCoro::Task<> {
        _emitLoaded();
        co_return;
    };
    on<DevicesAddAlertButtonPressEventComplete>(backToList);
    on<DevicesEditAlertButtonPressEventComplete>(backToList);
    on<DevicesEditChannelButtonPressEventComplete>(backToList);
    on<DevicesEditDeviceButtonPressEventComplete>(backToList);
}

void DeviceBloc::_restartRefreshTimer() {
    if (!_refreshTimer) {
        // Created by the first request; each tick posts a forced refresh, which goes through
        // _admitReload like any other.
        _refreshTimer = startPeriodicTimer(refreshIntervalMs, [this] { add(DevicesPageDataRefreshEvent{}); });
        return;
    }
    // The same timer, started anew: its first tick is one whole interval away.
    _refreshTimer->setInterval(refreshIntervalMs);
    if (!isClosed())
        _refreshTimer->start();
}

// Admits the kind only when no reload runs. The same kind as the running one is dropped, and its
// answer serves both. The other kind is remembered, replacing any earlier one: with Cached
// running, two Forced requests leave one Forced queued.
bool DeviceBloc::_admitReload(Reload kind) {
    if (!_runningReload) {
        _runningReload = kind;
        return true;
    }
    if (*_runningReload != kind)
        _queuedReload = kind;
    return false;
}

void DeviceBloc::_finishReload() {
    _runningReload.reset();
    // Cleared before posting, so the posted event is admitted as a new reload and may queue
    // another in its turn.
    const std::optional<Reload> next = std::exchange(_queuedReload, std::nullopt);
    if (next == Reload::Forced)
        add(DevicesPageDataRefreshEvent{});
    else if (next == Reload::Cached)
        add(DevicesPageDataRequestEvent{});
}

void DeviceBloc::_endChange(bool reload) {
    // The posted refresh runs as its own reload; the redraw below still shows the overlay while
    // other changes run.
    if (reload)
        add(DevicesPageDataRefreshEvent{});
    --_changesRunning;
    _emitLoaded();
}

void DeviceBloc::_emitLoaded() {
    // A new revision every time, so equality never drops this redraw; the overlay state follows
    // it.
    emitState(DevicesPageLoadedState{++_revision});
    _showRunning();
}

void DeviceBloc::_showRunning() {
    // Changes come first: with one change and two values loads running, the refreshing overlay is
    // shown.
    if (_changesRunning > 0)
        emitState(DevicesPageRefreshingState{});
    else if (_valuesRunning > 0)
        emitState(DevicesPageValuesRefreshingState{});
}

bool DeviceBloc::_listShown() const {
    // Any other state means the list is on screen, including the pressed and failure states.
    return !std::holds_alternative<DeviceUnitializedState>(state()) &&
           !std::holds_alternative<DeviceLoadingState>(state()) &&
           !std::holds_alternative<DevicesDevicesLoadedState>(state()) &&
           !std::holds_alternative<DevicesLoadingErrorState>(state());
}

void DeviceBloc::_emitFailure(const QString& message) {
    // The running count keeps two failures with the same text unequal.
    emitState(DevicesOperationFailedState{message, ++_failures});
}

void DeviceBloc::_reattachDefinitions(
    const bvxdata::SharedList<DeviceModel>& devicesBefore,
    const bvxdata::SharedList<AlertDefinitionWithMetadataModel>& definitionsBefore) {
    // Acts only when the device list differs from the one taken before the reads while the
    // definitions list is the same one, as when the devices were read and the definitions read
    // failed or was skipped.
    if (bvxdata::bvxDevices == devicesBefore || bvxdata::bvxAlertDefinitions != definitionsBefore)
        return;
    const AlertLoadAnswer cached{bvxdata::bvxAlertDefinitions, bvxdata::bvxAlertContacts};
    // The cached devices serve as both source and target, so they are annotated in place, with the
    // current UTC time.
    AlertRepository::annotateDevices(cached, *bvxdata::bvxDevices, *bvxdata::bvxDevices,
                                     [] { return QDateTime::currentDateTimeUtc(); });
}

QCoro::Task<> DeviceBloc::_onPageDataRequest(const DevicesPageDataRequestEvent&) {
    const Guard alive = guard();
    // Kept in the frame: the page may go, and with it its references, while a read runs.
    const std::shared_ptr<DeviceRepository> devices = _devices;
    const std::shared_ptr<LocationRepository> locations = _locations;
    const std::shared_ptr<AlertRepository> alerts = _alerts;
    if (!_admitReload(Reload::Cached)) {
        // Joined: the timer counts from this request too. One queued after a forced reload restarts it
        // when it runs.
        if (_runningReload == Reload::Cached)
            _restartRefreshTimer();
        co_return;
    }
    _restartRefreshTimer();
    emitState(DeviceLoadingState{});
    // Taken before the reads so _reattachDefinitions can tell which lists were replaced.
    const bvxdata::SharedList<DeviceModel> devicesBefore = bvxdata::bvxDevices;
    const bvxdata::SharedList<AlertDefinitionWithMetadataModel> definitionsBefore =
        bvxdata::bvxAlertDefinitions;
    QCoro::Task<ReadFailure> listsRead = readDevicesAndLocations(devices, locations, false);
    std::exception_ptr failure = (co_await std::move(listsRead)).error;
    if (!alive)
        co_return;
    // A failed lists read skips the definitions read.
    if (!failure) {
        // Shown between the two reads.
        emitState(DevicesDevicesLoadedState{});
        QCoro::Task<ReadFailure> definitionsRead = readDefinitions(alerts, false);
        failure = (co_await std::move(definitionsRead)).error;
        if (!alive)
            co_return;
    }
    // Done before the failure branches, so devices read before a failed definitions read keep
    // their marks.
    _reattachDefinitions(devicesBefore, definitionsBefore);
    // Finished before any state is emitted, so a queued reload is posted even when this one
    // failed.
    _finishReload();
    if (failure) {
        const AppError error = ErrorHandler::fromException(failure);
        // Decided now: a change may have shown the list meanwhile, and then the failure is only a bar.
        if (_listShown()) {
            _emitFailure(refreshFailedPrefix + error.userMessage());
            _emitLoaded();
            co_return;
        }
        // The timer keeps running: its next tick may bring the list.
        emitState(DevicesLoadingErrorState{error});
        co_return;
    }
    _emitLoaded();
}

QCoro::Task<> DeviceBloc::_onExit(const DevicesPageExitEvent&) {
    // Only stops the timer; the next page-data request starts it again.
    if (_refreshTimer)
        _refreshTimer->stop();
    co_return;
}

QCoro::Task<> DeviceBloc::_onRefresh(const DevicesPageDataRefreshEvent&) {
    const Guard alive = guard();
    const std::shared_ptr<DeviceRepository> devices = _devices;
    const std::shared_ptr<LocationRepository> locations = _locations;
    const std::shared_ptr<AlertRepository> alerts = _alerts;
    // A tick or pull during a reload joins it: its answer is the one drawn.
    if (!_admitReload(Reload::Forced))
        co_return;
    // Over the error view a reload runs unseen.
    const bool overError = std::holds_alternative<DevicesLoadingErrorState>(state());
    // The counter rises only with the overlay and falls under the same condition below, so a
    // reload over the error view leaves it unchanged.
    if (!overError) {
        ++_changesRunning;
        emitState(DevicesPageRefreshingState{});
    }
    const bvxdata::SharedList<DeviceModel> devicesBefore = bvxdata::bvxDevices;
    const bvxdata::SharedList<AlertDefinitionWithMetadataModel> definitionsBefore =
        bvxdata::bvxAlertDefinitions;
    // true here where the page-data request passes false; the same pair of reads otherwise.
    QCoro::Task<ReadFailure> listsRead = readDevicesAndLocations(devices, locations, true);
    std::exception_ptr failure = (co_await std::move(listsRead)).error;
    if (!alive)
        co_return;
    if (!failure) {
        QCoro::Task<ReadFailure> definitionsRead = readDefinitions(alerts, true);
        failure = (co_await std::move(definitionsRead)).error;
        if (!alive)
            co_return;
    }
    // Whatever failed, active alarms stay marked on the records the list shows.
    _reattachDefinitions(devicesBefore, definitionsBefore);
    if (!overError)
        --_changesRunning;
    _finishReload();
    if (failure) {
        const AppError error = ErrorHandler::fromException(failure);
        // The log keeps the technical message; the user sees userMessage below.
        note(QStringLiteral("the reload failed: ") + error.message().simplified());
        // Decided at the end: a list shown by then stays, and a failure over the error view keeps it
        // with the new error.
        if (!_listShown()) {
            emitState(DevicesLoadingErrorState{error});
            co_return;
        }
        _emitFailure(refreshFailedPrefix + error.userMessage());
    }
    _emitLoaded();
}

QCoro::Task<> DeviceBloc::_onValuesRefresh(const DevicesPageValuesDataRefreshEvent&) {
    const Guard alive = guard();
    const std::shared_ptr<DeviceRepository> devices = _devices;
    // Counted apart from changes, so a values load that ends never takes away a reload's overlay.
    ++_valuesRunning;
    emitState(DevicesPageValuesRefreshingState{});
    try {
        QCoro::Task<std::optional<QString>> stored = SecureStorageService::instance().getAccountId();
        const std::optional<QString> accountId = co_await std::move(stored);
        if (!alive)
            co_return;
        // A missing account id is passed as an empty string.
        QCoro::Task<> read = devices->getAllDeviceValuesBatch(accountId.value_or(QString()));
        co_await std::move(read);
    } catch (...) {
        // The values stay as they were; the list shows what it has.
        note(QStringLiteral("the values load failed: ") + currentFailureTextForm().simplified());
    }
    // Checked again after the catch, since a failure may have arrived after the bloc closed; the
    // counter is then left as it is.
    if (!alive)
        co_return;
    --_valuesRunning;
    _emitLoaded();
}

} // namespace devices
