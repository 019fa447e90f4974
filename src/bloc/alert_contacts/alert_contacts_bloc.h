#pragma once

#include "bloc/alert_contacts/alert_contacts_event.h"
#include "bloc/alert_contacts/alert_contacts_state.h"
#include "bloc/shared/serial_reads.h"
#include "core/bloc/bloc.h"
#include "data/api/api_result.h"

#include <QString>
#include <memory>
#include <optional>

class AlertRepository;
class UserRepository;

// The alert contacts page's state holder: loads the contacts (with the alert definitions) into
// bvxdata::bvxAlertContacts, creates and updates contacts and patches the cache after each success (the
// dialog that posted a save hears how it ended), and relays the page's add and edit buttons to the page's
// listener.
class AlertContactsBloc : public Bloc<AlertContactsEvent, AlertContactsState> {
public:
    static const QString refreshFailedPrefix;

    // Shared, so a request still running when the page goes keeps its repositories. The user repository
    // serves no handler.
    AlertContactsBloc(std::shared_ptr<UserRepository> users, std::shared_ptr<AlertRepository> alerts,
                      QObject* parent = nullptr);

private:
    QCoro::Task<> _onDataRequest(const AlertContactsPageDataRequestEvent& event);
    QCoro::Task<> _onDataRefresh(const AlertContactsPageDataRefreshEvent& event);
    QCoro::Task<> _onSubmitEdited(const SubmitEditedAlertContactEvent& event);
    QCoro::Task<> _onSubmitNew(const SubmitNewAlertContactEvent& event);

    // The load from the cache or the reload from the service. One read at a time: a request of the
    // running kind joins it, the other kind runs once after it.
    QCoro::Task<> _read(bool forced);
    QCoro::Task<> _load();
    QCoro::Task<> _refresh();
    // Reads from the service and reports a failure as a page bar; the caller emits the loaded state.
    QCoro::Task<> _reload();
    void _emitFailure(const QString& message);

    // The refresh overlay shows while any reload or save runs and goes when the last one ends.
    void _beginOperation();
    void _endOperation();
    // A new revision of the list; the overlay comes back while another operation still runs.
    void _emitLoaded();
    // Back to the list after a handshake, without ending what still runs and without a new revision.
    void _backToList();
    bool _listShown() const;

    std::shared_ptr<UserRepository> _users;
    std::shared_ptr<AlertRepository> _alerts;
    quint64 _failures = 0;
    quint64 _revision = 0;
    int _operations = 0;
    // Forced reads (true) and cached ones.
    SerialReads<bool> _reads;
};
