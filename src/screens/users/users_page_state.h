#pragma once

#include "core/ui/toast_service.h"
#include "screens/users/user_tile_list_model.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AccountRepository;
class UserRepository;
class UsersBloc;

// The logic of the users page: its own repositories and UsersBloc (closed with the page), the view the
// state asks for, the tiles, and the listener's side effects: message bars, the permission checks before
// the add and edit dialogs, and the tile rebuild. Creating it asks for the users.
class UsersPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(View view READ view NOTIFY stateChanged)
    // The load failure the error view shows; empty in any other state.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // Only while the bloc is refreshing: the overlay.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY stateChanged)
    // bvxUsers holds no user: the empty view instead of the list.
    Q_PROPERTY(bool empty READ empty NOTIFY stateChanged)
    Q_PROPERTY(UserTileListModel* tiles READ tiles CONSTANT)

public:
    enum class View { Loading, Error, Main };
    Q_ENUM(View)

    static const QString permissionKey;
    static const QString passwordChangedText;

    explicit UsersPageState(QObject* parent = nullptr);
    ~UsersPageState() override;

    View view() const;
    QString errorMessage() const;
    bool refreshing() const;
    bool empty() const;
    UserTileListModel* tiles() { return &_tiles; }
    UsersBloc& bloc() { return *_bloc; }

    // The list pulled down far enough and let go.
    Q_INVOKABLE void refresh();
    // The error view's "Try Again": the users read again.
    Q_INVOKABLE void retry();
    // The app bar's add button.
    Q_INVOKABLE void addUser();
    // A tile's edit button: its user becomes bvxdata::selectedUser.
    Q_INVOKABLE void editUser(int row);

signals:
    void stateChanged();

private:
    void _onBlocStateChanged();
    // The flows run detached; each step after a wait is skipped once the page is gone.
    static QCoro::Task<> _editFlow(QPointer<UsersPageState> page, std::shared_ptr<UserRepository> users,
                                   std::shared_ptr<AccountRepository> accounts);
    static QCoro::Task<> _addFlow(QPointer<UsersPageState> page, std::shared_ptr<UserRepository> users,
                                  std::shared_ptr<AccountRepository> accounts);

    std::shared_ptr<UserRepository> _users;
    std::shared_ptr<AccountRepository> _accounts;
    UsersBloc* _bloc;
    UserTileListModel _tiles;
};
