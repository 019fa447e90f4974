#pragma once

#include "canvas/canvas_context/canvas_model.h"
#include "canvas/canvas_context/canvas_state.h"

// The base of the model writer's parts: the model they change and the state whose scale turns screen
// offsets into canvas offsets.
class ModelWriter {
public:
    ModelWriter(CanvasModel& model, CanvasState& state) : _model(model), _state(state) {}
    virtual ~ModelWriter() = default;

protected:
    CanvasModel& _model;
    CanvasState& _state;
};
