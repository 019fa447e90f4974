/*
 * Reads the support phone and e-mail from the app settings and launches them as tel: and mailto:
 * links. Both launch methods go through _launch, which first asks the URL launcher whether the
 * link can be opened. When it cannot, the report setting decides whether a failure bar appears.
 */
#include "dialogs/support_info_dialog_controller.h"

#include "core/ui/toast_service.h"
#include "services/app_settings.h"
#include "services/url_launcher.h"

SupportInfoDialogController::SupportInfoDialogController(LinkFailureReport report, QObject* parent)
    : QObject(parent), _report(report) {}

QString SupportInfoDialogController::phone() const {
    return AppSettings::instance().supportPhone();
}

QString SupportInfoDialogController::email() const {
    return AppSettings::instance().supportEmail();
}

// The settings are read on each call, and the raw value becomes the URL path after the scheme.
QUrl SupportInfoDialogController::phoneLink() {
    QUrl link;
    link.setScheme(QStringLiteral("tel"));
    link.setPath(AppSettings::instance().supportPhone());
    return link;
}

QUrl SupportInfoDialogController::emailLink() {
    QUrl link;
    link.setScheme(QStringLiteral("mailto"));
    link.setPath(AppSettings::instance().supportEmail());
    return link;
}

void SupportInfoDialogController::launchPhone() {
    _launch(phoneLink(), QStringLiteral("Could not launch phone dialer"));
}

void SupportInfoDialogController::launchEmail() {
    _launch(emailLink(), QStringLiteral("Could not launch email"));
}

void SupportInfoDialogController::_launch(const QUrl& link, const QString& failureText) {
    UrlLauncher& launcher = UrlLauncher::instance();
    // A link that can be launched is launched and nothing else is shown.
    if (launcher.canLaunch(link)) {
        launcher.launch(link);
        return;
    }
    // Any report value other than Warning leaves a failed launch silent.
    if (_report == LinkFailureReport::Warning)
        ToastService::instance().showFailureBar(failureText, warningDurationMs);
}
