/*
 * Declares every event the devices page's state holder accepts, gathered in the DeviceEvent
 * variant so one handler can be registered per alternative. Four empty events ask for the page
 * data, its refresh, a refresh of the live values, or the page's exit. The Submit and Cancel
 * events carry the records to save plus the SaveReply the waiting dialog listens on. Each
 * ButtonPress event carries the records an editor opens with and is paired with an empty Complete
 * event of the same name.
 */
#pragma once

#include "core/bloc/save_reply.h"
#include "data/models/alert_contact_link_model.h"
#include "data/models/alert_contact_model.h"
#include "data/models/alert_definition_model.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/channel_model.h"
#include "data/models/device_model.h"
#include "data/models/device_snoozes_dto.h"
#include "data/models/location_model.h"

#include <QtGlobal>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

// The devices page's events. The alerts page has events of the same names; each holder keeps its own.
namespace devices {

struct DevicesPageDataRequestEvent {};
struct DevicesPageExitEvent {};
struct DevicesPageDataRefreshEvent {};
struct DevicesPageValuesDataRefreshEvent {};

// Records travel by reference: the editors' copies or new records, the cached device for an edited one.
// A change carries the reply of the dialog that waits for it.
struct SubmitEditedAlertEvent {
    std::shared_ptr<AlertDefinitionModel> definition;
    std::vector<std::shared_ptr<AlertContactLinkModel>> contactLinks;
    // Removed contacts travel as bare ids, not as records.
    std::vector<qint64> removedContactIds;
    SaveReply reply;
};
struct SubmitNewAlertEvent {
    std::shared_ptr<AlertDefinitionModel> definition;
    std::vector<std::shared_ptr<AlertContactModel>> contacts;
    // Each scope id may be left unset independently of the others; std::optional keeps an unset id
    // apart from any real id, 0 included.
    std::optional<qint64> accountId;
    std::optional<qint64> locationId;
    std::optional<qint64> channelId;
    std::optional<qint64> deviceId;
    SaveReply reply;
};
struct SubmitEditedDeviceModelEvent {
    std::shared_ptr<DeviceModel> device;
    SaveReply reply;
};
struct SubmitDeviceSnoozeEvent {
    std::shared_ptr<DeviceSnoozesDTO> snooze;
    std::shared_ptr<DeviceModel> device;
    SaveReply reply;
};
struct SubmitEditedChannelModelEvent {
    std::shared_ptr<ChannelModel> channel;
    SaveReply reply;
};
// AlertContactAddedToAlert and AlertContactsRefreshed carry no contact data with them.
struct AlertContactAddedToAlert {};
struct AlertContactsRefreshed {};

struct DevicesAddAlertButtonPressEvent {
    std::shared_ptr<AlertDefinitionWithMetadataModel> definition;
    std::shared_ptr<DeviceModel> device;
    std::optional<qint64> accountId;
};
struct DevicesAddAlertButtonPressEventComplete {};
struct DevicesEditAlertButtonPressEvent {
    std::shared_ptr<AlertDefinitionWithMetadataModel> definition;
    std::shared_ptr<DeviceModel> device;
    std::optional<qint64> accountId;
};
struct DevicesEditAlertButtonPressEventComplete {};
struct DevicesEditChannelButtonPressEvent {
    std::shared_ptr<ChannelModel> channel;
};
struct DevicesEditChannelButtonPressEventComplete {};
struct DevicesEditDeviceButtonPressEvent {
    std::shared_ptr<DeviceModel> device;
    std::shared_ptr<LocationModel> location;
};
struct DevicesEditDeviceButtonPressEventComplete {};
// Carries the same three fields as SubmitDeviceSnoozeEvent: the snooze, the device it applies to
// and the dialog's reply.
struct CancelDeviceSnoozeEvent {
    std::shared_ptr<DeviceSnoozesDTO> snooze;
    std::shared_ptr<DeviceModel> device;
    SaveReply reply;
};

using DeviceEvent =
    std::variant<DevicesPageDataRequestEvent, DevicesPageExitEvent, DevicesPageDataRefreshEvent,
                 DevicesPageValuesDataRefreshEvent, SubmitEditedAlertEvent, SubmitNewAlertEvent,
                 SubmitEditedDeviceModelEvent, SubmitDeviceSnoozeEvent, SubmitEditedChannelModelEvent,
                 AlertContactAddedToAlert, AlertContactsRefreshed, DevicesAddAlertButtonPressEvent,
                 DevicesAddAlertButtonPressEventComplete, DevicesEditAlertButtonPressEvent,
                 DevicesEditAlertButtonPressEventComplete, DevicesEditChannelButtonPressEvent,
                 DevicesEditChannelButtonPressEventComplete, DevicesEditDeviceButtonPressEvent,
                 DevicesEditDeviceButtonPressEventComplete, CancelDeviceSnoozeEvent>;

} // namespace devices
