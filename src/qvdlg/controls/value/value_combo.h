// CQVValueCombo: an edit box (CQVEditCtrl, ID 1000) with a spin button (CQVSpinButton, ID
// 1001) glued to its right edge, holding one integer between a minimum and a maximum.
//
// Two ways to place it:
//   - over a static placeholder of a dialog template, through the framework's control data
//     exchange (ExchangeControl(dx, id, combo)): the placeholder becomes the combo's window
//     and the combo lays out its children at attachment;
//   - Create(...), which makes a window of the class "QVValueComboClass".
//
// Values: typing (or the spin, or SetValue) that yields a number inside the range, other
// than the current value, makes it the current value and sends kNotifyValueChanged. A number
// outside the range waits for the loss of focus, which clamps it to the range (and an empty
// box becomes the minimum), then sends kNotifyEditFinished.
//
// Notifications to the parent: WM_NOTIFY with a NMVALUECOMBO record (standard header with
// the combo's window and ID, then the current value): kNotifyValueChanged (1) and
// kNotifyEditFinished (0x21). Notification flags: kFlagSilent sends nothing at all;
// kFlagNotifyOnRelease sends nothing while a part of the spin is held down and one
// value-changed notification at its release when the position changed. Dialogs set
// kFlagSilent while they update the combo themselves.
//
// In a dialog:
//     CQVValueCombo gamma_{10, 500, 100};                       // member: range, initial value
//     void DoDataExchange(DataExchange& dx) override { ExchangeControl(dx, 6204, gamma_); }
//     bool OnNotify(WPARAM, LPARAM lp, LRESULT*) override {      // code 1: the value changed
//         auto* n = reinterpret_cast<const NMVALUECOMBO*>(lp); ... n->value ... }
//     gamma_.SetFlags(kFlagSilent); gamma_.SetValue(v); gamma_.SetFlags(0);  // quiet update
#pragma once

#include <cstdint>

#include "platform/core/messages.h"
#include "platform/framework/window_object.h"
#include "qvdlg/controls/value/edit_ctrl.h"
#include "qvdlg/controls/value/spin_button.h"

namespace qvdlg {

// WM_NOTIFY record of the value combo.
struct NMVALUECOMBO {
    qvp::NMHDR hdr;
    int32_t value;  // the current value
};

class CQVValueCombo : public qvp::fw::WindowObject {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    static constexpr const char* kClassName = "QVValueComboClass";
    static constexpr int kEditId = 1000;
    static constexpr int kSpinId = 1001;
    static constexpr qvp::UINT kNotifyValueChanged = 1;
    static constexpr qvp::UINT kNotifyEditFinished = 0x21;
    static constexpr qvp::DWORD kFlagSilent = 0x1;
    static constexpr qvp::DWORD kFlagNotifyOnRelease = 0x2;
    static constexpr int kSpinWidthUnits = 10;  // horizontal dialog units; the spin is 1 pixel wider

    // The fourth argument is accepted for compatibility and has no effect.
    CQVValueCombo(int minimum = 0, int maximum = 0, int initialValue = 0, int unused = 0);
    ~CQVValueCombo() override;

    // Makes a visible child window of the class "QVValueComboClass" with its children and
    // stores `flags`. `text` is never shown. False when the class cannot be registered or
    // the window cannot be created.
    bool Create(const char* text, const qvp::RECT& rect, qvp::HWND parent, int id, qvp::DWORD flags);

    // Writes the value into the edit box and sets the spin's position; neither clamps nor
    // stores it (the edit box's change handling does, and notifies unless the flags forbid).
    int SetValue(int value);
    // The edit box's text now, as a number (0 when it is none; numbers past the 32-bit limits
    // give the nearer limit); not the stored value.
    int GetValue() const;
    // Stores the range, passes it to the spin (with the current value as its position), and
    // sets the text limit and whether the edit box takes a minus sign.
    int SetRange(int minimum, int maximum);
    int SetFlags(qvp::DWORD flags);
    qvp::DWORD GetFlags() const { return flags_; }
    void SetSpinDragMode(int mode) { spin_.SetDragMode(mode); }

    int currentValue() const { return current_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    CQVEditCtrl& edit() { return edit_; }
    CQVSpinButton& spin() { return spin_; }

    // The edit box's text limit for a range: the digits of the bound with the larger
    // magnitude (the minimum on a tie; 0 counts as one digit), plus 1, plus 1 more for a
    // negative minimum. 10..500 gives 4, -100..100 gives 5.
    static int TextLimit(int minimum, int maximum);

protected:
    qvp::LRESULT WindowProc(qvp::UINT msg, qvp::WPARAM wp, qvp::LPARAM lp) override;
    void PreSubclassWindow() override;
    int OnCreate(const qvp::CREATESTRUCT& cs) override;
    bool OnCommand(qvp::WPARAM wp, qvp::LPARAM lp) override;
    bool OnNotify(qvp::WPARAM wp, qvp::LPARAM lp, qvp::LRESULT* result) override;

private:
    // The edit box's number as typed, in 64 bits (0 when it is none).
    long long TypedNumber() const;

    bool BuildChildren(int spinRight);
    void ApplyTextRules();
    void OnEditChanged();
    void Validate(bool editLostFocus);
    void Notify(qvp::UINT code);

    int minimum_, maximum_, initial_, current_;
    qvp::DWORD flags_ = 0;
    CQVEditCtrl edit_;
    CQVSpinButton spin_{true};
    qvp::HFONT font_ = nullptr;
    int spinWidth_ = 0, spinHeight_ = 0;
    bool building_ = false;         // children being set up: text changes are not typing
    bool valueChangeSent_ = false;  // set when the change handling notified (see Validate)
};

}  // namespace qvdlg
