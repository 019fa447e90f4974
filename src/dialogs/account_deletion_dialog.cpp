#include "dialogs/account_deletion_dialog.h"

#include "core/ui/dialog_host.h"

#include <QVariantMap>

QCoro::Task<std::optional<QString>> showAccountDeletionDialog() {
    const std::optional<QVariant> result =
        co_await DialogHost::instance().open(DialogRequest{DialogKind::AccountDeletion, {}, true});
    // The reason comes in a map: an empty text alone would read as no answer.
    if (!result || !result->toMap().contains(QStringLiteral("reason")))
        co_return std::nullopt;
    co_return result->toMap().value(QStringLiteral("reason")).toString();
}
