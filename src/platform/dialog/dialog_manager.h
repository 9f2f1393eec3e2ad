// Dialogs from templates: creation, the modal run, EndDialog, dialog units, centring.
//
// Creation: the dialog window (class "#32770", hidden) is made with the template's caption,
// styles and size converted from dialog units; the template's font is created and sent
// with WM_SETFONT; the items are created in template order (each gets WM_SETFONT, list
// controls their initial items); WM_INITDIALOG goes to the dialog with the first tab stop
// in wParam, and when the answer is nonzero that control gets the focus; a WS_VISIBLE
// template is shown last. An unknown template or an item of an unknown class makes the
// creation fail (null), with the half-made dialog destroyed.
#pragma once

#include <functional>

#include "platform/dialog/dialog_defs.h"
#include "platform/resources/resource_types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

struct DialogCreateOptions {
    HWND parent = nullptr;       // owner of a top-level dialog; parent of a DS_CONTROL/WS_CHILD one
    DLGPROC proc = nullptr;      // may be null (framework dialogs handle messages in a subclass)
    LPARAM initParam = 0;        // WM_INITDIALOG's lParam
    bool hidden = false;         // never show, even with WS_VISIBLE (unit conversions, tests)
    // Runs once the dialog window exists, before its font, items and WM_INITDIALOG: the
    // framework binds its dialog object here so that it sees every later message.
    std::function<void(HWND)> onCreated;
};

HWND CreateDialogFromTemplate(const DialogTemplate* dialogTemplate, const DialogCreateOptions& options);
// The conventional forms. `instance` null: the current resource module.
HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND parent,
                               DLGPROC proc, LPARAM initParam);
HWND CreateDialogParam(HINSTANCE instance, UINT templateId, HWND parent, DLGPROC proc, LPARAM initParam);

// Runs an existing dialog modally: the owner is disabled for the run (when it was enabled),
// the dialog is shown and messages go through `preTranslate` (null: IsDialogMessage) until
// EndDialog; then the owner is re-enabled and activated and the dialog destroyed. Answers
// the EndDialog value, or -1 when the loop ended without it (no input can ever come, or
// WM_QUIT) or the window is not a dialog.
intptr_t RunModalDialog(HWND dialog, HWND owner, const std::function<bool(MSG&)>& preTranslate = nullptr);
// Create + run + destroy. -1 when the dialog cannot be created.
intptr_t DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND parent,
                                DLGPROC proc, LPARAM initParam);
intptr_t DialogBoxParam(HINSTANCE instance, UINT templateId, HWND parent, DLGPROC proc, LPARAM initParam);

// Ends the dialog's modal run with `result` (any integer); a modeless dialog just records
// it. FALSE when `dialog` is not a dialog.
BOOL EndDialog(HWND dialog, intptr_t result);
// Whether EndDialog was called, and with what.
bool IsDialogEnded(HWND dialog, intptr_t* result = nullptr);

// Dialog units to pixels with the dialog's font: x · cx / 4, y · cy / 8 (MulDiv).
BOOL MapDialogRect(HWND dialog, RECT* rect);
// Base units (cx, cy) of a face at a point size (96 logical pixels per inch), for layers
// that need dialog units without a dialog. FALSE when the face cannot be loaded.
BOOL GetDialogBaseUnitsForFace(const char* face, int pointSize, SIZE* units);
// Maps `rect` through template `templateId` of `instance` the way the library's hidden
// template conversions do: the dialog is created without being shown, MapDialogRect runs,
// and the dialog is destroyed. FALSE when the template is missing or cannot be created.
BOOL MapDialogRectByTemplate(HINSTANCE instance, UINT templateId, RECT* rect);

// Centres `window` on `over` (null: its owner or parent when visible, else the screen),
// kept inside the screen.
BOOL CenterWindow(HWND window, HWND over);

// The classic item helpers.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wp, LPARAM lp);
BOOL SetDlgItemText(HWND dialog, int id, const char* text);
UINT GetDlgItemText(HWND dialog, int id, char* buffer, int bufferSize);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// Leading/trailing blanks are allowed; *translated (optional) says whether the text was a
// number in range. 0 when it was not.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);  // BST_*
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and unchecks the other radio buttons with IDs first … last.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);

}  // namespace qvp
QVP_EXPORT_END
