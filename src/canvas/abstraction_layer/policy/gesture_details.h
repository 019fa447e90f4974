#pragma once

#include <QPointF>

// What the canvas views tell the policies of a gesture. Global points are in the window's coordinates,
// local ones in those of the view that saw the gesture.
struct ScaleStartDetails {
    QPointF focalPoint;
    QPointF localFocalPoint;
    int pointerCount = 1;
};

struct ScaleUpdateDetails {
    QPointF focalPoint;
    QPointF localFocalPoint;
    // The span of the pointers against their span at the start; 1 for one pointer.
    double scale = 1.0;
    int pointerCount = 1;
};

struct ScaleEndDetails {
    int pointerCount = 0;
};

// A scroll (mouse wheel or touchpad), at a point of the canvas view. A positive vertical delta scrolls
// down, towards the user.
struct PointerScrollSignal {
    QPointF localPosition;
    QPointF scrollDelta;
};
