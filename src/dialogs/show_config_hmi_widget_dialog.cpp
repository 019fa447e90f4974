#include "dialogs/show_config_hmi_widget_dialog.h"

#include <QLoggingCategory>

// Until the dialog's view exists, opening it only says so.
QCoro::Task<> showWidgetConfigComponentDialog(HmiEditBloc&, std::shared_ptr<HmiWidgetModel>,
                                              std::shared_ptr<ComponentData> component) {
    qInfo("widget configuration dialog asked for (%s widget)", component ? "existing" : "new");
    co_return;
}
