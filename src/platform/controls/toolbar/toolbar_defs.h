// Toolbar control ("ToolbarWindow32") messages, styles, states, records and
// notifications, with their conventional values.
#pragma once

#include "platform/controls/imagelist/imagelist_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// Button states (TBBUTTON::fsState).
constexpr BYTE TBSTATE_CHECKED = 0x01;
constexpr BYTE TBSTATE_PRESSED = 0x02;
constexpr BYTE TBSTATE_ENABLED = 0x04;
constexpr BYTE TBSTATE_HIDDEN = 0x08;
constexpr BYTE TBSTATE_INDETERMINATE = 0x10;
constexpr BYTE TBSTATE_WRAP = 0x20;
constexpr BYTE TBSTATE_ELLIPSES = 0x40;
constexpr BYTE TBSTATE_MARKED = 0x80;

// Button styles (TBBUTTON::fsStyle).
constexpr BYTE TBSTYLE_BUTTON = 0x00;
constexpr BYTE TBSTYLE_SEP = 0x01;         // a gap of iBitmap pixels (default 8)
constexpr BYTE TBSTYLE_CHECK = 0x02;       // toggles its checked state on each click
constexpr BYTE TBSTYLE_GROUP = 0x04;       // with CHECK: one of a run of adjacent buttons is checked
constexpr BYTE TBSTYLE_CHECKGROUP = TBSTYLE_GROUP | TBSTYLE_CHECK;
constexpr BYTE TBSTYLE_DROPDOWN = 0x08;
constexpr BYTE TBSTYLE_AUTOSIZE = 0x10;
constexpr BYTE TBSTYLE_NOPREFIX = 0x20;

// Window styles of the toolbar control.
constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;     // make a tool tip control with a tool per button
constexpr DWORD TBSTYLE_WRAPABLE = 0x0200;
constexpr DWORD TBSTYLE_ALTDRAG = 0x0400;
constexpr DWORD TBSTYLE_FLAT = 0x0800;         // buttons without frames until hot, transparent face
constexpr DWORD TBSTYLE_LIST = 0x1000;
constexpr DWORD TBSTYLE_CUSTOMERASE = 0x2000;
constexpr DWORD TBSTYLE_REGISTERDROP = 0x4000;
constexpr DWORD TBSTYLE_TRANSPARENT = 0x8000;

// One button as added or asked for.
struct TBBUTTON {
    int iBitmap;       // image index, or the width of a separator (0: default)
    int idCommand;     // WM_COMMAND ID; 0 for separators
    BYTE fsState;      // TBSTATE_*
    BYTE fsStyle;      // TBSTYLE_* button styles
    BYTE bReserved[sizeof(void*) - 2];
    uintptr_t dwData;
    intptr_t iString;  // index of a string added with TB_ADDSTRING, or a const char*
};

struct TBADDBITMAP {
    HINSTANCE hInst;   // null: nID is an HBITMAP
    uintptr_t nID;
};

// TB_GETBUTTONINFO / TB_SETBUTTONINFO: which fields count.
constexpr DWORD TBIF_IMAGE = 0x00000001;
constexpr DWORD TBIF_TEXT = 0x00000002;
constexpr DWORD TBIF_STATE = 0x00000004;
constexpr DWORD TBIF_STYLE = 0x00000008;
constexpr DWORD TBIF_LPARAM = 0x00000010;
constexpr DWORD TBIF_COMMAND = 0x00000020;
constexpr DWORD TBIF_SIZE = 0x00000040;
constexpr DWORD TBIF_BYINDEX = 0x80000000;  // wParam is an index, not a command

struct TBBUTTONINFOA {
    UINT cbSize;       // sizeof(TBBUTTONINFOA)
    DWORD dwMask;      // TBIF_*
    int idCommand;
    int iImage;
    BYTE fsState;
    BYTE fsStyle;
    WORD cx;           // TBIF_SIZE: the button's width
    uintptr_t lParam;
    char* pszText;     // TBIF_TEXT: UTF-8
    int cchText;
};

// TB_HITTEST answers the index of the button under the point, or a negative value off
// every button: -i on separator i (-1 for separator 0), -count past the last button.

