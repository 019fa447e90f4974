#pragma once

#include "screens/trend/trend_chart_content.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

// The cells of the legend grid, one per series of the selected graph.
class TrendLegendModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the trend page controller")

public:
    enum Role { EmptyRole = Qt::UserRole + 1, ColorRole, ChannelNameRole };

    using QAbstractListModel::QAbstractListModel;

    void setCells(std::vector<TrendLegendCell> cells);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Columns of twelve a cell spans at this window width: all on extra-small and small windows (below
    // 768), 4 on medium ones (below 992), 3 from large on.
    Q_INVOKABLE static int span(double windowWidth);

private:
    std::vector<TrendLegendCell> _cells;
};
