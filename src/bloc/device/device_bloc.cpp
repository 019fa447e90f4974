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

namespace {
Q_LOGGING_CATEGORY(logDevices, "brenvox.devices")

void note(const QString& text) {
    qCInfo(logDevices).noquote() << QStringLiteral("DeviceBloc: ") + text;
}

} // namespace

using cache_reads::ReadFailure;
using cache_reads::readDefinitions;
using cache_reads::readDevicesAndLocations;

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
        emitState(AlertContactAddedState{});
        co_return;
    });
    on<AlertContactsRefreshed>([this](const AlertContactsRefreshed&) -> QCoro::Task<> {
        emitState(DevicesPageLoadedState{});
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
    const auto backToList = [this](const auto&) -> QCoro::Task<> {
        emitState(DevicesPageLoadedState{});
        co_return;
    };
    on<DevicesAddAlertButtonPressEventComplete>(backToList);
    on<DevicesEditAlertButtonPressEventComplete>(backToList);
    on<DevicesEditChannelButtonPressEventComplete>(backToList);
    on<DevicesEditDeviceButtonPressEventComplete>(backToList);
}

void DeviceBloc::_restartRefreshTimer() {
    if (!_refreshTimer) {
        _refreshTimer = startPeriodicTimer(refreshIntervalMs, [this] { add(DevicesPageDataRefreshEvent{}); });
        return;
    }
    // The same timer, started anew: its first tick is one whole interval away.
    _refreshTimer->setInterval(refreshIntervalMs);
    if (!isClosed())
        _refreshTimer->start();
}

void DeviceBloc::_emitFailure(const QString& message) {
    emitState(DevicesOperationFailedState{message, ++_failures});
}

void DeviceBloc::_reattachDefinitions(
    const bvxdata::SharedList<DeviceModel>& devicesBefore,
    const bvxdata::SharedList<AlertDefinitionWithMetadataModel>& definitionsBefore) {
    if (bvxdata::bvxDevices == devicesBefore || bvxdata::bvxAlertDefinitions != definitionsBefore)
        return;
    const AlertLoadAnswer cached{bvxdata::bvxAlertDefinitions, bvxdata::bvxAlertContacts};
    AlertRepository::annotateDevices(cached, *bvxdata::bvxDevices, *bvxdata::bvxDevices,
                                     [] { return QDateTime::currentDateTimeUtc(); });
}

QCoro::Task<> DeviceBloc::_onPageDataRequest(const DevicesPageDataRequestEvent&) {
    const Guard alive = guard();
    // Kept in the frame: the page may go, and with it its references, while a read runs.
    const std::shared_ptr<DeviceRepository> devices = _devices;
    const std::shared_ptr<LocationRepository> locations = _locations;
    const std::shared_ptr<AlertRepository> alerts = _alerts;
    _restartRefreshTimer();
    emitState(DeviceLoadingState{});
    const bvxdata::SharedList<DeviceModel> devicesBefore = bvxdata::bvxDevices;
    const bvxdata::SharedList<AlertDefinitionWithMetadataModel> definitionsBefore =
        bvxdata::bvxAlertDefinitions;
    QCoro::Task<ReadFailure> listsRead = readDevicesAndLocations(devices, locations, false);
    std::exception_ptr failure = (co_await std::move(listsRead)).error;
    if (!alive)
        co_return;
    if (!failure) {
        emitState(DevicesDevicesLoadedState{});
        QCoro::Task<ReadFailure> definitionsRead = readDefinitions(alerts, false);
        failure = (co_await std::move(definitionsRead)).error;
        if (!alive)
            co_return;
    }
    _reattachDefinitions(devicesBefore, definitionsBefore);
    if (failure) {
        // The timer keeps running: its next tick may bring the list.
        emitState(DevicesLoadingErrorState{ErrorHandler::fromException(failure)});
        co_return;
    }
    emitState(DevicesPageLoadedState{});
}

QCoro::Task<> DeviceBloc::_onExit(const DevicesPageExitEvent&) {
    if (_refreshTimer)
        _refreshTimer->stop();
    co_return;
}

QCoro::Task<> DeviceBloc::_onRefresh(const DevicesPageDataRefreshEvent&) {
    const Guard alive = guard();
    const std::shared_ptr<DeviceRepository> devices = _devices;
    const std::shared_ptr<LocationRepository> locations = _locations;
    const std::shared_ptr<AlertRepository> alerts = _alerts;
    // Over the error view a reload runs unseen, and a failure keeps the error view with the new error.
    const bool overError = std::holds_alternative<DevicesLoadingErrorState>(state());
    if (!overError)
        emitState(DevicesPageRefreshingState{});
    const bvxdata::SharedList<DeviceModel> devicesBefore = bvxdata::bvxDevices;
    const bvxdata::SharedList<AlertDefinitionWithMetadataModel> definitionsBefore =
        bvxdata::bvxAlertDefinitions;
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
    if (failure) {
        const AppError error = ErrorHandler::fromException(failure);
        note(QStringLiteral("the reload failed: ") + error.message().simplified());
        if (overError) {
            emitState(DevicesLoadingErrorState{error});
            co_return;
        }
        _emitFailure(refreshFailedPrefix + error.userMessage());
    }
    emitState(DevicesPageLoadedState{});
}

QCoro::Task<> DeviceBloc::_onValuesRefresh(const DevicesPageValuesDataRefreshEvent&) {
    const Guard alive = guard();
    const std::shared_ptr<DeviceRepository> devices = _devices;
    emitState(DevicesPageValuesRefreshingState{});
    try {
        QCoro::Task<std::optional<QString>> stored = SecureStorageService::instance().getAccountId();
        const std::optional<QString> accountId = co_await std::move(stored);
        if (!alive)
            co_return;
        QCoro::Task<> read = devices->getAllDeviceValuesBatch(accountId.value_or(QString()));
        co_await std::move(read);
    } catch (...) {
        // The values stay as they were; the list shows what it has.
        note(QStringLiteral("the values load failed: ") + currentFailureTextForm().simplified());
    }
    if (!alive)
        co_return;
    emitState(DevicesPageLoadedState{});
}

} // namespace devices
