#pragma once

#include "core/ui/dialog_save_progress.h"
#include "dialogs/user_dialog_form.h"
#include "dialogs/user_dialog_role_list_model.h"

#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class UsersBloc;
struct UserModel;

// The add-user dialog's values and its Save: the required fields, the new record and the post to the
// users page's bloc. The account flags start as a new user should: reset forced, no second factor.
class AddUserDialogController : public UserDialogForm {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showAddUserDialog")
    // Obscured in the view; checked and sent as typed, never trimmed.
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(
        bool forcePasswordReset READ forcePasswordReset WRITE setForcePasswordReset NOTIFY flagsChanged)
    Q_PROPERTY(bool twoFactorEnabled READ twoFactorEnabled WRITE setTwoFactorEnabled NOTIFY flagsChanged)
    Q_PROPERTY(UserDialogRoleListModel* roles READ roles CONSTANT)
    Q_PROPERTY(DialogSaveProgress* progress READ progress CONSTANT)

public:
    static const QString accountNotLoadedText;

    explicit AddUserDialogController(QPointer<UsersBloc> bloc, QObject* parent = nullptr);

    QString password() const { return _password; }
    void setPassword(const QString& password);
    bool forcePasswordReset() const { return _forcePasswordReset; }
    void setForcePasswordReset(bool on);
    bool twoFactorEnabled() const { return _twoFactorEnabled; }
    void setTwoFactorEnabled(bool on);
    UserDialogRoleListModel* roles() { return &_roles; }
    DialogSaveProgress* progress() { return &_progress; }

    // Why Save is refused, as the red bar says it; none when it may go.
    std::optional<QString> saveRefusal() const;
    // The new user as Save sends it: no id, no middle name, the account of currentAccount.
    std::shared_ptr<UserModel> record() const;

    // Posts SubmitNewUserEvent, unless a save runs; the dialog closes when the service took it and shows
    // why when it did not. A refusal before sending goes to a red bar instead.
    Q_INVOKABLE void save();
    // The dialog closing: the typed password goes.
    Q_INVOKABLE void clearPasswords();

signals:
    void passwordChanged();
    void flagsChanged();

private:
    QPointer<UsersBloc> _bloc;
    UserDialogRoleListModel _roles;
    QString _password;
    bool _forcePasswordReset = true;
    bool _twoFactorEnabled = false;
    DialogSaveProgress _progress;
};
