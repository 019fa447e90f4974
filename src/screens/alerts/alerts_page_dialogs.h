#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

struct AlertDefinitionWithMetadataModel;

// The dialog the alerts page opens, as a seam: called with the definition and the signed-in account's id,
// it returns once the dialog is open. Until the editor exists its default writes one diagnostic line.
struct AlertsPageDialogs {
    std::function<void(std::shared_ptr<AlertDefinitionWithMetadataModel>, std::optional<qint64>)>
        showAlertsEditAlert;

    static AlertsPageDialogs defaults();
};
