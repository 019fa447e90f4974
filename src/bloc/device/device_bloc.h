#pragma once

#include "bloc/device/device_event.h"
#include "bloc/device/device_state.h"
#include "bvxdata/bvxdata.h"
#include "core/bloc/bloc.h"

#include <QString>
#include <QTimer>
#include <QtGlobal>
#include <memory>
#include <optional>

class AlertRepository;
class DeviceRepository;
class LocationRepository;
class UserRepository;

namespace devices {

// The state holder of one devices page: loads devices, locations and alert definitions into the caches,
// reloads them periodically, loads the latest values when asked, and turns the tiles' button presses into
// pressed states. The repositories are shared with the page, so a handler still running when the page
// goes keeps them alive.
class DeviceBloc : public Bloc<DeviceEvent, DeviceState> {
public:
    static const QString refreshFailedPrefix;

    DeviceBloc(std::shared_ptr<DeviceRepository> devices, std::shared_ptr<UserRepository> users,
               std::shared_ptr<LocationRepository> locations, std::shared_ptr<AlertRepository> alerts,
               QObject* parent = nullptr);

    // The reload period, read by each page-data request (tests shorten it).
    int refreshIntervalMs = 300'000;

    // The one periodic reload timer; none until the first page-data request.
    QTimer* refreshTimer() const { return _refreshTimer; }

private:
    QCoro::Task<> _onPageDataRequest(const DevicesPageDataRequestEvent& event);
    QCoro::Task<> _onExit(const DevicesPageExitEvent& event);
    QCoro::Task<> _onRefresh(const DevicesPageDataRefreshEvent& event);
    QCoro::Task<> _onValuesRefresh(const DevicesPageValuesDataRefreshEvent& event);
    // The alert editor's saves (device_bloc_alert_saves.cpp).
    QCoro::Task<> _onSubmitEditedAlert(const SubmitEditedAlertEvent& event);
    QCoro::Task<> _onSubmitNewAlert(const SubmitNewAlertEvent& event);

    // Device and channel renames, snoozes and their cancellation (device_bloc_device_edits.cpp).
    void _registerDeviceEdits();
    QCoro::Task<> _onEditedDevice(const SubmitEditedDeviceModelEvent& event);
    QCoro::Task<> _onNewSnooze(const SubmitDeviceSnoozeEvent& event);
    QCoro::Task<> _onEditedChannel(const SubmitEditedChannelModelEvent& event);
    QCoro::Task<> _onCancelSnooze(const CancelDeviceSnoozeEvent& event);

    // Reloads run one at a time: a request like the running one joins it, another kind runs once after it.
    enum class Reload { Cached, Forced };
    bool _admitReload(Reload kind);
    void _finishReload();

    // A redraw from the caches, then the overlay of whatever still runs: a reload or change ("Refreshing
    // Devices") before the values load.
    void _emitLoaded();
    // A change has ended: the reload it asks for, if any, then the redraw.
    void _endChange(bool reload);
    void _showRunning();
    // Whether the list is shown, not the loading or error view: a late failure must not take it away.
    bool _listShown() const;

    void _restartRefreshTimer();
    // A failure report that reaches the listener even when the last one had the same text.
    void _emitFailure(const QString& message);
    // Devices re-read without a definitions read after them lose their definitions and alarm marks: the
    // cached definitions are attached to them again, without a request.
    static void
    _reattachDefinitions(const bvxdata::SharedList<DeviceModel>& devicesBefore,
                         const bvxdata::SharedList<AlertDefinitionWithMetadataModel>& definitionsBefore);

    std::shared_ptr<DeviceRepository> _devices;
    std::shared_ptr<UserRepository> _users;
    std::shared_ptr<LocationRepository> _locations;
    std::shared_ptr<AlertRepository> _alerts;
    QTimer* _refreshTimer = nullptr;
    quint64 _failures = 0;
    quint64 _revision = 0;
    std::optional<Reload> _runningReload;
    std::optional<Reload> _queuedReload;
    // Reloads and changes behind the "Refreshing Devices" overlay, and values loads.
    int _changesRunning = 0;
    int _valuesRunning = 0;
};

} // namespace devices
