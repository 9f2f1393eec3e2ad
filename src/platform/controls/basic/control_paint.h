// Small painting helpers shared by the basic controls (internal to the controls).
#pragma once

#include "platform/core/window.h"
#include "platform/gdi/gdi_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::detail {

// The brush the parent wants behind a control (WM_CTLCOLOR* to the parent, which also
// sets the text and background colours in `dc`); the face colour brush when the parent
// answers nothing.
HBRUSH ControlBrush(HWND control, HDC dc, UINT ctlColorMessage);

// Text drawn the classic way: in `color`, or embossed grey (highlight offset by one pixel
// under the grey text) when `disabled`. Transparent background.
void DrawControlText(HDC dc, const char* text, RECT rect, UINT format, bool disabled, COLORREF color);

// The font a control draws with: its WM_SETFONT font, else the system's GUI font.
HFONT ControlFont(HFONT set);

}  // namespace qvp::detail

namespace qvp::detail {

// Any drawing-object handle as the generic HGDIOBJ that SelectObject and DeleteObject take.
template <class Handle>
HGDIOBJ AsGdiObject(Handle h)
{
    return reinterpret_cast<HGDIOBJ>(h);
}

}  // namespace qvp::detail
QVP_EXPORT_END
