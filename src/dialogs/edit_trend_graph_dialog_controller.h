#pragma once

#include "bvxdata/bvxdata.h"
#include "dialogs/trend_series_row_model.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <memory>
#include <vector>

struct SavedTrendGraphModel;

// The "Edit Trend Graph" dialog's logic. It edits a copy of the graph and writes the name and a new
// series list back into the graph only on save; id, account, role ids and creator stay. The dialog keeps
// one to four series: adding shows while there are fewer than four, deleting while there are more than
// one. The role drop-downs only show a choice. A new series takes the first device of the device list with
// its first channel, and the colour of its position; with no devices nothing can be added.
class EditTrendGraphDialogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showEditTrendGraphDialog")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QStringList roleNames READ roleNames CONSTANT)
    Q_PROPERTY(int viewRoleIndex READ viewRoleIndex WRITE setViewRoleIndex NOTIFY viewRoleIndexChanged)
    Q_PROPERTY(int editRoleIndex READ editRoleIndex WRITE setEditRoleIndex NOTIFY editRoleIndexChanged)
    Q_PROPERTY(TrendSeriesRowModel* series READ series CONSTANT)
    Q_PROPERTY(bool addShown READ addShown NOTIFY seriesCountChanged)
    Q_PROPERTY(bool addEnabled READ addEnabled CONSTANT)
    Q_PROPERTY(bool deleteShown READ deleteShown NOTIFY seriesCountChanged)

public:
    static constexpr int maximumSeries = 4;
    // Material blue, green, orange and red, by position.
    static const std::array<QColor, maximumSeries> seriesColors;

    explicit EditTrendGraphDialogController(std::shared_ptr<SavedTrendGraphModel> graph,
                                            QObject* parent = nullptr);
    ~EditTrendGraphDialogController() override;

    // The text of the "Graph Name" field.
    QString name() const { return _name; }
    void setName(const QString& name);
    QStringList roleNames() const;
    int viewRoleIndex() const { return _viewRoleIndex; }
    void setViewRoleIndex(int index);
    int editRoleIndex() const { return _editRoleIndex; }
    void setEditRoleIndex(int index);
    TrendSeriesRowModel* series() { return &_rows; }
    bool addShown() const;
    bool addEnabled() const { return !_devices.empty(); }
    bool deleteShown() const;

    const SavedTrendGraphModel& copy() const { return *_copy; }

    Q_INVOKABLE void addSeries();
    Q_INVOKABLE void deleteSeries(int row);
    // Writes back into the graph; the dialog closes itself after.
    Q_INVOKABLE void save();

signals:
    void nameChanged();
    void viewRoleIndexChanged();
    void editRoleIndexChanged();
    void seriesCountChanged();

private:
    int _roleIndexOf(qint64 roleId) const;

    std::shared_ptr<SavedTrendGraphModel> _graph;
    std::shared_ptr<SavedTrendGraphModel> _copy;
    QString _name;
    std::vector<std::shared_ptr<DeviceModel>> _devices;
    std::vector<std::shared_ptr<BrenvoxRoleModel>> _roles;
    int _viewRoleIndex = -1;
    int _editRoleIndex = -1;
    TrendSeriesRowModel _rows;
};
