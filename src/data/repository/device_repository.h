#pragma once

#include "bvxdata/bvxdata.h"
#include "data/api/api_result.h"
#include "data/models/channel_model.h"
#include "data/models/device_model.h"
#include "data/models/edit_device_view_model.h"
#include "data/models/flow_meter_data_model.h"

#include <QCoro/QCoroTask>
#include <QString>

class BrenvoxApiClient;

// The account's devices, their latest values and the flow meters, and the device and channel updates.
// The lists become the caches bvxDevices and bvxFlowMeters; every instance shares them.
class DeviceRepository {
public:
    // Without a client, each call uses the global one, looked up when the call starts.
    explicit DeviceRepository(BrenvoxApiClient* client = nullptr);

    // GET mobile/devices/{stored account id}; answers from bvxDevices while it holds devices and
    // forceRefresh is false. A re-read device keeps the values list of the cached device it replaces.
    // Failures are prefixed "Unkown error: " and leave the cache as it was.
    QCoro::Task<bvxdata::SharedList<DeviceModel>> getDevicesByAccountId(bool forceRefresh);

    // GET mobile/devices/{accountId}/values into DeviceModel::values of the cached devices, all at once
    // after the whole answer was read. Never fails: any failure, and an account id that is not a decimal
    // integer (then nothing is sent), changes nothing.
    QCoro::Task<> getAllDeviceValuesBatch(QString accountId);

    // GET flowmeter/account/{stored account id}, cached like the devices. 404 gives an empty list, as
    // does a 2xx answer other than 200; other HTTP-client failures are prefixed "Get FlowMeters failed: ";
    // any other failure arrives as it is.
    QCoro::Task<bvxdata::SharedList<FlowMeterDataModel>> getFlowMeters(bool forceRefresh);

    // PUT mobile/channels, naming the channel by slot or database id after its cached device.
    QCoro::Task<ApiResult> updateChannelModel(ChannelModel channel);
    // PUT devices/{id} with the model's JSON.
    QCoro::Task<ApiResult> updateDeviceModel(EditDeviceViewModel device);

    // The body of updateChannelModel for the devices cached now.
    static nlohmann::ordered_json channelUpdateBody(const ChannelModel& channel);

    // The values list of each device that the map holds; an empty list for a device that had none.
    static void assignValues(const ValueModel::ByDevice& values,
                             const std::vector<std::shared_ptr<DeviceModel>>& devices);
    // Each read device takes over the values list of the first cached device with its id.
    static void carryValuesOver(const std::vector<std::shared_ptr<DeviceModel>>& cached,
                                const std::vector<std::shared_ptr<DeviceModel>>& read);

private:
    BrenvoxApiClient& _clientForCall() const;

    BrenvoxApiClient* _client;
    bvxdata::SharedList<DeviceModel> _devices; // the list last read or returned
    bvxdata::SharedList<FlowMeterDataModel> _flowMeters;
};
