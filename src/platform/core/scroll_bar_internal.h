// The window scroll bars' painting and mouse handling (internal).
#pragma once

#include "platform/core/window_internal.h"

namespace qvp::detail {

// A left press on the bar (screen point): sends the WM_xSCROLL codes, tracking the thumb
// with a small modal loop until the button is released.
void PressScrollBar(WindowRecord* r, int bar, POINT screen);
// Draws the bars into a window DC (window coordinates).
void PaintScrollBars(WindowRecord* r, HDC windowDC);

}  // namespace qvp::detail
