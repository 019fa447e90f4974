#pragma once

#include "core/ui/dialog_save_progress.h"
#include "dialogs/user_dialog_form.h"
#include "dialogs/user_dialog_role_list_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>

class IUserRepository;
class UsersBloc;
struct UserModel;

// The edit-user dialog's values, filled from the user, and its Save. The user record stays untouched:
// Save posts a new record. Whether the roles and the reset flag may change is asked of the repository
// ("addUser") when the dialog opens and again with each state of the page's bloc; no until answered.
class EditUserDialogController : public UserDialogForm {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showEditUserDialog")
    Q_PROPERTY(bool self READ self CONSTANT)
    Q_PROPERTY(
        bool forcePasswordReset READ forcePasswordReset WRITE setForcePasswordReset NOTIFY flagsChanged)
    Q_PROPERTY(bool twoFactorEnabled READ twoFactorEnabled WRITE setTwoFactorEnabled NOTIFY flagsChanged)
    Q_PROPERTY(UserDialogRoleListModel* roles READ roles CONSTANT)
    Q_PROPERTY(bool canEditRoles READ canEditRoles NOTIFY canEditRolesChanged)
    // The roles section: shown when permitted or for self; its role boxes and reset flag enabled only
    // when permitted.
    Q_PROPERTY(bool rolesShown READ rolesShown NOTIFY canEditRolesChanged)
    Q_PROPERTY(DialogSaveProgress* progress READ progress CONSTANT)

public:
    static const QString permissionKey;

    EditUserDialogController(std::shared_ptr<UserModel> user, QPointer<UsersBloc> bloc,
                             std::shared_ptr<IUserRepository> users, QObject* parent = nullptr);

    // The signed-in user's own record, by the users page's rule.
    bool self() const { return _self; }
    bool forcePasswordReset() const { return _forcePasswordReset; }
    // Ignored while the roles may not be changed.
    void setForcePasswordReset(bool on);
    bool twoFactorEnabled() const { return _twoFactorEnabled; }
    void setTwoFactorEnabled(bool on);
    UserDialogRoleListModel* roles() { return &_roles; }
    bool canEditRoles() const { return _canEditRoles; }
    bool rolesShown() const { return _canEditRoles || _self; }
    DialogSaveProgress* progress() { return &_progress; }

    // Ticks or unticks a role box; ignored while the roles may not be changed.
    Q_INVOKABLE void setRoleTicked(int row, bool ticked);
    // The edited user as Save sends it: id, account and middle name of the user, no password.
    std::shared_ptr<UserModel> record() const;
    // Posts SubmitEditedUserEvent, unless a save runs; the dialog closes when the service took it and
    // shows why when it did not. With a required field empty shows the red bar instead.
    Q_INVOKABLE void save();
    // Opens the change-password dialog on the same user; the view closes this one, dropping its changes.
    Q_INVOKABLE void changePassword();

signals:
    void flagsChanged();
    void canEditRolesChanged();

private:
    static QCoro::Task<> _askPermission(QPointer<EditUserDialogController> dialog,
                                        std::shared_ptr<IUserRepository> users, int question);
    void _onBlocStateChanged();

    std::shared_ptr<UserModel> _user;
    QPointer<UsersBloc> _bloc;
    std::shared_ptr<IUserRepository> _users;
    UserDialogRoleListModel _roles;
    bool _self = false;
    bool _forcePasswordReset = false;
    bool _twoFactorEnabled = false;
    bool _canEditRoles = false;
    // Only the answer to the latest question counts.
    int _question = 0;
    DialogSaveProgress _progress;
};
