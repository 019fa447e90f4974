#pragma once

#include "canvas/abstraction_layer/rw/canvas_model_writer.h"
#include "canvas/abstraction_layer/rw/canvas_state_writer.h"

// The one way policies change the canvas.
class CanvasWriter {
public:
    CanvasWriter(CanvasModel& model, CanvasState& state) : modelWriter(model, state), stateWriter(state) {}

    CanvasModelWriter modelWriter;
    CanvasStateWriter stateWriter;
};
