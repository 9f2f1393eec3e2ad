// Scroll bar control messages and styles, with their conventional values. The SB_ scroll
// codes, SCROLLINFO and SIF_* are core's (platform/core/styles.h, platform/core/scroll_bar.h).
#pragma once

#include "platform/core/scroll_bar.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// Styles of the "ScrollBar" control.
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;
constexpr DWORD SBS_TOPALIGN = 0x0002;
constexpr DWORD SBS_LEFTALIGN = 0x0002;
constexpr DWORD SBS_BOTTOMALIGN = 0x0004;
constexpr DWORD SBS_RIGHTALIGN = 0x0004;
constexpr DWORD SBS_SIZEBOX = 0x0008;
constexpr DWORD SBS_SIZEGRIP = 0x0010;

// Messages of the control.
constexpr UINT SBM_SETPOS = 0x00E0;            // wParam: position, lParam: redraw; answers the previous position
constexpr UINT SBM_GETPOS = 0x00E1;
constexpr UINT SBM_SETRANGE = 0x00E2;          // wParam: min, lParam: max
constexpr UINT SBM_GETRANGE = 0x00E3;          // wParam: int* min, lParam: int* max
constexpr UINT SBM_ENABLE_ARROWS = 0x00E4;     // wParam: ESB_*
constexpr UINT SBM_SETRANGEREDRAW = 0x00E6;
constexpr UINT SBM_SETSCROLLINFO = 0x00E9;     // wParam: redraw, lParam: SCROLLINFO*; answers the position
constexpr UINT SBM_GETSCROLLINFO = 0x00EA;     // lParam: SCROLLINFO*

// EnableScrollBar / SBM_ENABLE_ARROWS
constexpr UINT ESB_ENABLE_BOTH = 0x0000;
constexpr UINT ESB_DISABLE_LTUP = 0x0001;
constexpr UINT ESB_DISABLE_RTDN = 0x0002;
constexpr UINT ESB_DISABLE_BOTH = 0x0003;

// The parts of a bar, for hit testing and pressed state (our own, not a message value).
enum class ScrollPart { kNone, kLineUp, kPageUp, kThumb, kPageDown, kLineDown };

}  // namespace qvp
QVP_EXPORT_END
