#pragma once

#include "canvas/abstraction_layer/rw/model_writer.h"

// Writes to single components. An absent id changes nothing.
class ComponentWriter : public virtual ModelWriter {
public:
    using ModelWriter::ModelWriter;

    // By an offset in screen pixels, so by offset / scale on the canvas; then redraws its links.
    void moveComponent(const QString& id, QPointF screenOffset);
    // Makes the component notify, so that its views rebuild.
    void updateComponent(const QString& id);
    void removeComponentParent(const QString& id);

protected:
    void _removeParentFromChildren(const QString& id);
};
