#include "canvas/widget/body_picture_switch.h"

#include "canvas/canvas_context/canvas_state.h"
#include "canvas/widget/repoint_connection.h"

BodyPictureSwitch::BodyPictureSwitch(QObject* parent) : QObject(parent) {
    _rest.setSingleShot(true);
    _rest.setInterval(restMilliseconds);
    connect(&_rest, &QTimer::timeout, this, &BodyPictureSwitch::_decide);
}

void BodyPictureSwitch::setCanvasState(CanvasState* state) {
    if (!repointConnection(_canvasState, state, &CanvasState::changed, &_rest,
                           static_cast<void (QTimer::*)()>(&QTimer::start)))
        return;
    _rest.stop();
    _decide();
    emit canvasStateChanged();
}

void BodyPictureSwitch::_decide() {
    const bool pictures = _canvasState && _canvasState->drawnScale() < picturesBelowScale;
    if (pictures == _bodiesAsPictures)
        return;
    _bodiesAsPictures = pictures;
    emit bodiesAsPicturesChanged();
}
