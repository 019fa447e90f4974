#pragma once

#include "bloc/users/users_event.h"
#include "core/ui/dialog_save_progress.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class UsersBloc;
struct UserModel;

// The change-password dialog's three password texts, their hide flags, its checks and the post of
// SubmitPasswordChangeEvent. For another user than self there is no current password: the
// administrator placeholder goes in its place. No text is trimmed; the texts go when the dialog closes.
class ChangePasswordDialogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showChangePasswordDialog")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool self READ self CONSTANT)
    Q_PROPERTY(QString currentPassword READ currentPassword WRITE setCurrentPassword NOTIFY passwordsChanged)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY passwordsChanged)
    Q_PROPERTY(QString confirmPassword READ confirmPassword WRITE setConfirmPassword NOTIFY passwordsChanged)
    Q_PROPERTY(bool currentHidden READ currentHidden NOTIFY hiddenChanged)
    Q_PROPERTY(bool newHidden READ newHidden NOTIFY hiddenChanged)
    Q_PROPERTY(bool confirmHidden READ confirmHidden NOTIFY hiddenChanged)
    Q_PROPERTY(DialogSaveProgress* progress READ progress CONSTANT)

public:
    enum class Field { Current, New, Confirm };
    Q_ENUM(Field)

    static constexpr int minimumLength = 8;
    static const QString currentMissingText;
    static const QString newMissingText;
    static const QString tooShortText;
    static const QString mismatchText;
    static const QString noIdText;

    // Characters as the rule counts them: code points, not UTF-16 units.
    static qsizetype characterCount(QStringView text);

    // The placeholder is AppSettings' adminPasswordPlaceholder().
    ChangePasswordDialogController(std::shared_ptr<UserModel> user, QPointer<UsersBloc> bloc,
                                   QString adminPlaceholder, QObject* parent = nullptr);

    // "Change Password for " and the first name, or "User" without one.
    QString title() const;
    bool self() const { return _self; }
    QString currentPassword() const { return _current; }
    void setCurrentPassword(const QString& text);
    QString newPassword() const { return _new; }
    void setNewPassword(const QString& text);
    QString confirmPassword() const { return _confirm; }
    void setConfirmPassword(const QString& text);
    bool currentHidden() const { return _currentHidden; }
    bool newHidden() const { return _newHidden; }
    bool confirmHidden() const { return _confirmHidden; }
    DialogSaveProgress* progress() { return &_progress; }

    // The eye button of a field.
    Q_INVOKABLE void toggleHidden(Field field);
    // The first check that fails, as its red bar says it; none when all pass.
    std::optional<QString> refusal() const;
    // What the button posts once every check passes, without its reply.
    SubmitPasswordChangeEvent passwordChange() const;
    // Posts the change, unless one runs; the dialog closes when the service took it and shows why when
    // it did not. A failed check goes to a red bar instead.
    Q_INVOKABLE void submit();
    Q_INVOKABLE void clearPasswords();

signals:
    void passwordsChanged();
    void hiddenChanged();

private:
    void _set(QString& value, const QString& next);

    std::shared_ptr<UserModel> _user;
    QPointer<UsersBloc> _bloc;
    QString _adminPlaceholder;
    bool _self = false;
    QString _current;
    QString _new;
    QString _confirm;
    bool _currentHidden = true;
    bool _newHidden = true;
    bool _confirmHidden = true;
    DialogSaveProgress _progress;
};
