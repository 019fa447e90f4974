#pragma once

#include "bvxdata/bvxdata.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

struct UserModel;

// The users page's tiles, one row per user record, in cache order. The rows read their record when
// asked, so a record changed in place shows at the next refreshRows.
class UserTileListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the tiles of UsersPageState")

public:
    enum Role {
        InitialsRole = Qt::UserRole + 1,
        NameRole,
        EmailRole,
        SignedInRole,
        BadgesRole,
        HasRolesRole
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A new list of tiles for these users.
    void setUsers(std::vector<std::shared_ptr<UserModel>> users);
    // Every row reads its record again.
    void refreshRows();
    // The record of a row; null outside the list.
    std::shared_ptr<UserModel> userAt(int row) const;

private:
    std::vector<std::shared_ptr<UserModel>> _users;
};
