// The devices page's alert saves: an edited definition with its contact links, and a new definition.
#include "bloc/alert_save/edited_alert_outcome.h"
#include "bloc/alert_save/save_edited_alert.h"
#include "bloc/device/device_bloc.h"
#include "bloc/shared/change_outcome.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/device_model.h"
#include "data/models/qrx_new_alert_definition_model.h"
#include "data/repository/alert_repository.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(logAlertSaves, "brenvox.devices.alerts")
} // namespace

namespace devices {

QCoro::Task<> DeviceBloc::_onSubmitEditedAlert(const SubmitEditedAlertEvent& event) {
    const Guard alive = guard();
    const std::shared_ptr<AlertRepository> alerts = _alerts;
    SubmitEditedAlertEvent edit = event;
    ++_changesRunning;
    emitState(DevicesPageRefreshingState{});
    QCoro::Task<EditedAlertSave> save = saveEditedAlert(
        alerts, std::move(edit.definition), std::move(edit.contactLinks), std::move(edit.removedContactIds));
    const EditedAlertSave saved = co_await std::move(save);
    // The editor shows how it ended, so a failure gets no bar on the page.
    const bool reload = answerEditedAlertSave(edit.reply, saved);
    if (!alive)
        co_return;
    _endChange(reload);
}

QCoro::Task<> DeviceBloc::_onSubmitNewAlert(const SubmitNewAlertEvent& event) {
    const Guard alive = guard();
    const std::shared_ptr<AlertRepository> alerts = _alerts;
    const SubmitNewAlertEvent created = event;
    ++_changesRunning;
    emitState(DevicesPageRefreshingState{});
    QrxNewAlertDefinitionModel model;
    model.accountId = created.accountId.value_or(0);
    model.alertDefinition = created.definition;
    model.alertContacts = created.contacts;
    model.deviceId = created.deviceId.value_or(0);
    model.channelId = created.channelId.value_or(0);
    model.locationId = created.locationId.value_or(0);
    QCoro::Task<ApiResult> adding = alerts->addAlertDefinition(std::move(model));
    const ApiResult result = co_await std::move(adding);
    const std::optional<qint64> id = result.success ? result.response.createdId() : std::nullopt;
    // The caches are patched even when the page has gone: the definition exists on the service now.
    if (id) {
        created.definition->id = *id;
        auto record = std::make_shared<AlertDefinitionWithMetadataModel>(created.definition);
        for (const std::shared_ptr<AlertContactModel>& contact : created.contacts)
            record->alertContacts.push_back(
                AlertContactLinkModel::madeOnClient(contact ? contact->id : std::nullopt));
        bvxdata::bvxAlertDefinitions->push_back(record);
        const bvxdata::SharedList<DeviceModel> devices = bvxdata::bvxDevices;
        for (const std::shared_ptr<DeviceModel>& device : *devices) {
            if (device && created.deviceId && device->id == created.deviceId) {
                if (!device->alertDefinitions)
                    device->alertDefinitions = bvxdata::makeList<AlertDefinitionWithMetadataModel>();
                device->alertDefinitions->push_back(record);
                break;
            }
        }
    }
    // The editor keeps the id written into its copy: a further Save updates what was created.
    const bool lost = answerChange(created.reply, result);
    if (!alive)
        co_return;
    if (lost) {
        add(DevicesPageDataRefreshEvent{});
    } else if (result.success && !id) {
        // Created, but under no id the client can keep: the next read brings it.
        qCInfo(logAlertSaves).noquote()
            << QStringLiteral("DeviceBloc: the new alert definition's answer held no usable id; reloading");
        add(DevicesPageDataRefreshEvent{});
    }
    _endChange(false);
}

} // namespace devices
