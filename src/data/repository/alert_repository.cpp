#include "data/repository/alert_repository.h"

#include "bvxdata/record_release.h"
#include "core/errors/exceptions.h"
#include "data/api/api_outcome.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/alert_history_rule.h"
#include "data/models/channel_addressing.h"
#include "data/models/device_model.h"
#include "data/models/json_write_devices.h"
#include "data/repository/session_ids.h"

#include <unordered_map>

namespace {

// No definitions, no flags, on the device and its channels.
void resetAlerts(DeviceModel& device) {
    device.alertDefinitions = bvxdata::makeList<AlertDefinitionWithMetadataModel>();
    device.alertsActive = false;
    if (device.channels) {
        for (const std::shared_ptr<ChannelModel>& channel : *device.channels) {
            if (channel)
                channel->alertsActive = false;
        }
    }
}

// The cached devices of each id, in cache order.
class DevicesById {
public:
    explicit DevicesById(const std::vector<std::shared_ptr<DeviceModel>>& devices) {
        _byId.reserve(devices.size());
        for (const std::shared_ptr<DeviceModel>& device : devices) {
            if (!device)
                continue;
            if (device->id)
                _byId[*device->id].push_back(device.get());
            else
                _withoutId.push_back(device.get());
        }
    }

    const std::vector<DeviceModel*>& find(const std::optional<qint64>& id) const {
        if (!id)
            return _withoutId;
        const auto found = _byId.find(*id);
        return found == _byId.end() ? _none : found->second;
    }

private:
    std::unordered_map<qint64, std::vector<DeviceModel*>> _byId;
    std::vector<DeviceModel*> _withoutId;
    std::vector<DeviceModel*> _none;
};

QCoro::Task<ApiResult> write(BrenvoxApiClient* client, QString word, QByteArray method,
                             std::function<QString()> path, std::optional<nlohmann::ordered_json> body) {
    ApiWriteOptions options;
    options.keepData = true;
    return ApiOutcome::write(
        std::move(word),
        [method = std::move(method), path = std::move(path),
         body = std::move(body)](BrenvoxApiClient& client) {
            // The path is made inside the call, so that a missing id fails it before anything is sent.
            return client.send(
                HttpRequest{method,
                            path(),
                            {},
                            {},
                            body ? std::optional(QByteArray::fromStdString(body->dump())) : std::nullopt});
        },
        std::move(options), client);
}

qint64 requireId(const std::optional<qint64>& id, const char* what) {
    if (!id)
        throw FormatException(QStringLiteral("The %1 has no id").arg(QLatin1String(what)));
    return *id;
}

} // namespace

void AlertRepository::annotateDevices(const AlertLoadAnswer& answer,
                                      const std::vector<std::shared_ptr<DeviceModel>>& devicesAtStart,
                                      const std::vector<std::shared_ptr<DeviceModel>>& devices,
                                      const Clock& clock) {
    // A channel whose alert cleared is no longer marked.
    for (const std::shared_ptr<DeviceModel>& device : devicesAtStart) {
        if (device)
            resetAlerts(*device);
    }
    if (&devices != &devicesAtStart) {
        for (const std::shared_ptr<DeviceModel>& device : devices) {
            if (device)
                resetAlerts(*device);
        }
    }
    const DevicesById devicesById(devices);
    for (const std::shared_ptr<AlertDefinitionWithMetadataModel>& record : *answer.definitions) {
        for (DeviceModel* device : devicesById.find(record->alertDefinition->deviceId)) {
            device->alertDefinitions->push_back(record);
            // Checking each record once as it joins marks what checking the whole list on every join
            // would, in time linear in the answer.
            markActivity(*device, *record, clock);
        }
    }
}

AlertRepository::AlertRepository(BrenvoxApiClient* client)
    : _client(client), _clock([] { return QDateTime::currentDateTimeUtc(); }) {}

