// UpDown: the "msctls_updown32" window class — two arrow buttons that step an integer
// position within a 32-bit range, optionally shown as the text of a buddy window
// (UDS_SETBUDDYINT, decimal with or without thousands separators, or hexadecimal), placed
// against the buddy (UDS_ALIGNRIGHT/LEFT), stepped by the buddy's Up/Down keys
// (UDS_ARROWKEYS), wrapping or not (UDS_WRAP). A press makes the first step at once, then
// the control's own repeat timer (WM_TIMER kRepeatTimer, which a subclass may swallow)
// steps faster as the accelerators say. Each step asks the parent first (UDN_DELTAPOS,
// which may refuse or change it) and reports WM_VSCROLL/WM_HSCROLL with SB_THUMBPOSITION;
// the release reports SB_ENDSCROLL. The default range is 100 … 0: the upper arrow moves
// toward the "maximum" 0, as is conventional.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/control_base.h"
#include "platform/controls/updown/updown_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class UpDown : public ControlBase {
public:
    UpDown();
    ~UpDown() override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

    int pos() const { return pos_; }
    HWND buddy() const { return buddy_; }
    // +1 steps toward the maximum (upper or right arrow), -1 toward the minimum. Answers
    // whether the position changed.
    bool Step(int direction, int increment = 1);
    // The buddy text for a position, as UDS_SETBUDDYINT writes it.
    std::string FormatPosition(int value) const;

    static constexpr UINT_PTR kRepeatTimer = 0x5544;  // unlikely to clash with a subclass's timers
    static constexpr UINT kFirstRepeatDelay = 500;
    static constexpr UINT kRepeatInterval = 50;

private:
    enum class Arrow { kNone, kIncrement, kDecrement };
    class BuddyKeys;

    RECT ArrowRect(Arrow arrow) const;
    Arrow ArrowAt(POINT pt) const;
    void SetBuddy(HWND buddy);
    void AlignToBuddy();
    void UpdateBuddyText() const;
    bool ReadBuddy();  // takes the buddy's number as the position; false when it is no number in range
    int SetPos(int value);
    void ReportScroll(int code) const;
    void OnButtonDown(POINT pt);
    void OnButtonUp();
    void OnTimer();
    void Paint();

    int min_ = 100, max_ = 0, pos_ = 0;
    int base_ = 10;
    std::vector<UDACCEL> accel_{{0, 1}, {2, 5}, {5, 20}};
    HWND buddy_ = nullptr;
    std::unique_ptr<BuddyKeys> buddy_keys_;
    Arrow pressed_ = Arrow::kNone;
    bool pointer_on_pressed_ = false;
    DWORD press_time_ = 0;
};

}  // namespace qvp
QVP_EXPORT_END
