/*
 * Implements the shared part of a list page's controller. start, retry and refresh forward to the
 * pure virtual post hooks that a subclass fills in. publish turns the Reading of each new state
 * into the QML properties and emits a change signal only for the parts that differ.
 */
#include "core/ui/list_page_controller.h"

#include "core/ui/guarded_action.h"
#include "data/repository/account_repository.h"
#include "data/repository/user_repository.h"

#include <QPointer>

ListPageController::ListPageController(Texts texts, QString component, QObject* parent)
    : QObject(parent), _texts(std::move(texts)), _component(std::move(component)),
      _userRepository(std::make_shared<UserRepository>()),
      _accountRepository(std::make_shared<AccountRepository>()) {}

ListPageController::~ListPageController() = default;

AppErrorPresentation ListPageController::error() const {
    return _error ? AppErrorPresentation(*_error) : AppErrorPresentation();
}

void ListPageController::start() {
    // std::exchange returns the old flag, so any start call after the first returns here and the
    // data request is posted at most once per controller.
    if (std::exchange(_started, true))
        return;
    if (isInitial())
        postDataRequest();
}

void ListPageController::retry() {
    postRetry();
}

void ListPageController::refresh() {
    postRefresh();
}

void ListPageController::search(const QString& text) {
    tiles()->applySearch(text);
}

void ListPageController::publish(const Reading& reading) {
    if (reading.loadingStep && *reading.loadingStep != _loadingStep) {
        _loadingStep = *reading.loadingStep;
        emit loadingStepChanged();
    }
    // The error is kept only in the Error phase, so a Reading that carries an error with another
    // phase clears it; the error shares phaseChanged with the phase.
    const std::optional<AppError> error = reading.phase == Phase::Error ? reading.error : std::nullopt;
    if (reading.phase != _phase || error != _error) {
        _phase = reading.phase;
        _error = error;
        emit phaseChanged();
    }
    if (reading.refreshing != _refreshing) {
        _refreshing = reading.refreshing;
        emit refreshingChanged();
    }
}

void ListPageController::runHandshake(QString permissionKey, std::function<void()> openDialog,
                                      std::function<void()> complete) {
    runPermissionHandshake(QPointer<QObject>(this), _component, _userRepository, _accountRepository,
                           std::move(permissionKey), std::move(openDialog), std::move(complete));
}
