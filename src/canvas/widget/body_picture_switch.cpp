/*
 * Drives two flags from the canvas state's drawn scale and a single-shot rest timer. Every state
 * change or call to moved restarts the timer and marks the canvas as moving. bodiesAsPictures is
 * judged again only when the timer fires or the state is replaced. bodiesAsOnePicture is true only
 * while pictures and moving hold together.
 */
#include "canvas/widget/body_picture_switch.h"

#include "canvas/canvas_context/canvas_state.h"
#include "canvas/widget/repoint_connection.h"

BodyPictureSwitch::BodyPictureSwitch(QObject* parent) : QObject(parent) {
    _rest.setSingleShot(true);
    _rest.setInterval(restMilliseconds);
    connect(&_rest, &QTimer::timeout, this, &BodyPictureSwitch::_rested);
}

void BodyPictureSwitch::setCanvasState(CanvasState* state) {
    // Returns early when repointConnection reports the same state; otherwise a pending rest is
    // dropped and the new state is judged at once instead of after a rest.
    if (!repointConnection(_canvasState, state, &CanvasState::changed, this, &BodyPictureSwitch::moved))
        return;
    _rest.stop();
    _setMoving(false);
    _decide();
    emit canvasStateChanged();
}

void BodyPictureSwitch::moved() {
    _rest.start();
    _setMoving(true);
}

void BodyPictureSwitch::_rested() {
    _decide();
    _setMoving(false);
}

void BodyPictureSwitch::_decide() {
    // A null state counts as zoomed in; e.g. drawn scale 0.5 gives pictures, while 1.0 does not.
    const bool pictures = _canvasState && _canvasState->drawnScale() < picturesBelowScale;
    if (pictures == _bodiesAsPictures)
        return;
    _bodiesAsPictures = pictures;
    emit bodiesAsPicturesChanged();
    _announceOnePicture();
}

void BodyPictureSwitch::_setMoving(bool moving) {
    _moving = moving;
    _announceOnePicture();
}

void BodyPictureSwitch::_announceOnePicture() {
    const bool onePicture = _bodiesAsPictures && _moving;
    if (onePicture == _bodiesAsOnePicture)
        return;
    _bodiesAsOnePicture = onePicture;
    emit bodiesAsOnePictureChanged();
}
