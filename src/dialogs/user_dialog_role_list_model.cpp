/*
 * Presents the roles of the bvxAccountRoles cache as check box rows. rebuild takes a snapshot of
 * ids and names. The ticked state is read live from _ticked by id, so ticks survive a rebuild, and
 * an id whose role has left the cache stays in tickedIds.
 */
#include "dialogs/user_dialog_role_list_model.h"

#include "bvxdata/bvxdata.h"
#include "data/models/brenvox_role_model.h"

UserDialogRoleListModel::UserDialogRoleListModel(QList<qint64> ticked, QObject* parent)
    : QAbstractListModel(parent), _ticked(std::move(ticked)) {
    // The rows are filled at construction, so the model is populated as soon as it exists.
    rebuild();
}

int UserDialogRoleListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant UserDialogRoleListModel::data(const QModelIndex& index, int role) const {
    // A negative row is already rejected by isValid.
    if (!index.isValid() || index.row() >= int(_rows.size()))
        return {};
    const Row& row = _rows[size_t(index.row())];
    switch (role) {
    case NameRole:
        return row.name;
    case RoleIdRole:
        return row.id;
    case TickedRole:
        return _ticked.contains(row.id);
    default:
        return {};
    }
}

QHash<int, QByteArray> UserDialogRoleListModel::roleNames() const {
    return {{NameRole, "name"}, {RoleIdRole, "roleId"}, {TickedRole, "ticked"}};
}

void UserDialogRoleListModel::rebuild() {
    beginResetModel();
    _rows.clear();
    // Held for the walk, so a cache reset meanwhile cannot pull the list away.
    const bvxdata::SharedList<BrenvoxRoleModel> roles = bvxdata::bvxAccountRoles;
    for (const std::shared_ptr<BrenvoxRoleModel>& role : *roles) {
        // Null entries in the cache are skipped, so the row count can be less than the cache's
        // size.
        if (role)
            _rows.push_back(Row{role->id, role->name});
    }
    endResetModel();
}

void UserDialogRoleListModel::setTicked(int row, bool ticked) {
    if (row < 0 || row >= int(_rows.size()))
        return;
    const qint64 id = _rows[size_t(row)].id;
    // Re-ticking a ticked id does nothing, so an id never appears twice in _ticked.
    if (ticked == _ticked.contains(id))
        return;
    // append keeps the order of ticking, and removeAll drops the id wherever it sits.
    if (ticked)
        _ticked.append(id);
    else
        _ticked.removeAll(id);
    // Two rows may carry the same id.
    emit dataChanged(index(0), index(int(_rows.size()) - 1), {TickedRole});
}
