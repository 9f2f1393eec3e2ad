// The window scroll bars' painting and mouse handling (internal).
#pragma once

#include "platform/core/window_internal.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::detail {

// A left press on the bar (screen point): sends the WM_xSCROLL codes from a small modal
// loop until the button is released, repeating an arrow's or a page's code, or tracking
// the thumb.
void PressScrollBar(WindowRecord* r, int bar, POINT screen);
// Draws the bars into a window DC (window coordinates).
void PaintScrollBars(WindowRecord* r, HDC windowDC);

}  // namespace qvp::detail
QVP_EXPORT_END
