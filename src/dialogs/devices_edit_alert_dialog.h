#pragma once

#include <QCoro/QCoroTask>
#include <QtGlobal>
#include <memory>
#include <optional>

struct AlertDefinitionWithMetadataModel;
namespace devices {
class DeviceBloc;
}

// The devices page's alert editor over a copy of the definition: Save posts SubmitNewAlertEvent (a new
// definition not yet created) or SubmitEditedAlertEvent to the page's bloc and waits for it, staying open
// when it failed; Close drops the copy. The account, location,
// device and channel ids serve a new definition's event; the account id also fills the placeholder of a
// link whose contact is not cached. Modal, not dismissible; shows the dialog and returns at once.
QCoro::Task<> showDevicesEditAlertDialog(devices::DeviceBloc& bloc,
                                         std::shared_ptr<AlertDefinitionWithMetadataModel> definition,
                                         bool isNew, std::optional<qint64> accountId,
                                         std::optional<qint64> locationId, std::optional<qint64> deviceId,
                                         std::optional<qint64> channelId);
