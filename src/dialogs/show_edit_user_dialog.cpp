/*
 * Logs the edit request with the user's id and finishes; no dialog appears and nothing is posted
 * to the bloc.
 */
#include "dialogs/show_edit_user_dialog.h"

#include "bloc/users/users_bloc.h"
#include "data/models/user_model.h"

#include <QDebug>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(logEditUser, "brenvox.dialogs.edituser")
} // namespace

QCoro::Task<> showEditUserDialog(QPointer<UsersBloc>, std::shared_ptr<UserModel> user) {
    // Either a null user or an empty id logs "none".
    const QString id = user && user->id ? QString::number(*user->id) : QStringLiteral("none");
    qCInfo(logEditUser).noquote()
        << QStringLiteral("EditUserDialog: opened for user %1 (not available yet)").arg(id);
    co_return;
}
