// Dialog styles, command IDs, dialog messages and the dialog procedure type, with their
// conventional names and values.
#pragma once

#include "platform/controls/basic/control_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// Dialog template styles (DS_*), in the low word of the style beside the WS_* bits.
constexpr DWORD DS_ABSALIGN = 0x0001;
constexpr DWORD DS_SYSMODAL = 0x0002;
constexpr DWORD DS_LOCALEDIT = 0x0020;
constexpr DWORD DS_SETFONT = 0x0040;       // the template names a font
constexpr DWORD DS_MODALFRAME = 0x0080;    // double-border frame (WS_EX_DLGMODALFRAME)
constexpr DWORD DS_NOIDLEMSG = 0x0100;
constexpr DWORD DS_SETFOREGROUND = 0x0200;
constexpr DWORD DS_3DLOOK = 0x0004;
constexpr DWORD DS_FIXEDSYS = 0x0008;
constexpr DWORD DS_NOFAILCREATE = 0x0010;
constexpr DWORD DS_CONTROL = 0x0400;       // a dialog inside another dialog
constexpr DWORD DS_CENTER = 0x0800;        // centred on the owner's monitor work area (here: owner, else screen)
constexpr DWORD DS_CENTERMOUSE = 0x1000;
constexpr DWORD DS_CONTEXTHELP = 0x2000;   // WS_EX_CONTEXTHELP

// Standard command IDs.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDCLOSE = 8;
constexpr int IDHELP = 9;
constexpr int IDC_STATIC = -1;

// Dialog messages.
constexpr UINT DM_GETDEFID = WM_USER + 0;  // answer MAKELONG(id, DC_HASDEFID), or 0
constexpr UINT DM_SETDEFID = WM_USER + 1;  // wParam: the new default push button's ID
constexpr UINT DM_REPOSITION = WM_USER + 2;
constexpr WORD DC_HASDEFID = 0x534B;

// The standard dialog window class (the atom's conventional name).
inline constexpr const char* kDialogClass = "#32770";

// A dialog procedure: answers TRUE when it handled the message (the result then comes from
// DWLP_MSGRESULT where the message has one) and FALSE to leave it to the dialog manager.
using DLGPROC = intptr_t (*)(HWND, UINT, WPARAM, LPARAM);

}  // namespace qvp
QVP_EXPORT_END
