/*
 * Turns mouse and touch input into tap, long press and scale gestures through a phase machine. A
 * press enters Pressed and starts the long-press timer. Movement past the drag distance enters
 * Scaling, the timer firing while still Pressed enters LongPressed, and a release or ungrab
 * returns to Idle. Mouse and touch share _begin, _move and _finish, a mouse being one pointer. The
 * focal point is the pointers' centroid, and scale is their span now over the span at the last
 * rebase.
 */
#include "canvas/widget/canvas_gesture_area.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QtMath>

namespace {

QPointF centroid(const QList<QPointF>& points) {
    QPointF sum;
    for (const auto& point : points)
        sum += point;
    // An empty list gives the origin rather than dividing by zero.
    return points.isEmpty() ? sum : sum / double(points.size());
}

// The mean distance of the points from their centroid.
double span(const QList<QPointF>& points) {
    // A single pointer has no spread, so a pan's span stays 0 and its scale 1.
    if (points.size() < 2)
        return 0.0;
    const QPointF centre = centroid(points);
    double sum = 0.0;
    for (const auto& point : points)
        sum += QLineF(centre, point).length();
    return sum / double(points.size());
}

QList<QPointF> heldPoints(const QTouchEvent* event) {
    QList<QPointF> points;
    // Released points are left out, so after a lift the remaining fingers alone set the focal
    // point and span.
    for (const auto& point : event->points())
        if (point.state() != QEventPoint::Released)
            points.append(point.scenePosition());
    return points;
}

} // namespace

CanvasGestureArea::CanvasGestureArea(QQuickItem* parent)
    : QQuickItem(parent), _longPressInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval()) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
}

void CanvasGestureArea::setWheelEnabled(bool enabled) {
    if (_wheelEnabled != enabled) {
        _wheelEnabled = enabled;
        emit wheelEnabledChanged();
    }
}

void CanvasGestureArea::setLongPressInterval(int milliseconds) {
    if (_longPressInterval != milliseconds) {
        _longPressInterval = milliseconds;
        emit longPressIntervalChanged();
    }
}

void CanvasGestureArea::mousePressEvent(QMouseEvent* event) {
    // Accepting the press makes this item the mouse grabber, so moves and the release come here
    // and not to items beneath.
    event->accept();
    _begin({event->scenePosition()});
}

void CanvasGestureArea::mouseMoveEvent(QMouseEvent* event) {
    _move({event->scenePosition()});
}

void CanvasGestureArea::mouseReleaseEvent(QMouseEvent*) {
    _finish(true);
}

void CanvasGestureArea::mouseUngrabEvent() {
    _finish(false);
}

void CanvasGestureArea::touchEvent(QTouchEvent* event) {
    event->accept();
    switch (event->type()) {
    case QEvent::TouchBegin:
        _begin(heldPoints(event));
        break;
    case QEvent::TouchUpdate:
        // An update in which every finger is released is skipped, leaving the end to TouchEnd.
        if (const auto points = heldPoints(event); !points.isEmpty())
            _move(points);
        break;
    case QEvent::TouchEnd:
        _finish(true);
        break;
    default:
        // TouchCancel and any other touch event end the gesture without a tap.
        _finish(false);
    }
}

void CanvasGestureArea::touchUngrabEvent() {
    _finish(false);
}

void CanvasGestureArea::wheelEvent(QWheelEvent* event) {
    if (!_wheelEnabled) {
        event->ignore();
        return;
    }
    event->accept();
    emit scrolled(event->position(), event->angleDelta(), event->pixelDelta());
}

void CanvasGestureArea::timerEvent(QTimerEvent* event) {
    if (event->timerId() != _longPressTimer.timerId())
        return QQuickItem::timerEvent(event);
    _longPressTimer.stop();
    // A timer firing after the gesture has moved on is ignored. A long press later ends with no
    // tap, because _finish taps only from Pressed.
    if (_phase == Phase::Pressed) {
        _setPhase(Phase::LongPressed);
        emit longPressed();
    }
}

void CanvasGestureArea::_rebase(const QList<QPointF>& scenePoints) {
    _pointerCount = int(scenePoints.size());
    _startFocalPoint = centroid(scenePoints);
    _startSpan = span(scenePoints);
}

void CanvasGestureArea::_begin(const QList<QPointF>& scenePoints) {
    _rebase(scenePoints);
    _setPhase(Phase::Pressed);
    _longPressTimer.start(_longPressInterval, this);
}

void CanvasGestureArea::_move(const QList<QPointF>& scenePoints) {
    const QPointF focal = centroid(scenePoints);
    const double currentSpan = span(scenePoints);
    switch (_phase) {
    case Phase::Idle:
    case Phase::LongPressed:
        return;
    case Phase::Pressed: {
        // A finger landing before the threshold is passed restarts the measurement, so the landing
        // itself does not count as movement.
        if (int(scenePoints.size()) != _pointerCount)
            _rebase(scenePoints);
        const double threshold = QGuiApplication::styleHints()->startDragDistance();
        // Either a focal move or a span change of at least the drag distance starts scaling; e.g.
        // with distance 10, a pinch widening the span by 12 starts it while the centroid stays
        // put.
        if (QLineF(_startFocalPoint, focal).length() < threshold &&
            qAbs(currentSpan - _startSpan) < threshold)
            return;
        _longPressTimer.stop();
        _setPhase(Phase::Scaling);
        // From where the pointers went down, so the movement within the threshold is not lost.
        emit scaleStarted(_startFocalPoint, mapFromScene(_startFocalPoint), _pointerCount);
        break;
    }
    case Phase::Scaling:
        if (int(scenePoints.size()) != _pointerCount) {
            // A finger more or less: the gesture goes on as a new one from here.
            emit scaleEnded(_pointerCount);
            _rebase(scenePoints);
            emit scaleStarted(focal, mapFromScene(focal), _pointerCount);
            return;
        }
        break;
    }
    // e.g. a start span of 50 and a current span of 75 give scale 1.5; a one-pointer pan, with
    // start span 0, stays at 1.
    const double scale = _startSpan > 0.0 ? currentSpan / _startSpan : 1.0;
    emit scaleUpdated(focal, mapFromScene(focal), scale, _pointerCount);
}

void CanvasGestureArea::_finish(bool released) {
    // The phase is read before going Idle, because it decides between a tap, a scale end or
    // nothing.
    const Phase phase = _phase;
    _longPressTimer.stop();
    _setPhase(Phase::Idle);
    if (phase == Phase::Pressed && released)
        emit tapped();
    else if (phase == Phase::Scaling)
        emit scaleEnded(_pointerCount);
}

void CanvasGestureArea::_setPhase(Phase phase) {
    const bool wasScaling = isScaling();
    _phase = phase;
    // scalingChanged fires only on entering or leaving Scaling, not on steps between the other
    // phases.
    if (wasScaling != isScaling())
        emit scalingChanged();
}
