/*
 * Filters what reaches a system edit control while numeric mode is on. WindowProc catches
 * characters, pastes and paste keys; the handlers either pass the current message on with
 * Default(), drop it, or rewrite the text themselves. The control's own text is the only copy of
 * the number, so each handler reads it afresh, and a digit is let through first and the result
 * corrected afterwards. With numeric mode off, messages take the ordinary route, apart from the
 * extra notice to the parent on loss of focus.
 */
#include "qvdlg/controls/value/edit_ctrl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/controls/basic/control_defs.h"
#include "platform/platform.h"

namespace qvdlg {

using namespace qvp;

const fw::RuntimeClass CQVEditCtrl::kClass{"CQVEditCtrl", &fw::WindowObject::kClass, fw::Factory<CQVEditCtrl>};

namespace {

bool IsDigit(char32_t ch) { return ch >= U'0' && ch <= U'9'; }

void Beep() { MessageBeep(MB_OK); }

}  // namespace

bool CQVEditCtrl::Create(DWORD style, const RECT& rect, HWND parent, int id, DWORD exStyle)
{
    return CreateEx(exStyle, "Edit", "", style | WS_CHILD, rect, parent, id);
}

// ---- Settings ----

int CQVEditCtrl::SetNumeric(bool on)
{
    numeric_ = on;
    return 1;
}

int CQVEditCtrl::SetDecimalsAllowed(bool on)
{
    decimalsAllowed_ = on;
    // Only switching off touches the text: "12.5" becomes "12". Without a "." neither text nor
    // selection changes.
    if (!on) {
        std::string text = GetWindowText();
        if (const size_t dot = text.find('.'); dot != std::string::npos) {
            text.erase(dot);
            ReplaceText(text);
            SelectAllAndClear();
        }
    }
    return 1;
}

int CQVEditCtrl::SetMinusAllowed(bool on)
{
    minusAllowed_ = on;
    if (!on) {
        std::string text = GetWindowText();
        if (const size_t minus = text.find('-'); minus != std::string::npos) {
            text.erase(minus, 1);
            ReplaceText(text);
            SelectAllAndClear();
        }
    }
    return 1;
}

int CQVEditCtrl::SetInteger(int value)
{
    // Sixteen bytes are enough: the longest result, "-2147483648", takes 11 characters and the
    // terminator. Without minus, -1 is written as 4294967295.
    char digits[16];
    if (minusAllowed_) std::snprintf(digits, sizeof digits, "%d", value);
    else std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(value));
    ReplaceText(digits);
    SelectAllAndClear();
    return 1;
}

// strtod stops at the first character that does not fit, so an empty text or a lone "-" gives 0.
double CQVEditCtrl::GetDouble() const
{
    if (!numeric_) return 0.0;
    const std::string text = GetWindowText();
    return std::strtod(text.c_str(), nullptr);
}

// ---- Text helpers ----

void CQVEditCtrl::ReplaceText(const std::string& text) { SetWindowText(text.c_str()); }

// Clears the selection, not the text: everything is selected and scrolled to, then a start of -1
// removes the selection.
void CQVEditCtrl::SelectAllAndClear()
{
    SendMessage(EM_SETSEL, 0, -1);
    SendMessage(EM_SCROLLCARET);
    SendMessage(EM_SETSEL, static_cast<WPARAM>(-1), 0);
    SendMessage(EM_SCROLLCARET);
}

// Selects the first character and then collapses the selection to position 1, so the next digit
// lands behind the sign. It relies on the text starting with "-".
void CQVEditCtrl::LeaveCaretAfterMinus()
{
    SendMessage(EM_SETSEL, 0, 1);
    SendMessage(EM_SCROLLCARET);
    SendMessage(EM_SETSEL, 1, 1);
    SendMessage(EM_SCROLLCARET);
}

// Does nothing when there is no "-" or it already stands first; otherwise "1-3" becomes "-13".
// Setting the text loses the caret position, so callers place the caret afterwards.
void CQVEditCtrl::MoveMinusToFront(std::string text)
{
    const size_t minus = text.find('-');
    if (minus == std::string::npos || minus == 0) return;
    text.erase(minus, 1);
    text.insert(text.begin(), '-');
    ReplaceText(text);
}

void CQVEditCtrl::GetSelection(int& start, int& end) const
{
    DWORD s = 0, e = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    start = static_cast<int>(std::min(s, e));
    end = static_cast<int>(std::max(s, e));
}

// ---- Keystrokes ----

void CQVEditCtrl::OnNumericChar(char32_t ch)
{
    // Refused signs must be sorted out first, because the next test lets every "." through to the
    // edit control.
    if ((ch == U'.' && !decimalsAllowed_) || (ch == U'-' && !minusAllowed_)) {
        Beep();
        return;
    }
    if (ch <= 31 || ch == U'.') {
        Default();
        return;
    }
    if (ch == U'+') return OnPlus();
    if (ch == U'-') return OnMinus();
    if (IsDigit(ch)) return OnDigit();
    Beep();
}

