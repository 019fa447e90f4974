#pragma once

#include "bvxdata/bvxdata.h"
#include "data/api/api_result.h"
#include "data/models/alert_contact_link_update_model.h"
#include "data/models/alert_contact_model.h"
#include "data/models/alert_definition_model.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/device_snoozes_dto.h"
#include "data/models/qrx_new_alert_definition_model.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <functional>

class BrenvoxApiClient;
struct DeviceModel;

// Every REST call about alerting. The load fills bvxAlertDefinitions and bvxAlertContacts and marks the
// cached devices, definitions and channels that have an uncleared alert; every instance shares them.
class AlertRepository {
public:
    using Clock = std::function<QDateTime()>;

    // Without a client, each call uses the global one, looked up when the call starts.
    explicit AlertRepository(BrenvoxApiClient* client = nullptr);

    // GET mobile/alerts/{stored account id}; answers from bvxAlertDefinitions while it holds definitions
    // and forceRefresh is false, changing nothing else. A read replaces the definition lists and alert
    // flags of the cached devices and their channels, bvxAlertContacts and bvxAlertDefinitions together,
    // only once the whole answer was read. Failures are prefixed "Unkown error: " and change nothing.
    QCoro::Task<bvxdata::SharedList<AlertDefinitionWithMetadataModel>>
    getAlertDefinitionsWithMetadata(bool forceRefresh);

    // The writes never throw and change no cache; data is the decoded answer.
    QCoro::Task<ApiResult> addAlertContact(AlertContactModel contact);
    QCoro::Task<ApiResult> updateAlertContact(AlertContactModel contact);
    QCoro::Task<ApiResult> addAlertDefinition(QrxNewAlertDefinitionModel model);
    QCoro::Task<ApiResult> updateAlertDefinition(AlertDefinitionModel definition);
    QCoro::Task<ApiResult> addAlertContactLink(AlertContactLinkUpdateModel update);
    // The contact id comes first here and second in the path.
    QCoro::Task<ApiResult> deleteAlertContactLink(qint64 contactId, qint64 alertId);
    QCoro::Task<ApiResult> createSnoozeAlertsForDevice(DeviceSnoozesDTO snooze);
    QCoro::Task<ApiResult> cancelSnoozeForDevice(qint64 snoozeId);

    // The present time of the activity check, read anew for each history entry.
    void setClock(Clock clock) { _clock = std::move(clock); }

    // Clears the definition lists and marks of the devices cached at the start and now (channels
    // included), then gives each device of the current cache the definitions that name it and marks
    // their active alerts.
    static void annotateDevices(const AlertLoadAnswer& answer,
                                const std::vector<std::shared_ptr<DeviceModel>>& devicesAtStart,
                                const std::vector<std::shared_ptr<DeviceModel>>& devices, const Clock& clock);

    // The activity check of one definition record on one device: when its newest history entry (the
    // smallest age in whole minutes, the first of equals) has not cleared, the device, the definition and
    // the watched channel are marked active.
    static void markActivity(DeviceModel& device, const AlertDefinitionWithMetadataModel& record,
                             const Clock& clock);

private:
    BrenvoxApiClient* _client;
    Clock _clock;
    bvxdata::SharedList<AlertDefinitionWithMetadataModel> _alertDefs; // the list last read or returned
};
