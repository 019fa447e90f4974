/*
 * Holds at most one message bar as a one-row list model. show removes the current row before
 * inserting the new one, so even a bar equal to the previous one gets a fresh delegate.
 */
#include "core/ui/message_bar_list_model.h"

int MessageBarListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !_shown ? 0 : 1;
}

QVariant MessageBarListModel::data(const QModelIndex& index, int role) const {
    // checkIndex rejects indexes from other models and any row or column outside the single shown
    // row.
    if (!_shown || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case TextRole:
        return _shown->text;
    case DurationMsRole:
        return _shown->durationMs;
    case ColorRole:
        return _shown->color;
    default:
        return {};
    }
}

QHash<int, QByteArray> MessageBarListModel::roleNames() const {
    return {{TextRole, "text"}, {DurationMsRole, "durationMs"}, {ColorRole, "color"}};
}

void MessageBarListModel::show(std::optional<MessageBar> bar) {
    if (_shown) {
        beginRemoveRows({}, 0, 0);
        _shown.reset();
        endRemoveRows();
    }
    if (bar) {
        beginInsertRows({}, 0, 0);
        _shown = std::move(bar);
        endInsertRows();
    }
}
