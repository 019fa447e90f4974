/*
 * Drives the flow meters page. Both events funnel through _read, which hands them to the
 * SerialReads queue. _load performs one read: it emits a loading or refreshing state before the
 * read, and after it either a loaded state with a fresh revision or the error.
 */
#include "bloc/flow_meters/flow_meter_bloc.h"

#include "core/errors/error_handler.h"
#include "data/repository/device_repository.h"
#include "data/repository/user_repository.h"

#include <optional>
#include <utility>

FlowMeterBloc::FlowMeterBloc(std::shared_ptr<DeviceRepository> devices, std::shared_ptr<UserRepository> users,
                             QObject* parent)
    : Bloc(FlowMetersUnitializedState{}, parent), _devices(std::move(devices)), _users(std::move(users)) {
    on<FlowMetersPageDataRequestEvent>(
        [this](const FlowMetersPageDataRequestEvent&) { return _read(false); });
    on<FlowMetersPageDataRefreshEvent>([this](const FlowMetersPageDataRefreshEvent&) { return _read(true); });
}

QCoro::Task<> FlowMeterBloc::_read(bool refresh) {
    return _reads.run(refresh, guard(), [this](bool forced) { return _load(forced); });
}

QCoro::Task<> FlowMeterBloc::_load(bool refresh) {
    const Guard alive = guard();
    const std::shared_ptr<DeviceRepository> devices = _devices;
    // Before any list was drawn (the retry after a failed first load) the loading view shows, not an
    // empty list under the overlay.
    if (refresh && _revision > 0)
        emitState(FlowMetersPageRefreshingState{});
    else
        emitState(FlowMetersLoadingState{});
    std::optional<AppError> failure;
    try {
        QCoro::Task<bvxdata::SharedList<FlowMeterDataModel>> read = devices->getFlowMeters(refresh);
        co_await std::move(read);
    } catch (...) {
        failure = ErrorHandler::fromCurrentException();
    }
    // The result is only looked at after the guard, so a bloc that is gone during the read emits
    // nothing, whether the read failed or not.
    if (!alive)
        co_return;
    // The revision is pre-incremented, so the first success draws revision 1 and _revision > 0
    // above means a list was drawn before.
    if (failure)
        emitState(FlowMetersLoadingErrorState{*failure});
    else
        emitState(FlowMetersPageLoadedState{++_revision});
}