// Messages (WM_USER + n).
constexpr UINT TB_ENABLEBUTTON = 0x0401;       // wParam: command, lParam: TRUE/FALSE
constexpr UINT TB_CHECKBUTTON = 0x0402;
constexpr UINT TB_PRESSBUTTON = 0x0403;
constexpr UINT TB_HIDEBUTTON = 0x0404;
constexpr UINT TB_INDETERMINATE = 0x0405;
constexpr UINT TB_MARKBUTTON = 0x0406;
constexpr UINT TB_ISBUTTONENABLED = 0x0409;    // wParam: command; -1 when there is no such button
constexpr UINT TB_ISBUTTONCHECKED = 0x040A;
constexpr UINT TB_ISBUTTONPRESSED = 0x040B;
constexpr UINT TB_ISBUTTONHIDDEN = 0x040C;
constexpr UINT TB_ISBUTTONINDETERMINATE = 0x040D;
constexpr UINT TB_ISBUTTONHIGHLIGHTED = 0x040E;
constexpr UINT TB_SETSTATE = 0x0411;           // wParam: command, lParam: TBSTATE_*
constexpr UINT TB_GETSTATE = 0x0412;
constexpr UINT TB_ADDBITMAP = 0x0413;          // wParam: image count, lParam: const TBADDBITMAP*
constexpr UINT TB_ADDBUTTONSA = 0x0414;        // wParam: count, lParam: const TBBUTTON*
constexpr UINT TB_INSERTBUTTONA = 0x0415;      // wParam: index, lParam: const TBBUTTON*
constexpr UINT TB_DELETEBUTTON = 0x0416;       // wParam: index
constexpr UINT TB_GETBUTTON = 0x0417;          // wParam: index, lParam: TBBUTTON*
constexpr UINT TB_BUTTONCOUNT = 0x0418;
constexpr UINT TB_COMMANDTOINDEX = 0x0419;     // wParam: command; -1 when none
constexpr UINT TB_CUSTOMIZE = 0x041B;
constexpr UINT TB_ADDSTRINGA = 0x041C;
constexpr UINT TB_GETITEMRECT = 0x041D;        // wParam: index, lParam: RECT*
constexpr UINT TB_BUTTONSTRUCTSIZE = 0x041E;   // wParam: sizeof(TBBUTTON)
constexpr UINT TB_SETBUTTONSIZE = 0x041F;      // lParam: MAKELONG(width, height)
constexpr UINT TB_SETBITMAPSIZE = 0x0420;      // lParam: MAKELONG(width, height)
constexpr UINT TB_AUTOSIZE = 0x0421;
constexpr UINT TB_GETTOOLTIPS = 0x0423;
constexpr UINT TB_SETTOOLTIPS = 0x0424;
constexpr UINT TB_SETPARENT = 0x0425;
constexpr UINT TB_SETROWS = 0x0427;
constexpr UINT TB_GETROWS = 0x0428;
constexpr UINT TB_SETCMDID = 0x042A;           // wParam: index, lParam: command
constexpr UINT TB_CHANGEBITMAP = 0x042B;       // wParam: command, lParam: image index
constexpr UINT TB_GETBITMAP = 0x042C;
constexpr UINT TB_GETBUTTONTEXTA = 0x042D;
constexpr UINT TB_REPLACEBITMAP = 0x042E;
constexpr UINT TB_SETINDENT = 0x042F;          // wParam: pixels before the first button
constexpr UINT TB_SETIMAGELIST = 0x0430;       // lParam: HIMAGELIST; answers the previous one
constexpr UINT TB_GETIMAGELIST = 0x0431;
constexpr UINT TB_GETRECT = 0x0433;            // wParam: command, lParam: RECT*
constexpr UINT TB_SETHOTIMAGELIST = 0x0434;
constexpr UINT TB_GETHOTIMAGELIST = 0x0435;
constexpr UINT TB_SETDISABLEDIMAGELIST = 0x0436;
constexpr UINT TB_GETDISABLEDIMAGELIST = 0x0437;
constexpr UINT TB_SETSTYLE = 0x0438;
constexpr UINT TB_GETSTYLE = 0x0439;
constexpr UINT TB_GETBUTTONSIZE = 0x043A;      // answers MAKELONG(width, height)
constexpr UINT TB_SETBUTTONWIDTH = 0x043B;
constexpr UINT TB_GETBUTTONINFOA = 0x0441;      // wParam: command (or index with TBIF_BYINDEX), lParam: TBBUTTONINFOA*
constexpr UINT TB_SETBUTTONINFOA = 0x0442;
constexpr UINT TB_HITTEST = 0x0445;            // lParam: POINT* in client coordinates
constexpr UINT TB_GETHOTITEM = 0x0447;
constexpr UINT TB_SETHOTITEM = 0x0448;
constexpr UINT TB_MOVEBUTTON = 0x0452;
constexpr UINT TB_GETMAXSIZE = 0x0453;         // lParam: SIZE*
constexpr UINT TB_ADDBUTTONS = TB_ADDBUTTONSA;
constexpr UINT TB_INSERTBUTTON = TB_INSERTBUTTONA;
constexpr UINT TB_ADDSTRING = TB_ADDSTRINGA;

// Notifications (WM_NOTIFY; NMTOOLBAR follows the header).
constexpr UINT TBN_GETBUTTONINFOA = TBN_FIRST - 0;
constexpr UINT TBN_BEGINDRAG = TBN_FIRST - 1;
constexpr UINT TBN_ENDDRAG = TBN_FIRST - 2;
constexpr UINT TBN_BEGINADJUST = TBN_FIRST - 3;
constexpr UINT TBN_ENDADJUST = TBN_FIRST - 4;
constexpr UINT TBN_RESET = TBN_FIRST - 5;
constexpr UINT TBN_QUERYINSERT = TBN_FIRST - 6;
constexpr UINT TBN_QUERYDELETE = TBN_FIRST - 7;
constexpr UINT TBN_TOOLBARCHANGE = TBN_FIRST - 8;
constexpr UINT TBN_CUSTHELP = TBN_FIRST - 9;
constexpr UINT TBN_DROPDOWN = TBN_FIRST - 10;
constexpr UINT TBN_HOTITEMCHANGE = TBN_FIRST - 13;
constexpr UINT TBN_DELETINGBUTTON = TBN_FIRST - 15;
constexpr UINT TBN_GETBUTTONINFOW = TBN_FIRST - 20;
constexpr UINT TBN_GETBUTTONINFO = TBN_GETBUTTONINFOA;

struct NMTOOLBARA {
    NMHDR hdr;
    int iItem;         // the button's index (TBN_GETBUTTONINFO: the index asked for)
    TBBUTTON tbButton; // TBN_GETBUTTONINFO: the answer
    int cchText;       // size of pszText's buffer
    char* pszText;     // TBN_GETBUTTONINFO: the button's text, UTF-8
    RECT rcButton;
};
using NMTOOLBAR = NMTOOLBARA;

}  // namespace qvp
QVP_EXPORT_END
