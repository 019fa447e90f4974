#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QtGlobal>
#include <QtQml/qqmlregistration.h>
#include <vector>

// One tag position of the widget configuration dialog: the working values of one tile.
struct WidgetConfigTagPosition {
    // The kind's default tag name, the tile's title.
    QString defaultName;
    bool enabled = true;
    // The slot number the tag will name; -1 for none.
    qint64 channelId = -1;
    // The entry picked in the device's channel list, so that of two channels of one name the one picked
    // is bound; -1 for none.
    int channelIndex = -1;
    // What the channel drop-down shows.
    QString tagName;
    double rangeMin = 0;
    double rangeMax = 100;
    QString units;
};

// The dialog's tag tiles, one row per position. The range setters keep minimum <= maximum within
// +-rangeLimit, so a range can be widened as well as narrowed.
class WidgetConfigTagListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the widget configuration dialog")
    Q_PROPERTY(double rangeLimit READ rangeLimit CONSTANT)

public:
    static constexpr double limit = 1e9;

    enum Role {
        DefaultNameRole = Qt::UserRole + 1,
        EnabledRole,
        ChannelIndexRole,
        TagNameRole,
        RangeMinRole,
        RangeMaxRole,
        UnitsRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    double rangeLimit() const { return limit; }

    const std::vector<WidgetConfigTagPosition>& positions() const { return _positions; }
    // Replaces every position; the rows stay (and keep their tiles) when their number is the same.
    void setPositions(std::vector<WidgetConfigTagPosition> positions);
    // Replaces one position; nothing for a row out of range.
    void setPosition(int row, WidgetConfigTagPosition position);

    // The operator's changes: each stored at once, clamped into its bounds.
    Q_INVOKABLE void setRangeMin(int row, double value);
    Q_INVOKABLE void setRangeMax(int row, double value);
    Q_INVOKABLE void setUnits(int row, const QString& units);

private:
    bool _isRow(int row) const { return row >= 0 && row < int(_positions.size()); }

    std::vector<WidgetConfigTagPosition> _positions;
};
