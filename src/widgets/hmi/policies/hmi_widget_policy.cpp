/*
 * Handles gestures on an HMI widget. A tap clears link joints and highlights, then highlights the
 * tapped component, unless a save is in progress. A scale gesture first records its focal point,
 * and each update then either moves the widget or pans the canvas, depending on isEditing. A move
 * adds the pointer travel, in scene units, to dragDx/dragDy and applies it only in whole grid
 * steps, keeping the remainder for later updates.
 */
#include "widgets/hmi/policies/hmi_widget_policy.h"

#include "canvas/abstraction_layer/rw/canvas_reader.h"
#include "canvas/abstraction_layer/rw/canvas_writer.h"
#include "data/models/hmi_widget_model.h"
#include "widgets/hmi/policies/hmi_grid.h"

void HmiWidgetPolicy::onComponentTap(const QString& componentId) {
    if (isSaving)
        return;
    canvasWriter().modelWriter.hideAllLinkJoints();
    hideAllHighlights();
    highlightComponent(componentId);
}

void HmiWidgetPolicy::onComponentScaleStart(const QString&, const ScaleStartDetails& details) {
    if (isEditing) {
        lastFocalPoint = details.focalPoint;
        dragDx = 0.0;
        dragDy = 0.0;
    } else {
        panLastPoint = details.focalPoint;
    }
}

void HmiWidgetPolicy::onComponentScaleUpdate(const QString& componentId, const ScaleUpdateDetails& details) {
    // A pinch on a widget moves it like a drag: widgets are never resized.
    if (isEditing)
        _move(componentId, details.focalPoint);
    else
        _pan(details.focalPoint);
}

void HmiWidgetPolicy::_move(const QString& componentId, QPointF focalPoint) {
    const double scale = canvasReader().stateReader.scale();
    const QPointF moved = focalPoint - lastFocalPoint;
    // Dividing by the canvas scale turns screen travel into scene units; at scale 2, for example,
    // a 14-px pointer move adds 7.
    dragDx += moved.x() / scale;
    dragDy += moved.y() / scale;
    const double stepX = HmiGrid::nearest(dragDx, moveGrid);
    const double stepY = HmiGrid::nearest(dragDy, moveGrid);
    // While neither axis reaches a grid step through HmiGrid::nearest, nothing moves;
    // lastFocalPoint still advances because the travel is already held in dragDx/dragDy.
    if (stepX == 0.0 && stepY == 0.0) {
        lastFocalPoint = focalPoint;
        return;
    }
    const auto component = canvasReader().modelReader.getComponent(componentId);
    if (!component)
        return;
    canvasWriter().modelWriter.moveComponent(componentId, QPointF(stepX, stepY) * scale);
    // Onto the grid exactly: a position from the service may lie off it, and the screen offset above was
    // divided by the scale again.
    const QPointF onGrid = HmiGrid::snap(component->position(), moveGrid);
    if (component->position() != onGrid)
        component->move(onGrid - component->position());
    if (const auto& model = component->dynamicData()) {
        model->xPos = onGrid.x();
        model->yPos = onGrid.y();
    }
    // Only the applied steps are subtracted, so leftover sub-step travel carries into the next
    // update.
    dragDx -= stepX;
    dragDy -= stepY;
    lastFocalPoint = focalPoint;
}

void HmiWidgetPolicy::_pan(QPointF focalPoint) {
    auto& writer = canvasWriter().stateWriter;
    writer.updatePosition(focalPoint - panLastPoint);
    writer.updateCanvas();
    panLastPoint = focalPoint;
}
