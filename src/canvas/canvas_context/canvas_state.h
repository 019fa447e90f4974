#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// Pan offset and zoom of the canvas, with its background colour. The setters do not notify, so that a
// gesture can change several values and redraw once; notifyListeners() announces them. The views draw
// what was announced last (the drawn* properties), never a value set since.
class CanvasState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a DiagramEditorContext")
    Q_PROPERTY(QPointF drawnPosition READ drawnPosition NOTIFY changed)
    Q_PROPERTY(double drawnScale READ drawnScale NOTIFY changed)
    Q_PROPERTY(QColor drawnCanvasColor READ drawnCanvasColor NOTIFY changed)

public:
    static constexpr double defaultMouseScaleSpeed = 0.8;
    static constexpr double defaultMinScale = 0.1;
    static constexpr double defaultMaxScale = 8.0;

    explicit CanvasState(QObject* parent = nullptr);

    QPointF position() const { return _position; }
    void setPosition(QPointF position) { _position = position; }
    double scale() const { return _scale; }
    void setScale(double scale) { _scale = scale; }
    QColor canvasColor() const { return _canvasColor; }
    void setCanvasColor(const QColor& color) { _canvasColor = color; }
    double mouseScaleSpeed() const { return _mouseScaleSpeed; }
    double minScale() const { return _minScale; }
    double maxScale() const { return _maxScale; }
    bool initialized() const { return _initialized; }
    void setInitialized(bool initialized) { _initialized = initialized; }

    // The canvas item, set by the canvas view (a drop maps its point into it).
    QObject* canvasGlobalKey() const { return _canvasGlobalKey; }
    void setCanvasGlobalKey(QObject* canvasItem) { _canvasGlobalKey = canvasItem; }

    // The screen point of a canvas point, and back.
    Q_INVOKABLE QPointF toCanvasCoordinates(QPointF canvasPoint) const;
    Q_INVOKABLE QPointF fromCanvasCoordinates(QPointF screenPoint) const;

    void updatePosition(QPointF offset) { _position += offset; }
    void updateScale(double factor) { _scale *= factor; }
    // Position (0, 0) and scale 1; notifies.
    void resetCanvasView();
    void notifyListeners();

    QPointF drawnPosition() const { return _drawnPosition; }
    double drawnScale() const { return _drawnScale; }
    QColor drawnCanvasColor() const { return _drawnCanvasColor; }

signals:
    void changed();

private:
    QPointF _position;
    double _scale = 1.0;
    double _mouseScaleSpeed = defaultMouseScaleSpeed;
    double _minScale = defaultMinScale;
    double _maxScale = defaultMaxScale;
    QColor _canvasColor = Qt::white;
    QPointer<QObject> _canvasGlobalKey;
    bool _initialized = false;

    QPointF _drawnPosition;
    double _drawnScale = 1.0;
    QColor _drawnCanvasColor = Qt::white;
};
