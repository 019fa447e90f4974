#pragma once

#include "bloc/alert_contacts/alert_contacts_event.h"
#include "bloc/alert_contacts/alert_contacts_state.h"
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

    // Reads from the service and reports a failure as a page bar; the caller emits the loaded state.
    QCoro::Task<> _reload();
    void _emitFailure(const QString& message);

    std::shared_ptr<UserRepository> _users;
    std::shared_ptr<AlertRepository> _alerts;
    quint64 _failures = 0;
};
