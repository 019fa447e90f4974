#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class CanvasState;

// Whether the canvas draws its component bodies as pictures of their own: while zoomed out (drawn scale
// below 1), where a picture at a body's own size shrinks sharply and a pan or zoom moves pictures instead
// of redrawing every body. Zoomed in, a picture would be enlarged and look soft, so bodies are drawn
// directly. The switch waits until the zoom has rested: flipping redraws every body at once, which must
// not fall inside a gesture that merely passes scale 1.
class BodyPictureSwitch : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("canvas/canvas_context/canvas_state.h")
    QML_ELEMENT
    Q_PROPERTY(CanvasState* canvasState READ canvasState WRITE setCanvasState NOTIFY canvasStateChanged)
    Q_PROPERTY(bool bodiesAsPictures READ bodiesAsPictures NOTIFY bodiesAsPicturesChanged)

public:
    static constexpr double picturesBelowScale = 1.0;
    static constexpr int restMilliseconds = 400;

    explicit BodyPictureSwitch(QObject* parent = nullptr);

    CanvasState* canvasState() const { return _canvasState; }
    // Decides at once for the new state's scale.
    void setCanvasState(CanvasState* state);
    bool bodiesAsPictures() const { return _bodiesAsPictures; }

signals:
    void canvasStateChanged();
    void bodiesAsPicturesChanged();

private:
    void _decide();

    QPointer<CanvasState> _canvasState;
    QTimer _rest;
    bool _bodiesAsPictures = false;
};