QCoro::Task<bvxdata::SharedList<AlertDefinitionWithMetadataModel>>
AlertRepository::getAlertDefinitionsWithMetadata(bool forceRefresh) {
    if (!bvxdata::bvxAlertDefinitions->empty() && !forceRefresh) {
        _alertDefs = bvxdata::bvxAlertDefinitions;
        // A copy: QCoro moves from a non-const lvalue given to co_return.
        co_return bvxdata::SharedList<AlertDefinitionWithMetadataModel>(_alertDefs);
    }
    const bvxdata::SharedList<DeviceModel> devicesAtStart = bvxdata::bvxDevices;
    QCoro::Task<AlertLoadAnswer> read = ApiOutcome::read(
        QStringLiteral("Unkown error: "), QStringLiteral("Get alert history"),
        [](BrenvoxApiClient& client) -> QCoro::Task<HttpAnswer> {
            const qint64 accountId = co_await storedAccountId();
            co_return co_await client.get(QStringLiteral("mobile/alerts/%1").arg(accountId));
        },
        [](const HttpAnswer& answer) { return AlertLoadAnswer::fromJson(ApiOutcome::answerJson(answer)); },
        _client);
    // Built apart from the co_await: GCC 12 destroys a capturing lambda awaited in one expression twice.
    const AlertLoadAnswer load = co_await std::move(read);

    // Everything changes together, only now that the whole answer was read: the devices cached when the
    // load started and those cached now lose their marks, then the current ones get the definitions.
    annotateDevices(load, *devicesAtStart, *bvxdata::bvxDevices, _clock);
    // The lists replaced are freed on the pool once nothing shows them.
    bvxdata::replace(bvxdata::bvxAlertContacts, load.contacts);
    _alertDefs = load.definitions;
    bvxdata::replace(bvxdata::bvxAlertDefinitions, _alertDefs);
    // A copy: QCoro moves from a non-const lvalue given to co_return.
    co_return bvxdata::SharedList<AlertDefinitionWithMetadataModel>(_alertDefs);
}

void AlertRepository::markActivity(DeviceModel& device, const AlertDefinitionWithMetadataModel& record,
                                   const Clock& clock) {
    const std::shared_ptr<AlertHistoryModel> newest =
        AlertHistoryRule::newestEntry(record.alertHistory, clock);
    if (!newest || newest->clearReadingId != 0 || !record.alertDefinition)
        return;
    device.alertsActive = true;
    record.alertDefinition->alertsActive = true;
    const std::shared_ptr<ChannelModel> channel = ChannelAddressing::findChannel(
        device, record.alertDefinition->channelId, ChannelAddressing::activeAlertMarking);
    if (channel)
        channel->alertsActive = true;
}

QCoro::Task<ApiResult> AlertRepository::addAlertContact(AlertContactModel contact) {
    return write(
        _client, QStringLiteral("Add AlertContact"), "POST",
        [] { return QStringLiteral("mobile/alertcontacts"); }, contact.toJson());
}

QCoro::Task<ApiResult> AlertRepository::updateAlertContact(AlertContactModel contact) {
    const std::optional<qint64> id = contact.id;
    return write(
        _client, QStringLiteral("Update AlertContact"), "PUT",
        [id] { return QStringLiteral("mobile/alertcontacts/%1").arg(requireId(id, "contact")); },
        contact.toJson());
}

QCoro::Task<ApiResult> AlertRepository::addAlertDefinition(QrxNewAlertDefinitionModel model) {
    return write(
        _client, QStringLiteral("Add AlertDefinition"), "POST",
        [] { return QStringLiteral("mobile/alerts"); }, model.toJson());
}

QCoro::Task<ApiResult> AlertRepository::updateAlertDefinition(AlertDefinitionModel definition) {
    const std::optional<qint64> id = definition.id;
    return write(
        _client, QStringLiteral("Update AlertDefinition"), "PUT",
        [id] { return QStringLiteral("mobile/alerts/%1").arg(requireId(id, "alert definition")); },
        definition.toJson());
}

QCoro::Task<ApiResult> AlertRepository::addAlertContactLink(AlertContactLinkUpdateModel update) {
    // The service takes the contacts as "contactIds", not as the model writes them.
    nlohmann::ordered_json body{{"alertId", jsonOrNull(update.alertId)}, {"contactIds", update.contacts}};
    return write(
        _client, QStringLiteral("Add AlertContactLinks"), "PUT",
        [] { return QStringLiteral("mobile/alertcontactlinks"); }, std::move(body));
}

QCoro::Task<ApiResult> AlertRepository::deleteAlertContactLink(qint64 contactId, qint64 alertId) {
    return write(
        _client, QStringLiteral("Delete AlertContactLink"), "DELETE",
        [contactId, alertId] {
            return QStringLiteral("mobile/alertcontactlinks/%1/%2").arg(alertId).arg(contactId);
        },
        std::nullopt);
}

QCoro::Task<ApiResult> AlertRepository::createSnoozeAlertsForDevice(DeviceSnoozesDTO snooze) {
    return write(
        _client, QStringLiteral("Add SnoozeAlertDTO"), "POST",
        [] { return QStringLiteral("snooze-alerts/"); }, snooze.toJson());
}

QCoro::Task<ApiResult> AlertRepository::cancelSnoozeForDevice(qint64 snoozeId) {
    return write(
        _client, QStringLiteral("Cancel Snooze"), "PUT",
        [snoozeId] { return QStringLiteral("snooze-alerts/cancel/%1").arg(snoozeId); }, std::nullopt);
}
