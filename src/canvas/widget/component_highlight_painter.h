#pragma once

#include <QColor>
#include <QList>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <utility>

// A dashed rectangle the size of the item: four separate edges, stroked, not filled. Each edge reaches one
// pixel past the corners; it is dashed when that length is over 20, otherwise one solid line.
class ComponentHighlightPainter : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY appearanceChanged)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY appearanceChanged)
    Q_PROPERTY(double dashLength READ dashLength WRITE setDashLength NOTIFY appearanceChanged)
    Q_PROPERTY(double gapLength READ gapLength WRITE setGapLength NOTIFY appearanceChanged)

public:
    using Dash = std::pair<double, double>; // from, to

    explicit ComponentHighlightPainter(QQuickItem* parent = nullptr);

    // The dashes of an edge of the given length, spanning -1 to length + 1.
    static QList<Dash> edgeDashes(double length, double dashLength, double gapLength);

    QColor color() const { return _color; }
    void setColor(const QColor& color);
    double strokeWidth() const { return _strokeWidth; }
    void setStrokeWidth(double width);
    double dashLength() const { return _dashLength; }
    void setDashLength(double length);
    double gapLength() const { return _gapLength; }
    void setGapLength(double length);

signals:
    void appearanceChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void _changed();

    QColor _color = Qt::red;
    double _strokeWidth = 2.0;
    double _dashLength = 10.0;
    double _gapLength = 5.0;
};
