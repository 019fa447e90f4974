#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

class TrendSeriesEditState;
struct TrendSeriesModel;

// The graph editor's series rows, one per series in list order, titled "Series " and the 1-based
// position. Each row keeps its series, its editor and whether it is expanded, so the expanded state
// stays with the series when an earlier row goes.
class TrendSeriesRowModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the graph editor")

public:
    enum Role { TitleRole = Qt::UserRole + 1, ExpandedRole, EditorRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row takes a new editor on the series, owned by this model.
    void append(std::shared_ptr<TrendSeriesModel> series);
    void remove(int row);
    Q_INVOKABLE void setExpanded(int row, bool expanded);

    std::shared_ptr<TrendSeriesModel> seriesAt(int row) const { return _rows.at(row).series; }
    TrendSeriesEditState* editorAt(int row) const { return _rows.at(row).editor; }
    bool isExpanded(int row) const { return _rows.at(row).expanded; }
    static QString titleOf(int row);

private:
    struct Row {
        std::shared_ptr<TrendSeriesModel> series;
        TrendSeriesEditState* editor;
        bool expanded = false;
    };
    std::vector<Row> _rows;
};
