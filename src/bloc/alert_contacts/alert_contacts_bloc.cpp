/*
 * Registers one handler per event and keeps the page's states in step with the work under way.
 * Loads and forced reloads go through _reads, one at a time, while saves run beside them.
 * _operations counts the reloads and saves that still run, and _revision numbers each loaded
 * state. Every handler that awaits checks its guard afterwards and emits nothing once the bloc is
 * gone. A save patches bvxdata::bvxAlertContacts only when it succeeded, answers the dialog's
 * reply through answerChange, and posts a refresh when that answer was lost.
 */
#include "bloc/alert_contacts/alert_contacts_bloc.h"

#include "bloc/shared/change_outcome.h"
#include "bvxdata/bvxdata.h"
#include "core/errors/error_handler.h"
#include "core/errors/exceptions.h"
#include "data/models/json_fields.h"
#include "data/repository/alert_repository.h"
#include "data/repository/user_repository.h"

#include <QDebug>
#include <QLoggingCategory>
#include <algorithm>
#include <exception>
#include <utility>

namespace {
Q_LOGGING_CATEGORY(logAlertContacts, "brenvox.alertcontacts")

// The definitions load, which also fills bvxAlertContacts; the failure, if any.
QCoro::Task<std::optional<AppError>> readContacts(std::shared_ptr<AlertRepository> alerts,
                                                  bool forceRefresh) {
    // Any exception, thrown when the task is made or while it is awaited, becomes the AppError
    // built from it. The list that comes back is dropped.
    try {
        QCoro::Task<bvxdata::SharedList<AlertDefinitionWithMetadataModel>> read =
            alerts->getAlertDefinitionsWithMetadata(forceRefresh);
        co_await std::move(read);
    } catch (...) {
        co_return ErrorHandler::fromCurrentException();
    }
    co_return std::nullopt;
}

} // namespace

// Put before the error's user message in the page's failure bar.
const QString AlertContactsBloc::refreshFailedPrefix = QStringLiteral("Refreshing Alert Contacts failed: ");

AlertContactsBloc::AlertContactsBloc(std::shared_ptr<UserRepository> users,
                                     std::shared_ptr<AlertRepository> alerts, QObject* parent)
    : Bloc(AlertContactsUnitializedState{}, parent), _users(std::move(users)), _alerts(std::move(alerts)) {
    on(&AlertContactsBloc::_onDataRequest);
    on(&AlertContactsBloc::_onDataRefresh);
    on(&AlertContactsBloc::_onSubmitEdited);
    on(&AlertContactsBloc::_onSubmitNew);
    on<AlertContactsAddButtonPress>([this](const AlertContactsAddButtonPress&) -> QCoro::Task<> {
        // A handshake leaves the count alone; busy is the count as it stands at the press.
        emitState(AlertContactsAddButtonPressed{_operations > 0});
        co_return;
    });
    // One generic lambda serves both completion events.
    const auto backToList = [this](const auto&) -> QCoro::Task<> {
        _backToList();
        co_return;
    };
    on<AlertContactAddComplete>(backToList);
    on<AlertContactsEditButtonPress>([this](const AlertContactsEditButtonPress&) -> QCoro::Task<> {
        emitState(AlertContactsEditButtonPressed{_operations > 0});
        co_return;
    });
    on<AlertContactEditComplete>(backToList);
}

void AlertContactsBloc::_emitFailure(const QString& message) {
    // Counted before it is emitted, so the first report is sequence 1 and never the default 0; two
    // failures with the same text get 1 and 2.
    emitState(AlertContactsOperationFailedState{message, ++_failures});
}

void AlertContactsBloc::_beginOperation() {
    ++_operations;
    emitState(AlertContactsPageRefreshingState{});
}

void AlertContactsBloc::_endOperation() {
    // Each call pairs with one earlier _beginOperation, which keeps the count from going below
    // zero.
    --_operations;
    _emitLoaded();
}

void AlertContactsBloc::_emitLoaded() {
    // Counted before it is emitted: after revision 3 this emits 4, which is never equal to the
    // loaded state before it.
    emitState(AlertContactsPageLoadedState{++_revision});
    if (_operations > 0)
        emitState(AlertContactsPageRefreshingState{});
}

void AlertContactsBloc::_backToList() {
    if (_operations > 0)
        emitState(AlertContactsPageRefreshingState{});
    else
        emitState(AlertContactsPageLoadedState{_revision});
}

bool AlertContactsBloc::_listShown() const {
    // The refreshing state, the failure report and the button states all count as the list being
    // shown.
    return !std::holds_alternative<AlertContactsUnitializedState>(state()) &&
           !std::holds_alternative<AlertContactsLoadingState>(state()) &&
           !std::holds_alternative<AlertContactsLoadingErrorState>(state());
}

QCoro::Task<> AlertContactsBloc::_onDataRequest(const AlertContactsPageDataRequestEvent&) {
    return _read(false);
}

