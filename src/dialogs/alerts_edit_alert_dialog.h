#pragma once

#include <QCoro/QCoroTask>
#include <QtGlobal>
#include <memory>
#include <optional>

struct AlertDefinitionWithMetadataModel;
namespace alerts {
class AlertsBloc;
}

// The alerts page's alert editor over a copy of an existing definition: Save posts SubmitEditedAlertEvent
// to the page's bloc and waits for it, staying open when it failed; Close drops the copy. The account id
// fills the placeholder of a link whose contact is not cached. Modal, not dismissible; shows the dialog and
// returns at once.
QCoro::Task<> showAlertsEditAlertDialog(alerts::AlertsBloc& bloc,
                                        std::shared_ptr<AlertDefinitionWithMetadataModel> definition,
                                        std::optional<qint64> accountId);
