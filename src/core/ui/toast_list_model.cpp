/*
 * Holds the toasts in arrival order and tells attached views of each change. An append adds one
 * row at the end, a removal by id drops that one row, and a clear resets the model.
 */
#include "core/ui/toast_list_model.h"

int ToastListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_toasts.size());
}

QVariant ToastListModel::data(const QModelIndex& index, int role) const {
    // Rejects invalid indexes and any with a parent, so at() below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Toast& toast = _toasts.at(index.row());
    switch (role) {
    case ToastIdRole:
        return toast.id;
    case TitleRole:
        return toast.title;
    case KindRole:
        return int(toast.kind);
    default:
        return {};
    }
}

QHash<int, QByteArray> ToastListModel::roleNames() const {
    return {{ToastIdRole, "toastId"}, {TitleRole, "title"}, {KindRole, "kind"}};
}

void ToastListModel::append(Toast toast) {
    const int row = int(_toasts.size());
    beginInsertRows({}, row, row);
    _toasts.append(std::move(toast));
    endInsertRows();
}

bool ToastListModel::remove(int id) {
    // Linear scan for the first row with the id; only that row is removed.
    for (int row = 0; row < _toasts.size(); ++row) {
        if (_toasts.at(row).id != id)
            continue;
        beginRemoveRows({}, row, row);
        _toasts.removeAt(row);
        endRemoveRows();
        return true;
    }
    return false;
}

void ToastListModel::clear() {
    // An empty list skips the reset, so views see no reset when nothing changes.
    if (_toasts.isEmpty())
        return;
    beginResetModel();
    _toasts.clear();
    endResetModel();
}
