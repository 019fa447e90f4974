#include "bloc/device/device_bloc.h"

#include "bloc/shared/change_outcome.h"

#include "data/models/channel_addressing.h"
#include "data/models/device_model.h"
#include "data/models/edit_device_view_model.h"
#include "data/models/json_fields.h"
#include "data/repository/alert_repository.h"
#include "data/repository/device_repository.h"

#include <QDebug>
#include <QLoggingCategory>
#include <algorithm>
#include <mutex>

namespace {
Q_LOGGING_CATEGORY(logDeviceEdits, "brenvox.devices.state")

// The first cached device with the id, looked up when the answer has come: a reload may have replaced
// the records meanwhile.
std::shared_ptr<DeviceModel> cachedDevice(const std::optional<qint64>& id) {
    if (!id)
        return nullptr;
    const bvxdata::SharedList<DeviceModel> devices = bvxdata::bvxDevices;
    for (const std::shared_ptr<DeviceModel>& device : *devices) {
        if (device && device->id == id)
            return device;
    }
    return nullptr;
}

EditDeviceViewModel editModelOf(const DeviceModel& device) {
    return EditDeviceViewModel{device.id,         device.name,         device.serialNumber,
                               device.latitude,   device.longitude,    device.timezone,
                               device.timezoneId, device.samplePeriod, device.locationId};
}

// The id of a created snooze: the answer itself as a JSON integer, or its "id" when it is an object.
// None for any other answer, and for a wrong type.
std::optional<qint64> createdSnoozeId(const ApiResponse& response) {
    const JsonDocumentPointer document = response.json();
    if (!document)
        return std::nullopt;
    const JsonValue root = document->root();
    if (const std::optional<qint64> id = ifInteger(root))
        return id;
    try {
        if (std::optional<JsonFields> fields = JsonFields::ifObject(root))
            return fields->optionalInteger("id");
    } catch (const std::exception&) {
        // A present id that is not a whole number counts as none.
    }
    return std::nullopt;
}

} // namespace

namespace devices {

void DeviceBloc::_registerDeviceEdits() {
    on(&DeviceBloc::_onEditedDevice);
    on(&DeviceBloc::_onNewSnooze);
    on(&DeviceBloc::_onEditedChannel);
    on(&DeviceBloc::_onCancelSnooze);
}

// The dialog's copy goes to the service; only the accepted name reaches the cached record, which tiles
// and other pages share.
QCoro::Task<> DeviceBloc::_onEditedDevice(const SubmitEditedDeviceModelEvent& event) {
    const Guard alive = guard();
    const std::shared_ptr<DeviceRepository> devices = _devices;
    const std::shared_ptr<DeviceModel> edited = event.device;
    if (!edited)
        co_return;
    ++_changesRunning;
    emitState(DevicesPageRefreshingState{});
    QCoro::Task<ApiResult> update = devices->updateDeviceModel(editModelOf(*edited));
    const ApiResult result = co_await std::move(update);
    if (result.success) {
        if (const std::shared_ptr<DeviceModel> cached = cachedDevice(edited->id))
            cached->name = edited->name;
    }
    const bool reload = answerChange(event.reply, result);
    if (!alive)
        co_return;
    _endChange(reload);
}

QCoro::Task<> DeviceBloc::_onNewSnooze(const SubmitDeviceSnoozeEvent& event) {
    const Guard alive = guard();
    const std::shared_ptr<AlertRepository> alerts = _alerts;
    const std::shared_ptr<DeviceSnoozesDTO> snooze = event.snooze;
    const std::optional<qint64> deviceId = event.device ? event.device->id : std::nullopt;
    if (!snooze)
        co_return;
    ++_changesRunning;
    emitState(DevicesPageRefreshingState{});
    QCoro::Task<ApiResult> create = alerts->createSnoozeAlertsForDevice(*snooze);
    const ApiResult result = co_await std::move(create);
    bool withoutId = false;
    if (result.success) {
        if (const std::optional<qint64> id = createdSnoozeId(result.response); id && *id != 0) {
            snooze->id = id;
            if (const std::shared_ptr<DeviceModel> device = cachedDevice(deviceId)) {
                if (!device->snoozes)
                    device->snoozes.emplace();
                device->snoozes->push_back(snooze);
            }
        } else {
            withoutId = true;
        }
    }
    bool reload = answerChange(event.reply, result);
    if (!alive)
        co_return;
    if (withoutId) {
        // A snooze without its id could never be cancelled: the device's snoozes come from the service.
        qCInfo(logDeviceEdits).noquote() << "DeviceBloc: the created snooze came without an id, reloading";
        reload = true;
    }
    _endChange(reload);
}

QCoro::Task<> DeviceBloc::_onEditedChannel(const SubmitEditedChannelModelEvent& event) {
    const Guard alive = guard();
    const std::shared_ptr<DeviceRepository> devices = _devices;
    const std::shared_ptr<ChannelModel> edited = event.channel;
    if (!edited)
        co_return;
    ++_changesRunning;
    emitState(DevicesPageRefreshingState{});
    QCoro::Task<ApiResult> update = devices->updateChannelModel(*edited);
    const ApiResult result = co_await std::move(update);
    if (const std::shared_ptr<DeviceModel> device = cachedDevice(edited->deviceId);
        result.success && device && device->channels) {
        std::vector<std::shared_ptr<ChannelModel>>& channels = *device->channels;
        const auto same = std::find_if(channels.begin(), channels.end(), [&](const auto& channel) {
            return channel && ChannelAddressing::isSameChannel(*channel, *edited, device->partNumber,
                                                               ChannelAddressing::editedChannel);
        });
        // Only the new name: the cached record may come from a reload newer than the dialog's copy, with
        // fresher fields and alarm marks. Under the lock a reload on the reading pool compares it with.
        if (same != channels.end()) {
            const std::lock_guard comparing(DeviceModel::cachedChannelsLock());
            (*same)->channelName = edited->channelName;
        }
    }
    const bool reload = answerChange(event.reply, result);
    if (!alive)
        co_return;
    _endChange(reload);
}

QCoro::Task<> DeviceBloc::_onCancelSnooze(const CancelDeviceSnoozeEvent& event) {
    const Guard alive = guard();
    const std::shared_ptr<AlertRepository> alerts = _alerts;
    const std::optional<qint64> id = event.snooze ? event.snooze->id : std::nullopt;
    const std::optional<qint64> deviceId = event.device ? event.device->id : std::nullopt;
    ++_changesRunning;
    emitState(DevicesPageRefreshingState{});
    // No service snooze has id 0: such a one was never cached with its id, so nothing is sent for it.
    if (id && *id != 0) {
        QCoro::Task<ApiResult> cancel = alerts->cancelSnoozeForDevice(*id);
        const ApiResult result = co_await std::move(cancel);
        if (const std::shared_ptr<DeviceModel> device = cachedDevice(deviceId);
            result.success && device && device->snoozes) {
            std::erase_if(*device->snoozes, [&](const auto& snooze) { return snooze && snooze->id == id; });
        }
        const bool reload = answerChange(event.reply, result);
        if (!alive)
            co_return;
        if (reload)
            add(DevicesPageDataRefreshEvent{});
    } else {
        // Nothing to send: the dialog ends as it did before it waited.
        answerSave(event.reply, SaveOutcome::success());
    }
    _endChange(false);
}

} // namespace devices
