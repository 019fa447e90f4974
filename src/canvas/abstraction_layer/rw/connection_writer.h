#pragma once

#include "canvas/abstraction_layer/rw/model_writer.h"

// Writes to connections: none are made in this client, so it adds nothing to the model writer.
class ConnectionWriter : public virtual ModelWriter {
public:
    using ModelWriter::ModelWriter;
};
