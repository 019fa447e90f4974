#pragma once

#include "bloc/alerts/alerts_event.h"
#include "bloc/alerts/alerts_state.h"
#include "bloc/shared/serial_reads.h"
#include "core/bloc/bloc.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

class AlertRepository;
class DeviceRepository;
class LocationRepository;
class UserRepository;

namespace alerts {

// The state holder of one alerts page: loads devices, locations and alert definitions into the caches,
// reloads the definitions on demand, runs the edit-button handshake, relays the contact-added notice to
// the open editor, and saves an edited definition. The repositories are shared with the page, so a
// handler still running when the page goes keeps them alive.
class AlertsBloc : public Bloc<AlertsEvent, AlertsState> {
public:
    static const QString refreshFailedPrefix;

    AlertsBloc(std::shared_ptr<DeviceRepository> devices, std::shared_ptr<UserRepository> users,
               std::shared_ptr<LocationRepository> locations, std::shared_ptr<AlertRepository> alerts,
               QObject* parent = nullptr);

private:
    QCoro::Task<> _onPageDataRequest(const AlertsPageDataRequestEvent& event);
    QCoro::Task<> _onRefresh(const AlertsPageDataRefreshEvent& event);
    QCoro::Task<> _onSubmitEditedAlert(const SubmitEditedAlertEvent& event);

    // The page load (devices, locations, definitions from the caches) or the definitions read again.
    enum class Read { Load, Reload };
    // One read at a time: a request of the running kind joins it, another kind runs once after it.
    QCoro::Task<> _read(Read kind);
    QCoro::Task<> _load();
    QCoro::Task<> _reload();

    // The refresh overlay shows while any reload or save runs and goes when the last one ends.
    void _beginOperation();
    void _endOperation();
    // A new revision of the list; the overlay comes back while another operation still runs.
    void _emitLoaded();
    // Back to the list after a handshake, without ending what still runs and without a new revision.
    void _backToList();
    bool _listShown() const;

    // A failure report that reaches the listener even when the last one had the same text.
    void _emitFailure(const QString& message);

    std::shared_ptr<DeviceRepository> _devices;
    std::shared_ptr<UserRepository> _users; // serves no handler; the page hands it down with the others
    std::shared_ptr<LocationRepository> _locations;
    std::shared_ptr<AlertRepository> _alerts;
    quint64 _failures = 0;
    quint64 _revision = 0;
    int _operations = 0;
    SerialReads<Read> _reads;
};

} // namespace alerts
