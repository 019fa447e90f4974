#include "dialogs/support_info_dialog.h"

#include "core/ui/dialog_host.h"
#include "services/app_settings.h"

#include <QObject>

QCoro::Task<> showSupportInfoDialog(QObject* launchers) {
    const AppSettings& settings = AppSettings::instance();
    DialogHost::instance().show(DialogRequest{QStringLiteral("SupportInfoDialog"),
                                              {{QStringLiteral("launchers"), QVariant::fromValue(launchers)},
                                               {QStringLiteral("phone"), settings.supportPhone()},
                                               {QStringLiteral("email"), settings.supportEmail()}},
                                              true});
    co_return;
}
