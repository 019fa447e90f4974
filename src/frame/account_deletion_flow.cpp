/*
 * Builds the text for a failed deletion and runs the deletion request as one coroutine. The steps
 * are the reason dialog, a check for a signed-in user, the repository call, and then either a
 * confirmation dialog or a failure bar.
 */
#include "frame/account_deletion_flow.h"

#include "bvxdata/bvxdata.h"
#include "core/ui/toast_service.h"
#include "data/api/api_result.h"
#include "data/models/user_model.h"
#include "data/repository/user_repository.h"
#include "dialogs/account_deletion_dialog.h"
#include "dialogs/deletion_request_submitted_dialog.h"
#include "services/app_settings.h"

// Both wordings end with the support email from the app settings; only WithServiceMessage also
// includes the response message from the service.
QString deletionFailureText(DeletionFailureWording wording, const ApiResult& result) {
    const QString email = AppSettings::instance().supportEmail();
    switch (wording) {
    case DeletionFailureWording::WithServiceMessage:
        return QStringLiteral("Failed: ") + result.response.message + QStringLiteral(". Contact ") + email +
               QStringLiteral(".");
    case DeletionFailureWording::ContactSupport:
        break;
    }
    return QStringLiteral("Failed to submit request. Please contact ") + email + QStringLiteral(".");
}

QCoro::Task<> requestAccountDeletion(QPointer<QObject> page, std::shared_ptr<UserRepository> users,
                                     DeletionFailureWording wording) {
    const std::optional<QString> reason = co_await showAccountDeletionDialog();
    if (!reason)
        co_return;
    const std::shared_ptr<UserModel> user = bvxdata::currentUser;
    if (!user || !user->id)
        co_return;
    const ApiResult result = co_await users->requestAccountDeletion(*user->id, *reason);
    // page is a QPointer, so it is null once the page object has been destroyed during the
    // request. The result is then dropped, and neither a dialog nor a bar is shown.
    if (!page)
        co_return;
    if (result.success) {
        co_await showDeletionRequestSubmittedDialog();
        co_return;
    }
    ToastService::instance().showFailureBar(deletionFailureText(wording, result));
}
