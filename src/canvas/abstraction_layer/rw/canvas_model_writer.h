#pragma once

#include "canvas/abstraction_layer/rw/component_writer.h"
#include "canvas/abstraction_layer/rw/connection_writer.h"
#include "canvas/abstraction_layer/rw/link_writer.h"

// The policies' writes to the canvas model.
class CanvasModelWriter : public ComponentWriter, public LinkWriter, public ConnectionWriter {
public:
    CanvasModelWriter(CanvasModel& model, CanvasState& state)
        : ModelWriter(model, state), ComponentWriter(model, state), LinkWriter(model, state),
          ConnectionWriter(model, state) {}

    // Detached from its parent and its children first.
    void removeComponent(const QString& id) {
        removeComponentParent(id);
        _removeParentFromChildren(id);
        _model.removeComponent(id);
    }
    void removeAllComponents() { _model.removeAllComponents(); }
};
