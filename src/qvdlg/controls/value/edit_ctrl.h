// CQVEditCtrl: an edit-control subclass that, in numeric mode, filters keystrokes and pastes
// to a number, and reports its loss of focus (in every mode).
//
// Numeric mode (off after construction: the control is a plain edit box):
//   - digits are typed as usual, except that with a "." in the text, nothing selected and
//     the caret after the ".", a digit beyond kMaxDecimals decimals is dropped silently; a
//     "-" that ends up anywhere but first is moved to the front;
//   - "." only while decimals are allowed, else a beep (a second "." is not refused);
//   - "-" only while minus is allowed, else a beep; "+" and "-" toggle the sign (a beep for
//     "+" without a minus, and for "-" on a text that already has one or is exactly "0");
//   - control characters (Backspace and the like) go to the edit control; any other
//     character beeps and is dropped;
//   - a paste takes the clipboard's text only when it is a number the rules allow (with no
//     selection: digits, at most one allowed "-", at most one allowed "."; over a selection:
//     digits only); otherwise nothing happens.
// Loss of focus: WM_NOTIFY to the parent with the standard header (this window, its control
// ID, kNotifyKillFocus), then the edit control's own handling.
#pragma once

#include <string>

#include "platform/framework/window_object.h"

namespace qvdlg {

class CQVEditCtrl : public qvp::fw::WindowObject {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    static constexpr qvp::UINT kNotifyKillFocus = 1;
    static constexpr int kMaxDecimals = 2;

    CQVEditCtrl() = default;

    // Creates a system "Edit" with `style` (WS_CHILD added) and `exStyle`, and binds to it.
    bool Create(qvp::DWORD style, const qvp::RECT& rect, qvp::HWND parent, int id, qvp::DWORD exStyle);

    // Each answers 1.
    int SetNumeric(bool on);
    // Switching decimals off deletes the text from its "." to the end; switching minus off
    // deletes the first "-". Either way the whole text is then selected, scrolled into view
    // and deselected.
    int SetDecimalsAllowed(bool on);
    int SetMinusAllowed(bool on);
    // Writes `value` as "%d" while minus is allowed, else as "%u"; selection steps as above.
    int SetInteger(int value);
    // The text as a number (strtod); 0 when numeric mode is off.
    double GetDouble() const;

    bool numeric() const { return numeric_; }
    bool decimalsAllowed() const { return decimalsAllowed_; }
    bool minusAllowed() const { return minusAllowed_; }

protected:
    qvp::LRESULT WindowProc(qvp::UINT msg, qvp::WPARAM wp, qvp::LPARAM lp) override;

private:
    void OnNumericChar(char32_t ch);
    void OnDigit();
    void OnPlus();
    void OnMinus();
    void OnPaste();
    bool PasteAllowed(const std::string& text, bool hasSelection) const;
    void ReplaceText(const std::string& text);
    void SelectAllAndClear();
    void LeaveCaretAfterMinus();
    void MoveMinusToFront(std::string text);
    void GetSelection(int& start, int& end) const;
    void NotifyKillFocus() const;

    bool numeric_ = false;
    bool decimalsAllowed_ = false;
    bool minusAllowed_ = false;
};

}  // namespace qvdlg
