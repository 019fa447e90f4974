/*
 * Exposes a flat list of user records to QML, building a UserTile from the record on each data
 * call. setUsers replaces the list with a model reset. refreshRows marks every row changed, so
 * views ask again and pick up records edited in place.
 */
#include "screens/users/user_tile_list_model.h"

#include "data/models/user_model.h"
#include "screens/users/user_tile.h"

int UserTileListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : int(_users.size());
}

QVariant UserTileListModel::data(const QModelIndex& index, int role) const {
    // Rejects invalid indexes and indexes that have a parent before the vector is read.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const std::shared_ptr<UserModel>& user = _users[size_t(index.row())];
    // A null record answers an empty value for every role.
    if (!user)
        return {};
    // The whole tile, role lookups included, is built for each role asked.
    const UserTile tile = UserTile::of(*user);
    switch (role) {
    case InitialsRole:
        return tile.initials;
    case NameRole:
        return tile.name;
    case EmailRole:
        return tile.email;
    case SignedInRole:
        return tile.signedIn;
    case BadgesRole:
        // The view always gets at least one badge, "No roles"; HasRolesRole tells the two cases
        // apart.
        return tile.badges.isEmpty() ? QStringList{UserTile::noRoles} : tile.badges;
    case HasRolesRole:
        return !tile.badges.isEmpty();
    default:
        return {};
    }
}

QHash<int, QByteArray> UserTileListModel::roleNames() const {
    return {{InitialsRole, "initials"}, {NameRole, "name"},     {EmailRole, "email"},
            {SignedInRole, "signedIn"}, {BadgesRole, "badges"}, {HasRolesRole, "hasRoles"}};
}

void UserTileListModel::setUsers(std::vector<std::shared_ptr<UserModel>> users) {
    beginResetModel();
    _users = std::move(users);
    endResetModel();
}

void UserTileListModel::refreshRows() {
    // With an empty list nothing is emitted, as index(-1) would be invalid; passing no roles marks
    // all roles changed.
    if (!_users.empty())
        emit dataChanged(index(0), index(int(_users.size()) - 1));
}

std::shared_ptr<UserModel> UserTileListModel::userAt(int row) const {
    // Any row below 0 or past the end gives null.
    return row >= 0 && size_t(row) < _users.size() ? _users[size_t(row)] : nullptr;
}
