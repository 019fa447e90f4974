#pragma once

#include <QBasicTimer>
#include <QList>
#include <QPointF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The gestures of the canvas and of one component: tap, long press, and a scale gesture that is a pan with
// one pointer (mouse or finger) and a pinch with two fingers. A press it takes is its alone, so the canvas
// beneath a component sees nothing of a gesture that starts on the component. Global points are the
// window's, local ones the item's.
class CanvasGestureArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The canvas zooms on the wheel; a component lets the wheel through to it.
    Q_PROPERTY(bool wheelEnabled READ wheelEnabled WRITE setWheelEnabled NOTIFY wheelEnabledChanged)
    Q_PROPERTY(int longPressInterval READ longPressInterval WRITE setLongPressInterval NOTIFY
                   longPressIntervalChanged)
    Q_PROPERTY(bool scaling READ isScaling NOTIFY scalingChanged)

public:
    explicit CanvasGestureArea(QQuickItem* parent = nullptr);

    bool wheelEnabled() const { return _wheelEnabled; }
    void setWheelEnabled(bool enabled);
    int longPressInterval() const { return _longPressInterval; }
    void setLongPressInterval(int milliseconds);
    bool isScaling() const { return _phase == Phase::Scaling; }

signals:
    void tapped();
    void longPressed();
    void scaleStarted(QPointF focalPoint, QPointF localFocalPoint, int pointerCount);
    void scaleUpdated(QPointF focalPoint, QPointF localFocalPoint, double scale, int pointerCount);
    void scaleEnded(int pointerCount);
    void scrolled(QPointF localPosition, QPoint angleDelta, QPoint pixelDelta);
    void wheelEnabledChanged();
    void longPressIntervalChanged();
    void scalingChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent* event) override;
    void touchUngrabEvent() override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    enum class Phase { Idle, Pressed, LongPressed, Scaling };

    void _begin(const QList<QPointF>& scenePoints);
    void _move(const QList<QPointF>& scenePoints);
    void _finish(bool released);
    void _setPhase(Phase phase);
    // Focal point and span of the pointers now taken as the start.
    void _rebase(const QList<QPointF>& scenePoints);

    bool _wheelEnabled = true;
    int _longPressInterval;
    Phase _phase = Phase::Idle;
    QBasicTimer _longPressTimer;
    int _pointerCount = 0;
    QPointF _startFocalPoint;
    double _startSpan = 0.0;
};
