/*
 * Answers the messages of a dialog window, giving the dialog procedure the first say and falling
 * back to Default for what it leaves unhandled. The object keeps the font with its base units, the
 * default button's ID and the control that last had the focus, and Default reads and updates these
 * as messages arrive. Moves asked for by WM_NEXTDLGCTL go through the navigation code, which in
 * turn sends DM_GETDEFID back here. The class must be registered with EnsureDialogClassRegistered
 * before a window of it can be created.
 */
#include "platform/dialog/dialog_window.h"

#include "platform/controls/basic/control_paint.h"
#include "platform/controls/basic/control_paint.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/text/font.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"
#include "platform/dialog/dialog_navigation.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/sys_color.h"
#include "platform/system/cursor.h"

namespace qvp {
namespace {

// Messages whose answer is the dialog procedure's return value itself, not DWLP_MSGRESULT.
bool AnswersDirectly(UINT msg)
{
    return msg == WM_INITDIALOG || (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC);
}

void SetButtonDefault(HWND button, bool isDefault)
{
    if (!button) return;
    const LRESULT code = SendMessage(button, WM_GETDLGCODE, 0, 0);
    // BM_SETSTYLE replaces the button type, so a check box or radio button must not get this far.
    if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) return;
    SendMessage(button, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

}  // namespace

DialogWindow::~DialogWindow()
{
    if (ownsFont_ && font_) DeleteObject(detail::AsGdiObject(font_));
}

// The cast gives null for a window of another class, which makes this the test for "is a dialog"
// as well.
DialogWindow* DialogWindow::From(HWND hwnd) { return dynamic_cast<DialogWindow*>(GetWindowObject(hwnd)); }

void DialogWindow::SetFont(HFONT font, bool owned)
{
    // Setting the same handle again must not delete it, since it stays in use.
    if (ownsFont_ && font_ && font_ != font) DeleteObject(detail::AsGdiObject(font_));
    font_ = font;
    ownsFont_ = owned;
    int cx = 0, cy = 0;
    if (font && DialogBaseUnitsForFont(font, &cx, &cy)) {
        baseUnits_ = SIZE{cx, cy};
    } else {
        // Without usable font metrics the system base units serve, packed as width in the low word
        // and height in the high word.
        const long units = GetDialogBaseUnits();
        baseUnits_ = SIZE{LOWORD(static_cast<uintptr_t>(units)), HIWORD(static_cast<uintptr_t>(units))};
    }
}

LRESULT DialogWindow::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (proc_) {
        // Cleared before each call, so a procedure that returns TRUE without setting a result
        // answers 0 and not the value of an earlier message.
        SetWindowLongPtr(hwnd(), DWLP_MSGRESULT, 0);
        const intptr_t handled = proc_(hwnd(), msg, wp, lp);
        // FALSE from WM_INITDIALOG means "I placed the focus", not "not handled".
        if (msg == WM_INITDIALOG) return handled;
        if (handled) return AnswersDirectly(msg) ? handled : GetWindowLongPtr(hwnd(), DWLP_MSGRESULT);
    }
    return Default(msg, wp, lp);
}

// Packs the ID into the low word and DC_HASDEFID into the high word, or answers 0 when there is no
// default. While defId_ is 0, each call searches the direct children again.
LRESULT DialogWindow::DefaultId()
{
    if (!defId_) {
        // The template's default push button, remembered: the default look later moves with
        // the focus, and the button that has it for the moment is not the default.
        for (HWND c = GetWindow(hwnd(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            if (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) {
                defId_ = GetDlgCtrlID(c);
                break;
            }
        }
    }
    return defId_ ? MAKELONG(static_cast<WORD>(defId_), DC_HASDEFID) : 0;
}

LRESULT DialogWindow::Default(UINT msg, WPARAM wp, LPARAM lp)
{
    HWND self = hwnd();
    switch (msg) {
    case WM_INITDIALOG: return TRUE;  // no procedure: focus to the first tab stop
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_SETFONT:
        // A font already set is kept; one that arrives by message stays the sender's to delete.
        if (!font_) SetFont(reinterpret_cast<HFONT>(wp), false);
        return 0;
    case WM_CLOSE: {
        // Closing a dialog is its Cancel: the procedure decides what that means.
        HWND cancel = GetDlgItem(self, IDCANCEL);
        if (cancel && !IsWindowEnabled(cancel)) return 0;
        // Posted, not sent, so the procedure handles the Cancel after WM_CLOSE has returned.
        // Without a Cancel button the command still goes out, with a null lParam.
        PostMessage(self, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case DM_GETDEFID: return DefaultId();
    case DM_SETDEFID: {
        // Has to run before defId_ changes: it finds a default that so far is known only by its
        // look, which must then be taken away.
        const int oldId = LOWORD(static_cast<uintptr_t>(DefaultId()));
        defId_ = static_cast<int>(wp);
        if (oldId && oldId != defId_) SetButtonDefault(GetDlgItem(self, oldId), false);
        SetButtonDefault(GetDlgItem(self, defId_), true);
        return TRUE;
    }
    case WM_NEXTDLGCTL: {
        HWND target = nullptr;
        // A nonzero low word of lParam means wParam is the control's handle; otherwise wParam is
        // the direction, nonzero for backwards.
        if (LOWORD(static_cast<uintptr_t>(lp))) {
            target = reinterpret_cast<HWND>(wp);
        } else {
            target = GetNextDlgTabItem(self, GetFocus(), wp != 0);
        }
        if (target) DialogSetFocus(self, target);
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wp) == WA_INACTIVE) {
            HWND focus = GetFocus();
            // Only a focus inside this dialog is remembered.
            if (focus && IsChild(self, focus)) savedFocus_ = focus;
        } else if (!GetFocus() || !IsChild(self, GetFocus())) {
            // The remembered control may have been destroyed or moved elsewhere since, hence the
            // checks; the first tab stop stands in for it.
            HWND target = (savedFocus_ && IsWindow(savedFocus_) && IsChild(self, savedFocus_))
                              ? savedFocus_ : GetNextDlgTabItem(self, nullptr, false);
            if (target) SetFocus(target);
        }
        return 0;
    // The dialog itself does not keep the focus but passes it to a control. Plain SetFocus leaves
    // text selections and button styles as they were.
    case WM_SETFOCUS: {
        HWND target = (savedFocus_ && IsWindow(savedFocus_) && IsChild(self, savedFocus_))
                          ? savedFocus_ : GetNextDlgTabItem(self, nullptr, false);
        if (target) SetFocus(target);
        return 0;
    }
    default: return DefWindowProc(self, msg, wp, lp);
    }
}

void EnsureDialogClassRegistered()
{
    WNDCLASS existing;
    // An existing registration is left alone, which makes repeated calls harmless.
    if (GetClassInfo(nullptr, kDialogClass, &existing)) return;
    WNDCLASS wc;
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.factory = [] { return std::make_unique<DialogWindow>(); };
    wc.cbWndExtra = 3 * static_cast<int>(sizeof(LONG_PTR));  // DWLP_MSGRESULT, DWLP_DLGPROC, DWLP_USER
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A system colour is given as its index plus one, so that index 0 differs from "no brush".
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_3DFACE + 1));
    wc.lpszClassName = kDialogClass;
    RegisterClass(&wc);
}

}  // namespace qvp
