/*
 * Turns keyboard messages into focus moves and button clicks inside a dialog. IsDialogMessage is
 * the way in: it asks the target control through WM_GETDLGCODE which keys it keeps for itself,
 * acts on navigation keys and mnemonics, and dispatches what is left. The searches for a tab stop,
 * a group member or a mnemonic flatten the window tree afresh with CollectControls, so controls
 * may come and go between calls. Their focus moves go through DialogSetFocus, which restyles push
 * buttons around the default that the dialog reports for DM_GETDEFID.
 */
#include "platform/dialog/dialog_navigation.h"

#include <cctype>
#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/dialog/dialog_window.h"

namespace qvp {
namespace {

DWORD StyleOf(HWND h) { return static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE)); }
DWORD ExStyleOf(HWND h) { return static_cast<DWORD>(GetWindowLongPtr(h, GWL_EXSTYLE)); }
bool DialogWindowOf(HWND h) { return DialogWindow::From(h) != nullptr; }

// The dialog's controls in navigation order: children in their order, and the children
// of a WS_EX_CONTROLPARENT child in place of that child.
void CollectControls(HWND parent, std::vector<HWND>& out)
{
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        // A control parent without children is listed itself, like an ordinary control.
        if ((ExStyleOf(c) & WS_EX_CONTROLPARENT) && GetWindow(c, GW_CHILD)) {
            CollectControls(c, out);
        } else {
            out.push_back(c);
        }
    }
}

// Visible and enabled as far as the dialog is concerned: the dialog itself may still be
// hidden (WM_INITDIALOG runs before it is shown).
bool Usable(HWND h)
{
    // The climb through the parents makes a hidden or disabled panel rule out the controls inside
    // it too.
    for (HWND w = h; w; w = GetParent(w)) {
        const DWORD style = StyleOf(w);
        if (!(style & WS_VISIBLE) || (style & WS_DISABLED)) return false;
        if (!(style & WS_CHILD) || (GetParent(w) && DialogWindowOf(GetParent(w)))) break;
    }
    return true;
}

// With a key and its message a control can answer for that one key; without them the answer serves
// to tell what kind of control it is.
LRESULT DlgCode(HWND h, WPARAM vk = 0, const MSG* msg = nullptr)
{
    return SendMessage(h, WM_GETDLGCODE, vk, reinterpret_cast<LPARAM>(msg));
}

// Answers list.size() when the control is not in the list, which callers take as "no position".
size_t IndexOf(const std::vector<HWND>& list, HWND control)
{
    for (size_t i = 0; i < list.size(); ++i) {
        // A focus window inside a control (an edit inside a combo) counts as that control.
        if (list[i] == control || IsChild(list[i], control)) return i;
    }
    return list.size();
}

// The mnemonic character of a text, lower-cased; 0 when there is none.
uint32_t MnemonicOf(const std::string& text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        // A doubled ampersand is a literal one, so both are passed over: "Save && E&xit" gives
        // 'x'.
        if (text[i + 1] == '&') { ++i; continue; }
        return static_cast<uint32_t>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

// A null button still sends the command, with a null lParam, so Esc reaches a dialog that has no
// Cancel button. A disabled button blocks it.
void ClickButton(HWND dialog, HWND button, int id)
{
    if (button && !IsWindowEnabled(button)) return;
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Enter: the focused push button, else the default button, else IDOK.
void PressDefault(HWND dialog, HWND focus)
{
    if (focus && (DlgCode(focus) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        // A disabled push button with the focus swallows Enter; the default button is not pressed
        // in its place.
        if (IsWindowEnabled(focus)) SendMessage(focus, BM_CLICK, 0, 0);
        return;
    }
    const LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    const int id = HIWORD(static_cast<uintptr_t>(def)) == DC_HASDEFID ? LOWORD(static_cast<uintptr_t>(def)) : IDOK;
    ClickButton(dialog, GetDlgItem(dialog, id), id);
}

bool ActOnMnemonic(HWND dialog, uint32_t ch)
{
    HWND target = FindMnemonicControl(dialog, ch);
    if (!target) return false;
    const LRESULT code = DlgCode(target);
    if (code & DLGC_STATIC) {
        // A label hands the focus to the control after it.
        std::vector<HWND> list;
        CollectControls(dialog, list);
        // The search does not wrap: a label with no usable control after it leaves the focus
        // alone, yet the mnemonic counts as handled.
        for (size_t i = IndexOf(list, target) + 1; i < list.size(); ++i) {
            if (Usable(list[i]) && !(DlgCode(list[i]) & DLGC_STATIC)) {
                DialogSetFocus(dialog, list[i]);
                break;
            }
        }
        return true;
    }
    if (code & DLGC_BUTTON) {
        // Check boxes and radio buttons take the focus before the click; a push button is clicked
        // where it stands.
        if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) DialogSetFocus(dialog, target);
        SendMessage(target, BM_CLICK, 0, 0);
        return true;
    }
    DialogSetFocus(dialog, target);
    return true;
}

}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    if (!IsWindow(dialog)) return nullptr;
    std::vector<HWND> list;
    CollectControls(dialog, list);
    const size_t n = list.size();
    if (n == 0) return nullptr;
    // n stands for "no start", used for a null or unknown control; the search then begins at the
    // first entry, or at the last one when going backwards.
    size_t at = control ? IndexOf(list, control) : n;
    for (size_t step = 1; step <= n; ++step) {
        size_t i;
        if (at == n) {
            i = previous ? n - step : step - 1;
        } else {
            // Adding n before subtracting keeps the unsigned value from wrapping below zero: with
            // n = 5 and at = 0, step 1 backwards gives index 4. Step n comes back to the start, so
            // a lone tab stop answers itself.
            i = previous ? (at + n - step) % n : (at + step) % n;
        }
        HWND c = list[i];
        if ((StyleOf(c) & WS_TABSTOP) && Usable(c)) return c;
    }
    return nullptr;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    if (!IsWindow(dialog)) return nullptr;
    std::vector<HWND> list;
    CollectControls(dialog, list);
    const size_t at = control ? IndexOf(list, control) : list.size();
    if (at >= list.size()) return GetNextDlgTabItem(dialog, nullptr, FALSE);
    // The group is the range first to last, with last excluded. Without a WS_GROUP control before
    // it, the group reaches back to index 0.
    size_t first = at;
    while (first > 0 && !(StyleOf(list[first]) & WS_GROUP)) --first;
    size_t last = at + 1;
    while (last < list.size() && !(StyleOf(list[last]) & WS_GROUP)) ++last;
    const size_t count = last - first;
    for (size_t step = 1; step < count; ++step) {
        const size_t offset = at - first;
        // Wraps inside the group: for first = 2, count = 3 and at = 4 the offset is 2, so the next
        // index is 2 + (2 + 1) % 3 = 2.
        const size_t i = first + (previous ? (offset + count - step) % count : (offset + step) % count);
        if (Usable(list[i])) return list[i];
    }
    return list[at];
}