QCoro::Task<> AlertContactsBloc::_read(bool forced) {
    // The lambda is handed the kind to run: true runs _refresh, false runs _load.
    return _reads.run(forced, guard(), [this](bool refresh) { return refresh ? _refresh() : _load(); });
}

QCoro::Task<> AlertContactsBloc::_load() {
    const Guard alive = guard();
    // The loading view takes the page's place; a load does not change _operations, so it raises no
    // overlay.
    emitState(AlertContactsLoadingState{});
    const std::optional<AppError> failure = co_await readContacts(_alerts, false);
    if (!alive)
        co_return;
    if (!failure) {
        _emitLoaded();
    } else if (_listShown()) {
        // A save that ended meanwhile put the list up again: the failure must not take it away.
        _emitFailure(refreshFailedPrefix + failure->userMessage());
        // The failure state took the list's place, so a new revision brings the list back, with
        // the overlay when another operation still runs.
        _emitLoaded();
    } else {
        // The first load failed, so there is no list to keep.
        emitState(AlertContactsLoadingErrorState{*failure});
    }
}

QCoro::Task<> AlertContactsBloc::_reload() {
    const Guard alive = guard();
    // Forced: the service is asked. A success emits nothing here.
    const std::optional<AppError> failure = co_await readContacts(_alerts, true);
    if (alive && failure)
        _emitFailure(refreshFailedPrefix + failure->userMessage());
}

QCoro::Task<> AlertContactsBloc::_onDataRefresh(const AlertContactsPageDataRefreshEvent&) {
    return _read(true);
}

QCoro::Task<> AlertContactsBloc::_refresh() {
    const Guard alive = guard();
    _beginOperation();
    co_await _reload();
    // When the bloc is gone the count stays raised, since nothing is left to hear it.
    if (alive)
        _endOperation();
}

// The dialog hears how each save ended and shows a failure itself; the cache changes only after a success.
QCoro::Task<> AlertContactsBloc::_onSubmitNew(const SubmitNewAlertContactEvent& event) {
    const Guard alive = guard();
    // Copied so that the repository and the record stay alive across the await.
    const std::shared_ptr<AlertRepository> alerts = _alerts;
    const std::shared_ptr<AlertContactModel> contact = event.contact;
    // Ends the handler before any operation begins, so the overlay and the count stay as they
    // were.
    if (!contact)
        co_return;
    _beginOperation();
    const ApiResult result = co_await alerts->addAlertContact(*contact);
    // An id is taken only from a successful answer, and even that answer may carry none.
    const std::optional<qint64> id = result.success ? result.response.createdId() : std::nullopt;
    if (id) {
        // The cache is patched even when the page has gone, because it outlives the bloc.
        contact->id = id;
        bvxdata::bvxAlertContacts->push_back(contact);
    }
    // A lost answer may hide a created contact: the service's list shows whether it was.
    const bool lost = answerChange(event.reply, result);
    if (!alive)
        co_return;
    if (lost) {
        // Posted, not awaited, so the read runs through _reads; this save's operation still ends
        // below.
        add(AlertContactsPageDataRefreshEvent{});
    } else if (result.success && !id) {
        // A record without an id could never be edited: take the service's list instead.
        qCInfo(logAlertContacts).noquote()
            << QStringLiteral("AlertContactsBloc: the create answer has no contact id; refreshing");
        // Runs inside this save's operation. A failure shows its bar, and _endOperation then emits
        // the new revision.
        co_await _reload();
        if (!alive)
            co_return;
    }
    _endOperation();
}

QCoro::Task<> AlertContactsBloc::_onSubmitEdited(const SubmitEditedAlertContactEvent& event) {
    const Guard alive = guard();
    const std::shared_ptr<AlertRepository> alerts = _alerts;
    const std::shared_ptr<AlertContactModel> contact = event.contact;
    if (!contact)
        co_return;
    _beginOperation();
    // Without an id the repository sends nothing and reports why.
    const ApiResult result = co_await alerts->updateAlertContact(*contact);
    if (result.success) {
        // The cache as it is now: a reload may have replaced it while the write ran.
        std::vector<std::shared_ptr<AlertContactModel>>& cached = *bvxdata::bvxAlertContacts;
        // Null entries are skipped. When no record matches, for example because a reload dropped
        // it, the cache is left as it is.
        const auto entry =
            std::find_if(cached.begin(), cached.end(), [&](const std::shared_ptr<AlertContactModel>& each) {
                return each && each->id == contact->id;
            });
        if (entry != cached.end())
            *entry = contact;
    }
    const bool lost = answerChange(event.reply, result);
    if (!alive)
        co_return;
    // Posted, not awaited, so the read runs through _reads; this save's operation still ends
    // below.
    if (lost)
        add(AlertContactsPageDataRefreshEvent{});
    _endOperation();
}
