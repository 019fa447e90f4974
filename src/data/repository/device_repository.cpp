#include "data/repository/device_repository.h"

#include "bvxdata/record_release.h"
#include "core/errors/exceptions.h"
#include "core/errors/failure_text.h"
#include "data/api/answer_reading.h"
#include "data/api/api_outcome.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/channel_addressing.h"
#include "data/models/json_write_devices.h"
#include "data/repository/session_ids.h"

#include <QDebug>
#include <QLoggingCategory>
#include <unordered_map>

namespace {
Q_LOGGING_CATEGORY(logDevices, "brenvox.devices.repository")
} // namespace

namespace {

const QString readPrefix = QStringLiteral("Unkown error: ");
const QString devicesWord = QStringLiteral("Get devices by account");
const QString flowMetersPrefix = QStringLiteral("Get FlowMeters failed: ");

// The first device of the list for each id; a device without id is matched by another without.
class FirstDeviceById {
public:
    explicit FirstDeviceById(const std::vector<std::shared_ptr<DeviceModel>>& devices) {
        _byId.reserve(devices.size());
        for (const std::shared_ptr<DeviceModel>& device : devices) {
            if (!device)
                continue;
            if (device->id)
                _byId.emplace(*device->id, device.get());
            else if (!_withoutId)
                _withoutId = device.get();
        }
    }

