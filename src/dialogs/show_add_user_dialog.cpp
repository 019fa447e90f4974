/*
 * Writes one info line under the brenvox.dialogs.adduser logging category and finishes at once; no
 * event reaches the bloc.
 */
#include "dialogs/show_add_user_dialog.h"

#include "bloc/users/users_bloc.h"

#include <QDebug>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(logAddUser, "brenvox.dialogs.adduser")
} // namespace

QCoro::Task<> showAddUserDialog(QPointer<UsersBloc>) {
    qCInfo(logAddUser).noquote() << QStringLiteral("AddUserDialog: opened (not available yet)");
    co_return;
}
