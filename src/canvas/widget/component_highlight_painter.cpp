/*
 * Draws a rectangle outline as scene-graph rectangle nodes. edgeDashes splits an edge's span into
 * dash intervals, and updatePaintNode turns each interval into a thin rectangle on both opposite
 * edges. Any appearance setter or size change asks for a repaint, and every repaint builds the
 * nodes anew.
 */
#include "canvas/widget/component_highlight_painter.h"

#include <QQuickWindow>
#include <QSGRectangleNode>

namespace {

// Below this extended length an edge is one solid line.
constexpr double solidUpTo = 20.0;

} // namespace

ComponentHighlightPainter::ComponentHighlightPainter(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

QList<ComponentHighlightPainter::Dash> ComponentHighlightPainter::edgeDashes(double length, double dashLength,
                                                                             double gapLength) {
    // Each edge runs from -1 to length + 1, so its ends cross the perpendicular edges at the
    // corners; e.g. width 30 gives extended 32 and is dashed, while width 18 gives 20 and is
    // solid.
    const double extended = length + 2.0;
    const double end = length + 1.0;
    if (extended <= solidUpTo || dashLength <= 0.0)
        return {{-1.0, end}};
    QList<Dash> dashes;
    // Dashes start every dash + gap from -1, and the last is cut at the end; e.g. length 30, dash
    // 10, gap 5 give (-1, 9), (14, 24), (29, 31).
    for (double start = -1.0; start + 1.0 < extended; start += dashLength + gapLength)
        dashes.append({start, std::min(start + dashLength, end)});
    return dashes;
}

void ComponentHighlightPainter::setColor(const QColor& color) {
    if (_color != color) {
        _color = color;
        _changed();
    }
}

void ComponentHighlightPainter::setStrokeWidth(double width) {
    if (_strokeWidth != width) {
        _strokeWidth = width;
        _changed();
    }
}

void ComponentHighlightPainter::setDashLength(double length) {
    if (_dashLength != length) {
        _dashLength = length;
        _changed();
    }
}

void ComponentHighlightPainter::setGapLength(double length) {
    if (_gapLength != length) {
        _gapLength = length;
        _changed();
    }
}

void ComponentHighlightPainter::_changed() {
    emit appearanceChanged();
    update();
}

void ComponentHighlightPainter::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only a size change repaints, as a move leaves the edges as they are.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode* ComponentHighlightPainter::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) {
    // A dash is a stroke with flat ends, so a thin rectangle centred on the edge; rebuilt whole, as the
    // number of dashes follows the size.
    delete oldNode;
    auto* root = new QSGNode;
    const double w = width();
    const double h = height();
    // Each stroke is centred on the edge line, so half its width lies outside the item.
    const double half = _strokeWidth / 2.0;
    const auto addRectangle = [&](const QRectF& rectangle) {
        QSGRectangleNode* node = window()->createRectangleNode();
        node->setRect(rectangle);
        node->setColor(_color);
        root->appendChildNode(node);
    };
    for (const auto& [from, to] : edgeDashes(w, _dashLength, _gapLength)) {
        // Each horizontal dash is drawn twice: at the top edge (y 0) and at the bottom edge (y h);
        // the vertical loop below does the same for left and right.
        addRectangle(QRectF(from, -half, to - from, _strokeWidth));
        addRectangle(QRectF(from, h - half, to - from, _strokeWidth));
    }
    for (const auto& [from, to] : edgeDashes(h, _dashLength, _gapLength)) {
        addRectangle(QRectF(-half, from, _strokeWidth, to - from));
        addRectangle(QRectF(w - half, from, _strokeWidth, to - from));
    }
    return root;
}
