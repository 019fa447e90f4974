#pragma once

#include "bloc/flow_meters/flow_meter_event.h"
#include "bloc/flow_meters/flow_meter_state.h"
#include "bloc/shared/serial_reads.h"
#include "core/bloc/bloc.h"

#include <memory>
#include <optional>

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
    // One read at a time: a request of the running kind joins it (its end is the one drawn), the other
    // kind runs once after it.
    QCoro::Task<> _read(bool refresh);
    // Reads the meters (from the service always when refresh is set); ends loaded or with the error.
    QCoro::Task<> _load(bool refresh);

    std::shared_ptr<DeviceRepository> _devices;
    std::shared_ptr<UserRepository> _users;
    quint64 _revision = 0;
    // Refreshes (true) and first loads.
    SerialReads<bool> _reads;
};
