// Up-down control ("msctls_updown32") messages, styles and notification, with their
// conventional values.
#pragma once

#include "platform/controls/commctrl.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// Styles.
constexpr DWORD UDS_WRAP = 0x0001;         // stepping past an end goes to the other end
constexpr DWORD UDS_SETBUDDYINT = 0x0002;  // the buddy window's text is the position
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;   // sits at the buddy's right edge
constexpr DWORD UDS_ALIGNLEFT = 0x0008;
constexpr DWORD UDS_AUTOBUDDY = 0x0010;    // the previous window in z-order is the buddy
constexpr DWORD UDS_ARROWKEYS = 0x0020;    // Up and Down keys in the buddy step the position
constexpr DWORD UDS_HORZ = 0x0040;         // arrows left and right
constexpr DWORD UDS_NOTHOUSANDS = 0x0080;  // no thousands separators in the buddy's text
constexpr DWORD UDS_HOTTRACK = 0x0100;

// Messages (WM_USER + n).
constexpr UINT UDM_SETRANGE = 0x0465;      // lParam: MAKELONG(max, min), 16-bit
constexpr UINT UDM_GETRANGE = 0x0466;      // answers MAKELONG(max, min)
constexpr UINT UDM_SETPOS = 0x0467;        // lParam: LOWORD position
constexpr UINT UDM_GETPOS = 0x0468;        // answers MAKELONG(position, error flag)
constexpr UINT UDM_SETBUDDY = 0x0469;      // wParam: HWND; answers the previous buddy
constexpr UINT UDM_GETBUDDY = 0x046A;
constexpr UINT UDM_SETACCEL = 0x046B;      // wParam: count, lParam: const UDACCEL*
constexpr UINT UDM_GETACCEL = 0x046C;
constexpr UINT UDM_SETBASE = 0x046D;       // wParam: 10 or 16
constexpr UINT UDM_GETBASE = 0x046E;
constexpr UINT UDM_SETRANGE32 = 0x046F;    // wParam: min, lParam: max
constexpr UINT UDM_GETRANGE32 = 0x0470;    // wParam: int* min, lParam: int* max
constexpr UINT UDM_SETPOS32 = 0x0471;      // lParam: position; answers the previous one
constexpr UINT UDM_GETPOS32 = 0x0472;      // lParam: BOOL* error (or null)

constexpr int UD_MAXVAL = 0x7FFF;
constexpr int UD_MINVAL = -UD_MAXVAL;

// One acceleration step: after nSec seconds of holding, steps are nInc.
struct UDACCEL {
    UINT nSec;
    UINT nInc;
};

// UDN_DELTAPOS: sent before the position changes; a nonzero answer refuses the step.
constexpr UINT UDN_DELTAPOS = UDN_FIRST - 1;
struct NMUPDOWN {
    NMHDR hdr;
    int iPos;    // the position before the step
    int iDelta;  // the proposed change; the parent may rewrite it
};

}  // namespace qvp
QVP_EXPORT_END
