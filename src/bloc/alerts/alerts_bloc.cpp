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

namespace {
Q_LOGGING_CATEGORY(logAlerts, "brenvox.alerts")

void note(const QString& text) {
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
            emitState(AlertsEditAlertButtonPressedState{event.definition, event.device});
            co_return;
        });
    const auto backToList = [this](const auto&) -> QCoro::Task<> {
        emitState(AlertsPageLoadedState{});
        co_return;
    };
    on<AlertsEditAlertButtonPressEventComplete>(backToList);
    on<AlertContactAddedToAlert>([this](const AlertContactAddedToAlert&) -> QCoro::Task<> {
        emitState(AlertContactAddedState{});
        co_return;
    });
    on<AlertContactsRefreshed>(backToList);
}

void AlertsBloc::_emitFailure(const QString& message) {
    emitState(AlertsOperationFailedState{message, ++_failures});
}

QCoro::Task<> AlertsBloc::_onPageDataRequest(const AlertsPageDataRequestEvent&) {
    const Guard alive = guard();
    // Kept in the frame: the page may go, and with it its references, while a read runs.
    const std::shared_ptr<DeviceRepository> devices = _devices;
    const std::shared_ptr<LocationRepository> locations = _locations;
    const std::shared_ptr<AlertRepository> alerts = _alerts;
    emitState(AlertsLoadingState{});
    QCoro::Task<cache_reads::ReadFailure> listsRead =
        cache_reads::readDevicesAndLocations(devices, locations, false);
    std::exception_ptr failure = (co_await std::move(listsRead)).error;
    if (!alive)
        co_return;
    if (!failure) {
        emitState(AlertsDevicesLoadedState{});
        QCoro::Task<cache_reads::ReadFailure> definitionsRead = cache_reads::readDefinitions(alerts, false);
        failure = (co_await std::move(definitionsRead)).error;
        if (!alive)
            co_return;
    }
    if (failure) {
        emitState(AlertsLoadingErrorState{ErrorHandler::fromException(failure)});
        co_return;
    }
    emitState(AlertsPageLoadedState{});
}

QCoro::Task<> AlertsBloc::_onRefresh(const AlertsPageDataRefreshEvent&) {
    const Guard alive = guard();
    const std::shared_ptr<AlertRepository> alerts = _alerts;
    emitState(AlertsPageRefreshingState{});
    QCoro::Task<cache_reads::ReadFailure> definitionsRead = cache_reads::readDefinitions(alerts, true);
    const std::exception_ptr failure = (co_await std::move(definitionsRead)).error;
    if (!alive)
        co_return;
    if (failure) {
        // A failed read changes no cache, so the tiles stay as they were.
        const AppError error = ErrorHandler::fromException(failure);
        note(QStringLiteral("the reload failed: ") + error.message().simplified());
        _emitFailure(refreshFailedPrefix + error.userMessage());
    }
    emitState(AlertsPageLoadedState{});
}

QCoro::Task<> AlertsBloc::_onSubmitEditedAlert(const SubmitEditedAlertEvent& event) {
    const Guard alive = guard();
    const std::shared_ptr<AlertRepository> alerts = _alerts;
    emitState(AlertsPageRefreshingState{});
    // The save runs to its end even when the page goes meanwhile; only the states are dropped.
    const SaveReply reply = event.reply;
    QCoro::Task<EditedAlertSave> save =
        saveEditedAlert(alerts, event.definition, event.contactLinks, event.removedContactIds);
    const EditedAlertSave saved = co_await std::move(save);
    // The editor shows how it ended, so a failure gets no bar on the page.
    const bool reload = answerEditedAlertSave(reply, saved);
    if (!alive)
        co_return;
    if (reload)
        add(AlertsPageDataRefreshEvent{});
    emitState(AlertsPageLoadedState{});
}

} // namespace alerts