    DeviceModel* find(const std::optional<qint64>& id) const {
        if (!id)
            return _withoutId;
        const auto found = _byId.find(*id);
        return found == _byId.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<qint64, DeviceModel*> _byId;
    DeviceModel* _withoutId = nullptr;
};

QString oneLine(QString text) {
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

DeviceRepository::DeviceRepository(BrenvoxApiClient* client) : _client(client) {}

void DeviceRepository::assignValues(const ValueModel::ByDevice& values,
                                    const std::vector<std::shared_ptr<DeviceModel>>& devices) {
    for (const std::shared_ptr<DeviceModel>& device : devices) {
        if (!device)
            continue;
        const auto found = device->id ? values.find(*device->id) : values.end();
        if (found != values.end())
            device->values = found->second;
        else if (!device->values)
            device->values = bvxdata::makeList<ValueModel>();
    }
}

void DeviceRepository::carryValuesOver(const std::vector<std::shared_ptr<DeviceModel>>& cached,
                                       const std::vector<std::shared_ptr<DeviceModel>>& read) {
    const FirstDeviceById firstById(cached);
    for (const std::shared_ptr<DeviceModel>& device : read) {
        if (const DeviceModel* previous = firstById.find(device->id))
            device->values = previous->values;
    }
}

BrenvoxApiClient& DeviceRepository::_clientForCall() const {
    return _client ? *_client : BrenvoxApiClient::instance();
}

QCoro::Task<bvxdata::SharedList<DeviceModel>> DeviceRepository::getDevicesByAccountId(bool forceRefresh) {
    if (!bvxdata::bvxDevices->empty() && !forceRefresh) {
        _devices = bvxdata::bvxDevices;
        // A copy: QCoro moves from a non-const lvalue given to co_return.
        co_return bvxdata::SharedList<DeviceModel>(_devices);
    }
    QCoro::Task<bvxdata::SharedList<DeviceModel>> read = ApiOutcome::read(
        readPrefix, devicesWord,
        [this](BrenvoxApiClient& client) -> QCoro::Task<HttpAnswer> {
            const qint64 accountId = co_await storedAccountId();
            _devices = bvxdata::makeList<DeviceModel>();
            co_return co_await client.getList(QStringLiteral("mobile/devices/%1").arg(accountId));
        },
        // The channels cached now, lent to the new read where alike.
        [previous = DeviceModel::channelsById(*bvxdata::bvxDevices)](const HttpAnswer& answer) {
            return ApiOutcome::readList(
                answer,
                [&previous](const JsonElements& elements) {
                    return DeviceModel::listFromElements(elements, previous);
                },
                DeviceModel::listFromJson);
        },
        _client);
    // Built apart from the co_await: GCC 12 destroys a capturing lambda awaited in one expression twice.
    const bvxdata::SharedList<DeviceModel> devices = co_await std::move(read);

    // Channels lent by the cache come with its alert marks, which a device read afresh has not.
    for (const std::shared_ptr<DeviceModel>& device : *devices)
        device->unmarkChannels();
    // The cache as it is now, after the answer: a values load that finished meanwhile is carried over.
    carryValuesOver(*bvxdata::bvxDevices, *devices);
    _devices = devices;
    // The devices replaced are freed on the pool once nothing shows them.
    bvxdata::replace(bvxdata::bvxDevices, devices);
    co_return devices;
}

QCoro::Task<> DeviceRepository::getAllDeviceValuesBatch(QString accountId) {
    std::optional<ValueModel::ByDevice> valuesByDevice;
    try {
        const qint64 id = parsePathId(accountId, QStringLiteral("account id"));
        HttpAnswer answer =
            co_await _clientForCall().getList(QStringLiteral("mobile/devices/%1/values").arg(id));
        if (ApiOutcome::isSuccess(answer)) {
            const qsizetype size = ApiOutcome::answerSize(answer);
            // Moved into the work, so that a large document is also freed on the pool.
            QCoro::Task<ValueModel::ByDevice> reading =
                AnswerReading::read(size, [answer = std::move(answer)] {
                    return ApiOutcome::readList(answer, ValueModel::batchFromElements,
                                                ValueModel::batchFromJson);
                });
            valuesByDevice = co_await std::move(reading);
        }
    } catch (...) {
        qCDebug(logDevices).noquote()
            << "DeviceRepository: latest values not loaded:" << oneLine(currentFailureTextForm());
    }
    if (!valuesByDevice)
        co_return;
    // Only after the whole answer was read, so the devices change all at once or not at all.
    assignValues(*valuesByDevice, *bvxdata::bvxDevices);
}

QCoro::Task<bvxdata::SharedList<FlowMeterDataModel>> DeviceRepository::getFlowMeters(bool forceRefresh) {
    if (!bvxdata::bvxFlowMeters->empty() && !forceRefresh) {
        _flowMeters = bvxdata::bvxFlowMeters;
        // A copy: QCoro moves from a non-const lvalue given to co_return.
        co_return bvxdata::SharedList<FlowMeterDataModel>(_flowMeters);
    }
    // A stored id that is no decimal integer fails like the call itself; a failing secure storage
    // reaches the caller as it is.
    qint64 accountId = 0;
    std::optional<QString> badAccountId;
    try {
        accountId = co_await storedAccountId();
    } catch (const FormatException& error) {
        badAccountId = error.textForm();
    }
    if (badAccountId)
        throw BrenvoxException(flowMetersPrefix + *badAccountId);

    _flowMeters = bvxdata::makeList<FlowMeterDataModel>();
    std::optional<HttpAnswer> answer;
    try {
        answer = co_await _clientForCall().get(QStringLiteral("flowmeter/account/%1").arg(accountId));
    } catch (const HttpFailure& failure) {
        // An account without meters is answered with 404.
        if (!failure.answer() || failure.answer()->statusCode != 404)
            throw BrenvoxException(flowMetersPrefix + failure.textForm());
    }
    bvxdata::SharedList<FlowMeterDataModel> meters = bvxdata::makeList<FlowMeterDataModel>();
    if (answer && ApiOutcome::isSuccess(*answer))
        meters = FlowMeterDataModel::listFromJson(ApiOutcome::answerJson(*answer));
    _flowMeters = meters;
    bvxdata::bvxFlowMeters = meters;
    co_return meters;
}

nlohmann::ordered_json DeviceRepository::channelUpdateBody(const ChannelModel& channel) {
    const DeviceModel* device = FirstDeviceById(*bvxdata::bvxDevices).find(channel.deviceId);
    const bool bySlot =
        device && ChannelAddressing::isSlotAddressed(*device, ChannelAddressing::channelUpdate);
    return nlohmann::ordered_json{
        {"deviceId", jsonOrNull(channel.deviceId)},
        {"channelSlot", jsonText(channel.channelId.value_or(QString()))},
        {"channelDbId", bySlot ? qint64(0) : channel.id.value_or(0)},
        {"channelName", jsonOrNull(channel.channelName)},
    };
}

QCoro::Task<ApiResult> DeviceRepository::updateChannelModel(ChannelModel channel) {
    nlohmann::ordered_json body = channelUpdateBody(channel);
    ApiWriteOptions options;
    options.keepData = true;
    return ApiOutcome::write(
        QStringLiteral("Update ChannelModel"),
        [body = std::move(body)](BrenvoxApiClient& client) {
            return client.put(QStringLiteral("mobile/channels"), body);
        },
        std::move(options), _client);
}

QCoro::Task<ApiResult> DeviceRepository::updateDeviceModel(EditDeviceViewModel device) {
    nlohmann::ordered_json body = device.toJson();
    const std::optional<qint64> id = device.id;
    ApiWriteOptions options;
    options.keepData = true;
    return ApiOutcome::write(
        QStringLiteral("Update DeviceModel"),
        [id, body = std::move(body)](BrenvoxApiClient& client) {
            if (!id)
                throw FormatException(QStringLiteral("The device has no id"));
            return client.put(QStringLiteral("devices/%1").arg(*id), body);
        },
        std::move(options), _client);
}
