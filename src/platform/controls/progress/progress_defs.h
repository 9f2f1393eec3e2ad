// Progress bar ("msctls_progress32") messages and styles, with their conventional values.
#pragma once

#include "platform/controls/commctrl.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

constexpr DWORD PBS_SMOOTH = 0x0001;    // one continuous bar instead of blocks
constexpr DWORD PBS_VERTICAL = 0x0004;  // fills from the bottom

// Messages (WM_USER + n).
constexpr UINT PBM_SETRANGE = 0x0401;   // lParam: MAKELPARAM(min, max), 16-bit; answers the previous range likewise
constexpr UINT PBM_SETPOS = 0x0402;     // wParam: position (clamped); answers the previous position
constexpr UINT PBM_DELTAPOS = 0x0403;
constexpr UINT PBM_SETSTEP = 0x0404;
constexpr UINT PBM_STEPIT = 0x0405;     // advances by the step, wrapping past the maximum
constexpr UINT PBM_SETRANGE32 = 0x0406; // wParam: min, lParam: max
constexpr UINT PBM_GETRANGE = 0x0407;   // wParam: TRUE for the minimum, FALSE for the maximum; lParam: PBRANGE* or null
constexpr UINT PBM_GETPOS = 0x0408;
constexpr UINT PBM_SETBARCOLOR = 0x0409;  // lParam: COLORREF or CLR_DEFAULT
constexpr UINT PBM_SETBKCOLOR = CCM_SETBKCOLOR;

struct PBRANGE {
    int iLow;
    int iHigh;
};

}  // namespace qvp
QVP_EXPORT_END
