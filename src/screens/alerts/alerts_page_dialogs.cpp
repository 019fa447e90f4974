#include "screens/alerts/alerts_page_dialogs.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QString>

namespace {
Q_LOGGING_CATEGORY(logAlertsPage, "brenvox.alertspage")
}

AlertsPageDialogs AlertsPageDialogs::defaults() {
    AlertsPageDialogs dialogs;
    dialogs.showAlertsEditAlert = [](auto, auto) {
        qCInfo(logAlertsPage).noquote()
            << QStringLiteral("AlertsPage: the alert editor is not available yet");
    };
    return dialogs;
}