void DialogSetFocus(HWND dialog, HWND control)
{
    if (!control || !IsWindow(control)) return;
    HWND old = GetFocus();
    const LRESULT newCode = DlgCode(control);
    const LRESULT oldCode = old && IsChild(dialog, old) ? DlgCode(old) : 0;
    // Must be asked before any BM_SETSTYLE below: the dialog may find its default by looking for
    // the button that has the default look at that moment.
    const LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    HWND defButton = HIWORD(static_cast<uintptr_t>(def)) == DC_HASDEFID
                         ? GetDlgItem(dialog, LOWORD(static_cast<uintptr_t>(def))) : nullptr;
    const bool newIsPush = newCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
    // The button losing the focus drops the borrowed default look. The real default is left out
    // here because the branches below settle its style.
    if (oldCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON) && old != control && old != defButton) {
        SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
    if (newIsPush) {
        if (defButton && defButton != control) SendMessage(defButton, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        SendMessage(control, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    } else if (defButton) {
        SendMessage(defButton, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
    SetFocus(control);
    // Selects the whole text, from 0 to the end (-1), in controls that report DLGC_HASSETSEL.
    if (newCode & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, -1);
}

HWND FindMnemonicControl(HWND dialog, uint32_t ch)
{
    if (!IsWindow(dialog) || ch == 0) return nullptr;
    // Only ASCII is folded to lower case here; a higher code is compared as it came.
    const uint32_t wanted = ch < 128 ? static_cast<uint32_t>(std::tolower(static_cast<int>(ch))) : ch;
    std::vector<HWND> list;
    CollectControls(dialog, list);
    for (HWND c : list) {
        if (!Usable(c)) continue;
        const LRESULT code = DlgCode(c);
        if (code & DLGC_STATIC) {
            // With SS_NOPREFIX an ampersand is plain text, so such a label has no mnemonic.
            if (StyleOf(c) & SS_NOPREFIX) continue;
        } else if (!(code & DLGC_BUTTON)) {
            continue;  // only labels and buttons carry mnemonics
        }
        if (MnemonicOf(GetWindowTextString(c)) == wanted) return c;
    }
    return nullptr;
}

BOOL IsDialogMessage(HWND dialog, MSG* msg)
{
    if (!msg || !IsWindow(dialog)) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;

    HWND focus = GetFocus();
    switch (msg->message) {
    case WM_KEYDOWN: {
        const int vk = static_cast<int>(msg->wParam);
        const LRESULT code = DlgCode(msg->hwnd, msg->wParam, msg);
        // Leaves the switch for the normal dispatch, so a control that wants all keys also
        // receives Enter and Esc.
        if (code & DLGC_WANTALLKEYS) break;
        switch (vk) {
        case VK_TAB:
            // This break ends the inner switch only; the one after it leads on to TranslateMessage
            // and DispatchMessage.
            if (code & DLGC_WANTTAB) break;
            if (HWND next = GetNextDlgTabItem(dialog, focus, (GetKeyState(VK_SHIFT) & 0x8000) != 0)) {
                DialogSetFocus(dialog, next);
            }
            return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (code & DLGC_WANTARROWS) break;
            HWND next = GetNextDlgGroupItem(dialog, focus, vk == VK_LEFT || vk == VK_UP);
            if (next && next != focus) {
                DialogSetFocus(dialog, next);
                // Arrowing onto a radio button also clicks it, so the choice moves with the focus.
                if (DlgCode(next) & DLGC_RADIOBUTTON) SendMessage(next, BM_CLICK, 0, 0);
            }
            return TRUE;
        }
        case VK_RETURN:
            PressDefault(dialog, focus);
            return TRUE;
        case VK_ESCAPE:
            ClickButton(dialog, GetDlgItem(dialog, IDCANCEL), IDCANCEL);
            return TRUE;
        default: break;
        }
        break;
    }
    case WM_SYSCHAR:
        if (ActOnMnemonic(dialog, static_cast<uint32_t>(msg->wParam))) return TRUE;
        break;
    case WM_CHAR: {
        const LRESULT code = DlgCode(msg->hwnd, msg->wParam, msg);
        // A plain letter works as a mnemonic only while the focused control does not want
        // characters. Space and control characters are kept out by the comparison with ' '.
        if (!(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) && msg->wParam > ' ' &&
            ActOnMnemonic(dialog, static_cast<uint32_t>(msg->wParam))) {
            return TRUE;
        }
        break;
    }
    default: break;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

}  // namespace qvp
