#pragma once

#include "canvas/canvas_context/canvas_model.h"

// What the policies read of the canvas model.
class CanvasModelReader {
public:
    explicit CanvasModelReader(CanvasModel& model) : _model(model) {}

    // None for an id that is not present.
    std::shared_ptr<ComponentData> getComponent(const QString& id) const { return _model.getComponent(id); }
    const std::vector<std::shared_ptr<ComponentData>>& components() const { return _model.components(); }

private:
    CanvasModel& _model;
};
