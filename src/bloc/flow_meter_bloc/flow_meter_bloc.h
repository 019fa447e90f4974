#pragma once

#include "bloc/flow_meter_bloc/flow_meter_event.h"
#include "bloc/flow_meter_bloc/flow_meter_state.h"
#include "core/bloc/bloc.h"

#include <memory>

class DeviceRepository;
class UserRepository;

// The flow meters page's state holder: reads the account's flow meters into bvxdata::bvxFlowMeters.
class FlowMeterBloc : public Bloc<FlowMeterEvent, FlowMeterState> {
public:
    // Shared, so a read still running when the page goes keeps its repository. The user repository
    // serves no handler.
    FlowMeterBloc(std::shared_ptr<DeviceRepository> devices, std::shared_ptr<UserRepository> users,
                  QObject* parent = nullptr);

private:
    // Reads the meters (from the service always when refresh is set); ends loaded or with the error.
    QCoro::Task<> _load(bool refresh);

    std::shared_ptr<DeviceRepository> _devices;
    std::shared_ptr<UserRepository> _users;
};