void CQVEditCtrl::OnDigit()
{
    const std::string text = GetWindowText();
    int start = 0, end = 0;
    GetSelection(start, end);
    // With "1.25" and the caret at the end, two decimals already follow the "." and the digit is
    // dropped. A caret before the ".", or a selection the digit would replace, lets it pass.
    const size_t dot = text.find('.');
    if (dot != std::string::npos && start == end && static_cast<size_t>(start) > dot &&
        text.size() - dot - 1 >= static_cast<size_t>(kMaxDecimals))
        return;  // no room for another decimal: dropped without a sound
    // The edit control inserts the digit itself, honouring caret and selection; the text is read
    // again afterwards to see where the sign ended up.
    Default();
    const std::string typed = GetWindowText();
    const size_t minus = typed.find('-');
    if (minus == std::string::npos || minus == 0) return;
    // A digit typed in front of the sign: the sign goes back to the front, the caret after
    // the new digit.
    MoveMinusToFront(typed);
    UpdateWindow(hwnd());
    // Typing 3 in front of "-5" gives "3-5", then "-35"; position 2 is right behind the 3.
    SendMessage(EM_SETSEL, 2, 2);
}

// Removes a leading minus, so "-12" becomes "12"; the "+" itself is never inserted.
void CQVEditCtrl::OnPlus()
{
    std::string text = GetWindowText();
    if (text.empty() || text.front() != '-') {
        Beep();
        return;
    }
    text.erase(0, 1);
    ReplaceText(text);
}

// With nothing selected the sign is put in front wherever the caret is: "12" becomes "-12". With a
// selection the "-" replaces it and then moves forward: "123" with the 2 selected gives "1-3",
// then "-13". The paths that do not beep end with the caret behind the sign.
void CQVEditCtrl::OnMinus()
{
    const std::string text = GetWindowText();
    int start = 0, end = 0;
    GetSelection(start, end);
    if (text.empty()) {
        ReplaceText("-");
    } else if (start == end) {
        if (text.front() == '-' || text == "0") {
            Beep();
            return;
        }
        ReplaceText("-" + text);
    } else {
        SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("-"));
        const std::string replaced = GetWindowText();
        if (replaced != "-") MoveMinusToFront(replaced);
    }
    LeaveCaretAfterMinus();
}

// ---- Paste ----

bool CQVEditCtrl::PasteAllowed(const std::string& text, bool hasSelection) const
{
    int minus = 0, dots = 0;
    for (char c : text) {
        if (IsDigit(static_cast<unsigned char>(c))) continue;
        if (hasSelection) return false;
        if (c == '-' && minusAllowed_ && ++minus <= 1) continue;
        if (c == '.' && decimalsAllowed_ && ++dots <= 1) continue;
        return false;
    }
    return true;
}

// Default() passes on whichever message is being handled, WM_PASTE or the paste key, so the edit
// control does the actual insertion. A clipboard without text does nothing.
void CQVEditCtrl::OnPaste()
{
    const std::optional<std::string> text = GetClipboardText();
    if (!text) return;
    int start = 0, end = 0;
    GetSelection(start, end);
    if (PasteAllowed(*text, start != end)) Default();
}

// ---- Messages ----

void CQVEditCtrl::NotifyKillFocus() const
{
    HWND parent = GetParent();
    if (!parent) return;
    // The header lives on the stack, which is enough because SendMessage returns only after the
    // parent has handled it; the parent must not keep the pointer.
    NMHDR header{hwnd(), static_cast<UINT_PTR>(GetDlgCtrlID()), kNotifyKillFocus};
    qvp::SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(header.idFrom), reinterpret_cast<LPARAM>(&header));
}

LRESULT CQVEditCtrl::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CHAR:
        if (!numeric_) break;
        OnNumericChar(static_cast<char32_t>(wp));
        return 0;
    case WM_PASTE:
        if (!numeric_) break;
        OnPaste();
        return 0;
    case WM_KEYDOWN: {
        // The edit control pastes on Ctrl+V and Shift+Insert without a WM_PASTE: filter those too.
        const bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
        // Shift+Insert counts only without Ctrl, while Ctrl+V counts with or without Shift.
        const bool paste = (ctrl && wp == 'V') || (shift && !ctrl && wp == static_cast<WPARAM>(VK_INSERT));
        if (!numeric_ || !paste) break;
        OnPaste();
        return 0;
    }
    case WM_KILLFOCUS:
        // The parent hears of it before the edit control has processed the loss of focus; the
        // break then lets the normal handling run.
        NotifyKillFocus();
        break;
    default: break;
    }
    return fw::WindowObject::WindowProc(msg, wp, lp);
}

}  // namespace qvdlg
