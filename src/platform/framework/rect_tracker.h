// RubberBandTracker: lets the user drag out a rectangle with the mouse. TrackRubberBand
// captures the mouse and runs its own loop until the button is released (the rectangle is
// kept, normalised) or the drag is cancelled (Esc, the right button, the capture taken
// away, or no input can ever come). The band is drawn with XOR dots, so drawing it twice
// restores the window.
#pragma once

#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::fw {

class RubberBandTracker {
public:
    virtual ~RubberBandTracker() = default;

    // `start` is in `window`'s client coordinates. With `allowInvert` false the rectangle is
    // normalised while it is dragged. True when the drag ended with a non-empty rectangle.
    bool TrackRubberBand(HWND window, POINT start, bool allowInvert = true);

    RECT rect{0, 0, 0, 0};  // client coordinates of the tracked window

protected:
    virtual void DrawTrackerRect(HDC dc, const RECT& r);
    virtual void OnChangedRect(const RECT& r) {}
};

}  // namespace qvp::fw
QVP_EXPORT_END
