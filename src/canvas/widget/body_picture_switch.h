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
// While zoomed out and moving (from a change of the canvas state, or of the transform a pan or pinch draws
// it under, until the rest), the bodies' pictures are drawn together as one picture of the whole layer, so
// that each frame of a pan or zoom draws one picture instead of one per body; at rest they are drawn one
// by one again, as sharp as before.
class BodyPictureSwitch : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("canvas/canvas_context/canvas_state.h")
    QML_ELEMENT
    Q_PROPERTY(CanvasState* canvasState READ canvasState WRITE setCanvasState NOTIFY canvasStateChanged)
    Q_PROPERTY(bool bodiesAsPictures READ bodiesAsPictures NOTIFY bodiesAsPicturesChanged)
    Q_PROPERTY(bool bodiesAsOnePicture READ bodiesAsOnePicture NOTIFY bodiesAsOnePictureChanged)

public:
    static constexpr double picturesBelowScale = 1.0;
    static constexpr int restMilliseconds = 400;

    explicit BodyPictureSwitch(QObject* parent = nullptr);

    CanvasState* canvasState() const { return _canvasState; }
    // Decides at once for the new state's scale.
    void setCanvasState(CanvasState* state);
    bool bodiesAsPictures() const { return _bodiesAsPictures; }
    bool bodiesAsOnePicture() const { return _bodiesAsOnePicture; }
    // The canvas moved without a change of its state (a pan or pinch under the layer stack's transform).
    Q_INVOKABLE void moved();

signals:
    void canvasStateChanged();
    void bodiesAsPicturesChanged();
    void bodiesAsOnePictureChanged();

private:
    void _rested();
    void _decide();
    void _setMoving(bool moving);
    void _announceOnePicture();

    QPointer<CanvasState> _canvasState;
    QTimer _rest;
    bool _bodiesAsPictures = false;
    bool _moving = false;
    // Pictures and moving, as last announced.
    bool _bodiesAsOnePicture = false;
};
