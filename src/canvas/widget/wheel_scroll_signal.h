#pragma once

#include "canvas/abstraction_layer/policy/gesture_details.h"

#include <QPoint>
#include <QPointF>
#include <optional>

// The scroll a wheel event stands for. Qt's deltas are positive when the wheel turns away from the user,
// which scrolls up, so the scroll delta is their negation. The angle delta counts; the pixel delta only
// when there is no angle delta. An event with neither (a touchpad's begin and end notices) is no scroll.
std::optional<PointerScrollSignal> scrollSignalFromWheel(QPointF localPosition, QPoint angleDelta,
                                                         QPoint pixelDelta);
