/*
 * Registers the handlers. Page loads and definition reloads go through _reads, one at a time,
 * while saves run beside them. _operations counts the reloads and saves that the overlay shows,
 * and _revision numbers each loaded state. A load puts a loading view in the page's place and ends
 * in the list or an error view. A reload counts only while the list is shown. Every handler that
 * awaits stops emitting once its guard reports the bloc gone.
 */
#include "bloc/alerts/alerts_bloc.h"

#include "bloc/alert_save/edited_alert_outcome.h"
#include "bloc/alert_save/save_edited_alert.h"
#include "bloc/shared/cache_reads.h"
#include "core/errors/error_handler.h"
#include "data/repository/alert_repository.h"
#include "data/repository/device_repository.h"
#include "data/repository/location_repository.h"
#include "data/repository/user_repository.h"

#include <QDebug>
#include <QLoggingCategory>
#include <utility>

namespace {
Q_LOGGING_CATEGORY(logAlerts, "brenvox.alerts")

void note(const QString& text) {
    // Every log line carries the bloc's name.
    qCInfo(logAlerts).noquote() << QStringLiteral("AlertsBloc: ") + text;
}

} // namespace

namespace alerts {

const QString AlertsBloc::refreshFailedPrefix = QStringLiteral("Refreshing Alerts failed: ");

AlertsBloc::AlertsBloc(std::shared_ptr<DeviceRepository> devices, std::shared_ptr<UserRepository> users,
                       std::shared_ptr<LocationRepository> locations, std::shared_ptr<AlertRepository> alerts,
                       QObject* parent)
    : Bloc(AlertsUnitializedState{}, parent), _devices(std::move(devices)), _users(std::move(users)),
      _locations(std::move(locations)), _alerts(std::move(alerts)) {
    on(&AlertsBloc::_onPageDataRequest);
    on(&AlertsBloc::_onRefresh);
    on(&AlertsBloc::_onSubmitEditedAlert);
    on<AlertsEditAlertButtonPressEvent>(
        [this](const AlertsEditAlertButtonPressEvent& event) -> QCoro::Task<> {
            // The definition and device are passed on to the listener along with busy, and the
            // count is left alone.
            emitState(AlertsEditAlertButtonPressedState{event.definition, event.device, _operations > 0});
            co_return;
        });
    // One generic lambda serves both events.
    const auto backToList = [this](const auto&) -> QCoro::Task<> {
        _backToList();
        co_return;
    };
    on<AlertsEditAlertButtonPressEventComplete>(backToList);
    on<AlertContactAddedToAlert>([this](const AlertContactAddedToAlert&) -> QCoro::Task<> {
        // Relays the notice to the open editor with busy, and the count is left alone.
        emitState(AlertContactAddedState{_operations > 0});
        co_return;
    });
    on<AlertContactsRefreshed>(backToList);
}

void AlertsBloc::_emitFailure(const QString& message) {
    // Counted before it is emitted, so two failures with the same text still differ.
    emitState(AlertsOperationFailedState{message, ++_failures});
}

void AlertsBloc::_beginOperation() {
    ++_operations;
    emitState(AlertsPageRefreshingState{});
}

void AlertsBloc::_endOperation() {
    --_operations;
    _emitLoaded();
}

void AlertsBloc::_emitLoaded() {
    // Counted before it is emitted, so every change that ended is a new state.
    emitState(AlertsPageLoadedState{++_revision});
    if (_operations > 0)
        emitState(AlertsPageRefreshingState{});
}

void AlertsBloc::_backToList() {
    if (_operations > 0)
        emitState(AlertsPageRefreshingState{});
    else
        emitState(AlertsPageLoadedState{_revision});
}

bool AlertsBloc::_listShown() const {
    // The devices-loaded state falls between a load's two reads, so the list is not yet shown in
    // it.
    return !std::holds_alternative<AlertsUnitializedState>(state()) &&
           !std::holds_alternative<AlertsLoadingState>(state()) &&
           !std::holds_alternative<AlertsDevicesLoadedState>(state()) &&
           !std::holds_alternative<AlertsLoadingErrorState>(state());
}

QCoro::Task<> AlertsBloc::_onPageDataRequest(const AlertsPageDataRequestEvent&) {
    return _read(Read::Load);
}

QCoro::Task<> AlertsBloc::_onRefresh(const AlertsPageDataRefreshEvent&) {
    return _read(Read::Reload);
}

QCoro::Task<> AlertsBloc::_read(Read kind) {
    // Load runs _load and Reload runs _reload.
    return _reads.run(kind, guard(), [this](Read next) { return next == Read::Load ? _load() : _reload(); });
}

QCoro::Task<> AlertsBloc::_load() {
    const Guard alive = guard();
    // Kept in the frame: the page may go, and with it its references, while a read runs.
    const std::shared_ptr<DeviceRepository> devices = _devices;
    const std::shared_ptr<LocationRepository> locations = _locations;
    const std::shared_ptr<AlertRepository> alerts = _alerts;
    emitState(AlertsLoadingState{});
    QCoro::Task<cache_reads::ReadFailure> listsRead =
        cache_reads::readDevicesAndLocations(devices, locations, false);
    // Null when the lists were read.
    std::exception_ptr failure = (co_await std::move(listsRead)).error;
    if (!alive)
        co_return;
    if (!failure) {
        // Marks the first half of the load as done before the definitions are read.
        emitState(AlertsDevicesLoadedState{});
        QCoro::Task<cache_reads::ReadFailure> definitionsRead = cache_reads::readDefinitions(alerts, false);
        // The definitions are read only once the devices and locations are in.
        failure = (co_await std::move(definitionsRead)).error;
        if (!alive)
            co_return;
    }
    if (failure) {
        // The failure of whichever read failed first.
        const AppError error = ErrorHandler::fromException(failure);
        // A save that ended meanwhile put the list up again: the failure must not take it away.
        if (_listShown()) {
            _emitFailure(refreshFailedPrefix + error.userMessage());
            _emitLoaded();
        } else {
            emitState(AlertsLoadingErrorState{error});
        }
        co_return;
    }
    _emitLoaded();
}

QCoro::Task<> AlertsBloc::_reload() {
    const Guard alive = guard();
    const std::shared_ptr<AlertRepository> alerts = _alerts;
    // Over the error view a reload runs unseen; its failure keeps the error view.
    const bool seen = _listShown();
    if (seen)
        _beginOperation();
    QCoro::Task<cache_reads::ReadFailure> definitionsRead = cache_reads::readDefinitions(alerts, true);
    const std::exception_ptr failure = (co_await std::move(definitionsRead)).error;
    if (!alive)
        co_return;
    // The count is lowered by hand rather than through _endOperation, because this ending chooses
    // between the error view and a new revision. It was raised only when seen.
    if (seen)
        --_operations;
    if (failure) {
        // A failed read changes no cache, so the tiles stay as they were.
        const AppError error = ErrorHandler::fromException(failure);
        note(QStringLiteral("the reload failed: ") + error.message().simplified());
        // With no list shown, for example when this reload ran over the error view, the new error
        // takes that view.
        if (!_listShown()) {
            emitState(AlertsLoadingErrorState{error});
            co_return;
        }
        _emitFailure(refreshFailedPrefix + error.userMessage());
    }
    // A new revision both after a success and after a failure that is shown as a bar.
    _emitLoaded();
}

QCoro::Task<> AlertsBloc::_onSubmitEditedAlert(const SubmitEditedAlertEvent& event) {
    const Guard alive = guard();
    const std::shared_ptr<AlertRepository> alerts = _alerts;
    // The overlay shows before the first request.
    _beginOperation();
    // The save runs to its end even when the page goes meanwhile; only the states are dropped.
    const SaveReply reply = event.reply;
    QCoro::Task<EditedAlertSave> save =
        saveEditedAlert(alerts, event.definition, event.contactLinks, event.removedContactIds);
    const EditedAlertSave saved = co_await std::move(save);
    // The editor shows how it ended, so a failure gets no bar on the page.
    const bool reload = answerEditedAlertSave(reply, saved);
    if (!alive)
        co_return;
    // Posted, not awaited: it runs through _reads as a Reload, while this save's operation ends
    // below.
    if (reload)
        add(AlertsPageDataRefreshEvent{});
    _endOperation();
}

} // namespace alerts
