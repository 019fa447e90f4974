/*
 * Turns a wheel event into a scroll signal, or into none when the event carries no movement at
 * all.
 */
#include "canvas/widget/wheel_scroll_signal.h"

std::optional<PointerScrollSignal> scrollSignalFromWheel(QPointF localPosition, QPoint angleDelta,
                                                         QPoint pixelDelta) {
    const QPoint delta = angleDelta.isNull() ? pixelDelta : angleDelta;
    if (delta.isNull())
        return std::nullopt;
    // Example: angle delta (0, 120) gives a scroll delta of (0, -120).
    return PointerScrollSignal{localPosition, -QPointF(delta)};
}
