// Tool tip control ("tooltips_class32") messages, styles, records and notifications, with
// their conventional values. The narrow ("A") forms carry UTF-8 text, the wide ("W") forms
// wchar_t text.
#pragma once

#include "platform/controls/commctrl.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// Styles.
constexpr DWORD TTS_ALWAYSTIP = 0x0001;  // show even when the owner is not active
constexpr DWORD TTS_NOPREFIX = 0x0002;   // keep "&" in the text as it stands

// TOOLINFO::uFlags
constexpr UINT TTF_IDISHWND = 0x0001;    // uId is the tool's window; its whole window is the tool
constexpr UINT TTF_CENTERTIP = 0x0002;   // centred below the tool instead of below the pointer
constexpr UINT TTF_RTLREADING = 0x0004;
constexpr UINT TTF_SUBCLASS = 0x0010;    // relays the tool window's mouse messages itself
constexpr UINT TTF_TRACK = 0x0020;
constexpr UINT TTF_ABSOLUTE = 0x0080;
constexpr UINT TTF_TRANSPARENT = 0x0100;

// TTM_SETDELAYTIME / TTM_GETDELAYTIME
constexpr WPARAM TTDT_AUTOMATIC = 0;     // lParam: initial delay; reshow = initial / 5, autopop = initial * 10
constexpr WPARAM TTDT_RESHOW = 1;
constexpr WPARAM TTDT_AUTOPOP = 2;
constexpr WPARAM TTDT_INITIAL = 3;

// Messages (WM_USER + n).
constexpr UINT TTM_ACTIVATE = 0x0401;         // wParam: TRUE to allow showing
constexpr UINT TTM_SETDELAYTIME = 0x0403;     // wParam: TTDT_*, lParam: milliseconds (-1: default)
constexpr UINT TTM_ADDTOOLA = 0x0404;         // lParam: const TOOLINFOA*
constexpr UINT TTM_DELTOOLA = 0x0405;
constexpr UINT TTM_NEWTOOLRECTA = 0x0406;
constexpr UINT TTM_RELAYEVENT = 0x0407;       // lParam: const MSG* of a mouse message
constexpr UINT TTM_GETTOOLINFOA = 0x0408;
constexpr UINT TTM_SETTOOLINFOA = 0x0409;
constexpr UINT TTM_HITTESTA = 0x040A;         // lParam: TTHITTESTINFOA*
constexpr UINT TTM_GETTEXTA = 0x040B;
constexpr UINT TTM_UPDATETIPTEXTA = 0x040C;
constexpr UINT TTM_GETTOOLCOUNT = 0x040D;
constexpr UINT TTM_ENUMTOOLSA = 0x040E;       // wParam: index
constexpr UINT TTM_GETCURRENTTOOLA = 0x040F;
constexpr UINT TTM_WINDOWFROMPOINT = 0x0410;
constexpr UINT TTM_TRACKACTIVATE = 0x0411;
constexpr UINT TTM_TRACKPOSITION = 0x0412;
constexpr UINT TTM_SETTIPBKCOLOR = 0x0413;
constexpr UINT TTM_SETTIPTEXTCOLOR = 0x0414;
constexpr UINT TTM_GETDELAYTIME = 0x0415;
constexpr UINT TTM_GETTIPBKCOLOR = 0x0416;
constexpr UINT TTM_GETTIPTEXTCOLOR = 0x0417;
constexpr UINT TTM_SETMAXTIPWIDTH = 0x0418;
constexpr UINT TTM_GETMAXTIPWIDTH = 0x0419;
constexpr UINT TTM_SETMARGIN = 0x041A;
constexpr UINT TTM_GETMARGIN = 0x041B;
constexpr UINT TTM_POP = 0x041C;              // hides the tip now
constexpr UINT TTM_UPDATE = 0x041D;
constexpr UINT TTM_ADDTOOLW = 0x0432;
constexpr UINT TTM_DELTOOLW = 0x0433;
constexpr UINT TTM_NEWTOOLRECTW = 0x0434;
constexpr UINT TTM_GETTOOLINFOW = 0x0435;
constexpr UINT TTM_SETTOOLINFOW = 0x0436;
constexpr UINT TTM_HITTESTW = 0x0437;
constexpr UINT TTM_GETTEXTW = 0x0438;
constexpr UINT TTM_UPDATETIPTEXTW = 0x0439;

// Notifications.
constexpr UINT TTN_GETDISPINFOA = TTN_FIRST - 0;
constexpr UINT TTN_GETDISPINFOW = TTN_FIRST - 10;
constexpr UINT TTN_SHOW = TTN_FIRST - 1;
constexpr UINT TTN_POP = TTN_FIRST - 2;
constexpr UINT TTN_NEEDTEXTA = TTN_GETDISPINFOA;
constexpr UINT TTN_NEEDTEXTW = TTN_GETDISPINFOW;

// The text pointer that means "ask the owner with TTN_NEEDTEXT when showing".
inline char* const LPSTR_TEXTCALLBACKA = reinterpret_cast<char*>(-1);
inline wchar_t* const LPSTR_TEXTCALLBACKW = reinterpret_cast<wchar_t*>(-1);

struct TOOLINFOA {
    UINT cbSize;       // sizeof(TOOLINFOA)
    UINT uFlags;       // TTF_*
    HWND hwnd;         // the window that owns the tool (and receives TTN_NEEDTEXT)
    uintptr_t uId;     // the tool's ID, or its window with TTF_IDISHWND
    RECT rect;         // the tool's area in hwnd's client coordinates (not with TTF_IDISHWND)
    HINSTANCE hinst;
    char* lpszText;    // UTF-8 text, LPSTR_TEXTCALLBACKA, or null
    LPARAM lParam;
};
struct TOOLINFOW {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    uintptr_t uId;
    RECT rect;
    HINSTANCE hinst;
    wchar_t* lpszText;
    LPARAM lParam;
};

struct TTHITTESTINFOA {
    HWND hwnd;         // the owner window
    POINT pt;          // in hwnd's client coordinates
    TOOLINFOA ti;      // filled with the tool found
};
struct TTHITTESTINFOW {
    HWND hwnd;
    POINT pt;
    TOOLINFOW ti;
};

// TTN_NEEDTEXTA/W: the owner points lpszText at its text or fills szText (80 characters
// with the terminator).
constexpr int kToolTipTextBuffer = 80;
struct NMTTDISPINFOA {
    NMHDR hdr;         // idFrom: the tool's uId (a window handle with TTF_IDISHWND)
    char* lpszText;
    char szText[kToolTipTextBuffer];
    HINSTANCE hinst;
    UINT uFlags;       // the tool's TTF_* flags
    LPARAM lParam;
};
struct NMTTDISPINFOW {
    NMHDR hdr;
    wchar_t* lpszText;
    wchar_t szText[kToolTipTextBuffer];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
using TOOLTIPTEXTA = NMTTDISPINFOA;
using TOOLTIPTEXTW = NMTTDISPINFOW;

}  // namespace qvp
QVP_EXPORT_END
