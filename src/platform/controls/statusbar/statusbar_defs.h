// Status bar ("msctls_statusbar32") messages, styles and text flags, with their
// conventional values.
#pragma once

#include "platform/controls/commctrl.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// Styles.
constexpr DWORD SBARS_SIZEGRIP = 0x0100;
constexpr DWORD SBARS_TOOLTIPS = 0x0800;

// Messages (WM_USER + n).
constexpr UINT SB_SETTEXTA = 0x0401;        // wParam: part | SBT_* flags, lParam: const char*
constexpr UINT SB_GETTEXTA = 0x0402;        // wParam: part, lParam: buffer; answers MAKELONG(length, SBT_* flags)
constexpr UINT SB_GETTEXTLENGTHA = 0x0403;  // answers MAKELONG(length, SBT_* flags)
constexpr UINT SB_SETPARTS = 0x0404;        // wParam: count (<= 256), lParam: const int* right edges, -1 = to the end
constexpr UINT SB_GETPARTS = 0x0406;        // wParam: count of the buffer, lParam: int*; answers the number of parts
constexpr UINT SB_GETBORDERS = 0x0407;      // lParam: int[3] horizontal border, vertical border, spacing
constexpr UINT SB_SETMINHEIGHT = 0x0408;
constexpr UINT SB_SIMPLE = 0x0409;          // wParam: TRUE for one simple part
constexpr UINT SB_GETRECT = 0x040A;         // wParam: part, lParam: RECT*
constexpr UINT SB_ISSIMPLE = 0x040E;
constexpr UINT SB_SETTIPTEXTA = 0x0410;
constexpr UINT SB_GETTIPTEXTA = 0x0412;
constexpr UINT SB_SETBKCOLOR = CCM_SETBKCOLOR;
// Our own addition: wParam part, lParam the part's text colour (CLR_DEFAULT: button text).
constexpr UINT SB_SETPARTTEXTCOLOR = 0x0470;
constexpr UINT SB_SETTEXT = SB_SETTEXTA;
constexpr UINT SB_GETTEXT = SB_GETTEXTA;
constexpr UINT SB_GETTEXTLENGTH = SB_GETTEXTLENGTHA;

// Text drawing flags (the high byte of SB_SETTEXT's wParam).
constexpr UINT SBT_OWNERDRAW = 0x1000;      // lParam is data for WM_DRAWITEM
constexpr UINT SBT_NOBORDERS = 0x0100;
constexpr UINT SBT_POPOUT = 0x0200;         // raised instead of sunken
constexpr UINT SBT_RTLREADING = 0x0400;
constexpr UINT SBT_NOTABPARSING = 0x0800;

constexpr int kStatusBarMaxParts = 256;
constexpr UINT SBN_SIMPLEMODECHANGE = SBN_FIRST - 0;

}  // namespace qvp
QVP_EXPORT_END
