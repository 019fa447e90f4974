#pragma once

#include "canvas/abstraction_layer/rw/canvas_model_reader.h"
#include "canvas/abstraction_layer/rw/canvas_state_reader.h"

// The one way policies read the canvas.
class CanvasReader {
public:
    CanvasReader(CanvasModel& model, CanvasState& state) : modelReader(model), stateReader(state) {}

    CanvasModelReader modelReader;
    CanvasStateReader stateReader;
};
