#pragma once

#include "canvas/abstraction_layer/rw/model_writer.h"

// Writes to links (none exist in this client).
class LinkWriter : public virtual ModelWriter {
public:
    using ModelWriter::ModelWriter;

    void hideAllLinkJoints() {
        for (const auto& link : _model.links()) {
            link->hideJoints();
            link->notifyListeners();
        }
    }
};
