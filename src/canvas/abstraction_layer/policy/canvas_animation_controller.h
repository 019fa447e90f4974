#pragma once

// The per-frame hook of the canvas view that draws the pan-and-zoom transform. The canvas view makes it
// and hands it to the control policy for as long as the view lives.
class CanvasAnimationController {
public:
    virtual ~CanvasAnimationController() = default;

    // Draw the transform on every frame until reset().
    virtual void repeat() = 0;
    // Stop repeating; the next frame draws the transform as it is then.
    virtual void reset() = 0;
    // No frame is drawn for the policy any more.
    virtual void dispose() = 0;
};
