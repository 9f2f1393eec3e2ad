// Track bar ("msctls_trackbar32") messages, styles and notification codes, with their
// conventional values.
#pragma once

#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// Styles.
constexpr DWORD TBS_AUTOTICKS = 0x0001;       // a tick at every TBM_SETTICFREQ step
constexpr DWORD TBS_VERT = 0x0002;
constexpr DWORD TBS_HORZ = 0x0000;
constexpr DWORD TBS_TOP = 0x0004;             // ticks above a horizontal bar (thumb points up)
constexpr DWORD TBS_BOTTOM = 0x0000;
constexpr DWORD TBS_LEFT = 0x0004;
constexpr DWORD TBS_RIGHT = 0x0000;
constexpr DWORD TBS_BOTH = 0x0008;
constexpr DWORD TBS_NOTICKS = 0x0010;
constexpr DWORD TBS_ENABLESELRANGE = 0x0020;  // a selection range drawn in the channel
constexpr DWORD TBS_FIXEDLENGTH = 0x0040;
constexpr DWORD TBS_NOTHUMB = 0x0080;
constexpr DWORD TBS_TOOLTIPS = 0x0100;

// Messages (WM_USER + n).
constexpr UINT TBM_GETPOS = 0x0400;
constexpr UINT TBM_GETRANGEMIN = 0x0401;
constexpr UINT TBM_GETRANGEMAX = 0x0402;
constexpr UINT TBM_GETTIC = 0x0403;           // wParam: index of a single tick; -1 when none
constexpr UINT TBM_SETTIC = 0x0404;           // lParam: position; FALSE outside the range
constexpr UINT TBM_SETPOS = 0x0405;           // wParam: redraw, lParam: position (clamped)
constexpr UINT TBM_SETRANGE = 0x0406;         // wParam: redraw, lParam: MAKELONG(min, max)
constexpr UINT TBM_SETRANGEMIN = 0x0407;      // wParam: redraw, lParam: min
constexpr UINT TBM_SETRANGEMAX = 0x0408;      // wParam: redraw, lParam: max
constexpr UINT TBM_CLEARTICS = 0x0409;        // wParam: redraw; removes the single ticks
constexpr UINT TBM_SETSEL = 0x040A;           // wParam: redraw, lParam: MAKELONG(start, end)
constexpr UINT TBM_SETSELSTART = 0x040B;
constexpr UINT TBM_SETSELEND = 0x040C;
constexpr UINT TBM_GETPTICS = 0x040E;
constexpr UINT TBM_GETTICPOS = 0x040F;        // wParam: index; answers the tick's client coordinate
constexpr UINT TBM_GETNUMTICS = 0x0410;       // the ends, the single ticks and the automatic ones
constexpr UINT TBM_GETSELSTART = 0x0411;
constexpr UINT TBM_GETSELEND = 0x0412;
constexpr UINT TBM_CLEARSEL = 0x0413;
constexpr UINT TBM_SETTICFREQ = 0x0414;       // wParam: frequency (TBS_AUTOTICKS)
constexpr UINT TBM_SETPAGESIZE = 0x0415;      // lParam: size; answers the previous one
constexpr UINT TBM_GETPAGESIZE = 0x0416;
constexpr UINT TBM_SETLINESIZE = 0x0417;
constexpr UINT TBM_GETLINESIZE = 0x0418;
constexpr UINT TBM_GETTHUMBRECT = 0x0419;     // lParam: RECT*
constexpr UINT TBM_GETCHANNELRECT = 0x041A;   // lParam: RECT*
constexpr UINT TBM_SETTHUMBLENGTH = 0x041B;
constexpr UINT TBM_GETTHUMBLENGTH = 0x041C;
constexpr UINT TBM_SETBUDDY = 0x0420;
constexpr UINT TBM_GETBUDDY = 0x0421;

// Scroll codes of WM_HSCROLL/WM_VSCROLL from a track bar (the low word of wParam).
constexpr WORD TB_LINEUP = 0;
constexpr WORD TB_LINEDOWN = 1;
constexpr WORD TB_PAGEUP = 2;
constexpr WORD TB_PAGEDOWN = 3;
constexpr WORD TB_THUMBPOSITION = 4;
constexpr WORD TB_THUMBTRACK = 5;
constexpr WORD TB_TOP = 6;
constexpr WORD TB_BOTTOM = 7;
constexpr WORD TB_ENDTRACK = 8;

}  // namespace qvp
QVP_EXPORT_END
