#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

struct AlertDefinitionWithMetadataModel;
namespace alerts {
class AlertsBloc;
}

// The dialog the alerts page opens, as a seam that tests replace: called with the definition and the
// signed-in account's id, it returns once the dialog is open.
struct AlertsPageDialogs {
    std::function<void(std::shared_ptr<AlertDefinitionWithMetadataModel>, std::optional<qint64>)>
        showAlertsEditAlert;

    // The page's editor, posting to the bloc that `bloc` gives when it opens (none: nothing opens).
    static AlertsPageDialogs defaults(std::function<alerts::AlertsBloc*()> bloc);
};
