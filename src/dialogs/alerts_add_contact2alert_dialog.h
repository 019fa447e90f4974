#pragma once

#include <QCoro/QCoroTask>
#include <memory>

struct AlertDefinitionWithMetadataModel;
namespace alerts {
class AlertsBloc;
}

// The alerts editor's contact picker over its copy: Select links the chosen contact and posts the bloc's
// AlertContactAddedToAlert. Modal, not dismissible; shows the dialog and returns at once.
QCoro::Task<> showAlertsAddContactToAlertDialog(alerts::AlertsBloc& bloc,
                                                std::shared_ptr<AlertDefinitionWithMetadataModel> copy);
