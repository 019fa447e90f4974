/*
 * Keeps the graph editor's series rows for QML as a flat list. append and remove wrap each change
 * to the row vector in Qt's insert and remove notifications. Titles are worked out from the row
 * position when read, not stored, so a removal must re-announce the titles of the rows that moved
 * up. Each row's editor is a child of the model and is scheduled for deletion when its row goes.
 */
#include "dialogs/trend_series_row_model.h"

#include "data/models/trend_series_model.h"
#include "widgets/trend_series_edit_state.h"

int TrendSeriesRowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant TrendSeriesRowModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // checkIndex above has already confirmed that the row is in range and has no parent.
    const Row& row = _rows[index.row()];
    switch (role) {
    case TitleRole:
        return titleOf(index.row());
    case ExpandedRole:
        return row.expanded;
    case EditorRole:
        return QVariant::fromValue(row.editor);
    default:
        return {};
    }
}

QHash<int, QByteArray> TrendSeriesRowModel::roleNames() const {
    return {{TitleRole, "title"}, {ExpandedRole, "expanded"}, {EditorRole, "editor"}};
}

QString TrendSeriesRowModel::titleOf(int row) {
    // Row 0 gives "Series 1", and row 2 gives "Series 3".
    return QStringLiteral("Series ") + QString::number(row + 1);
}

void TrendSeriesRowModel::append(std::shared_ptr<TrendSeriesModel> series) {
    const int row = int(_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    // The editor is parented to the model, so it lives no longer than the model even if its row is
    // never removed.
    auto* editor = new TrendSeriesEditState(series, this);
    _rows.push_back(Row{std::move(series), editor});
    endInsertRows();
}

void TrendSeriesRowModel::remove(int row) {
    if (row < 0 || row >= int(_rows.size()))
        return;
    beginRemoveRows(QModelIndex(), row, row);
    // A colour picker still open on it holds only a guarded pointer.
    _rows[row].editor->deleteLater();
    _rows.erase(_rows.begin() + row);
    endRemoveRows();
    // Later rows shift up and get new titles. Removing row 1 of 4 leaves rows 1 and 2, now titled
    // "Series 2" and "Series 3", and these are announced as one range. Removing the last row needs
    // no announcement.
    if (row < int(_rows.size()))
        emit dataChanged(index(row), index(int(_rows.size()) - 1), {TitleRole});
}

void TrendSeriesRowModel::setExpanded(int row, bool expanded) {
    // Setting the value a row already has emits nothing.
    if (row < 0 || row >= int(_rows.size()) || _rows[row].expanded == expanded)
        return;
    _rows[row].expanded = expanded;
    emit dataChanged(index(row), index(row), {ExpandedRole});
}
