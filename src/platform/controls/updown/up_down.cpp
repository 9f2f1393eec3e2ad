/*
 * Steps an integer within a range from arrow presses, a repeat timer, keys or messages, and keeps
 * a buddy window's text in line with it. The stepping paths meet in Step, which asks the parent,
 * limits or wraps the result, rewrites the buddy's text and then reports the scroll. Mouse presses
 * and buddy keys call ReadBuddy first, so typed text becomes the starting position. A press lasts
 * from OnButtonDown to OnButtonUp, and pressed_ is the state that the timer, painting and mouse
 * moves share. The key hook refers back to this object, so it has to leave the buddy before the
 * object is freed.
 */
#include "platform/controls/updown/up_down.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/timer.h"
#include "platform/core/window_api.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/frame_draw.h"
#include "platform/gdi/sys_color.h"

namespace qvp {

// Steps the position from the buddy's Up and Down keys (UDS_ARROWKEYS).
class UpDown::BuddyKeys : public WindowSubclass {
public:
    explicit BuddyKeys(UpDown& owner) : owner_(owner) {}
    LRESULT SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) override
    {
        // Other messages may carry the same number in wParam (a typed '&' equals VK_UP), so the
        // message is tested too and anything but a key press or release is passed on.
        bool arrow = wp == static_cast<WPARAM>(VK_UP) || wp == static_cast<WPARAM>(VK_DOWN);
        if (arrow && (owner_.style() & UDS_ARROWKEYS) && owner_.enabled()) {
            if (msg == WM_KEYDOWN) {
                // Takes over what the user typed, so the step starts from the visible number. If
                // the text is no valid number, the step starts from the last good position.
                owner_.ReadBuddy();
                owner_.Step(wp == static_cast<WPARAM>(VK_UP) ? 1 : -1);
                return 0;
            }
            if (msg == WM_KEYUP) {
                // The key's release ends the scroll just as a mouse release does.
                owner_.ReportScroll(SB_ENDSCROLL);
                return 0;
            }
        }
        return DefSubclassProc(hwnd, msg, wp, lp);
    }

private:
    UpDown& owner_;
};

UpDown::UpDown() = default;
UpDown::~UpDown()
{
    // The buddy may outlive this control, and its subclass entry points at buddy_keys_, which is
    // freed right after this body.
    if (buddy_keys_ && IsWindow(buddy_)) RemoveWindowSubclass(buddy_, buddy_keys_.get());
}

// ---- Position ----

std::string UpDown::FormatPosition(int value) const
{
    char digits[32];
    if (base_ == 16) {
        std::snprintf(digits, sizeof digits, "0x%04X", static_cast<unsigned>(value));
        return digits;
    }
    std::snprintf(digits, sizeof digits, "%d", value);
    if (style() & UDS_NOTHOUSANDS) return digits;
    std::string plain = digits, out;
    size_t first = plain[0] == '-' ? 1 : 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        // The digits left to write are counted from the end, and the first digit never gets a
        // comma: "-1234567" becomes "-1,234,567", while "-123" stays as it is.
        if (i > first && (plain.size() - i) % 3 == 0) out += ',';
        out += plain[i];
    }
    return out;
}

void UpDown::UpdateBuddyText() const
{
    if (!(style() & UDS_SETBUDDYINT) || !IsWindow(buddy_)) return;
    SetWindowText(buddy_, FormatPosition(pos_).c_str());
}

bool UpDown::ReadBuddy()
{
    // With no text to read, pos_ is already the truth, so this counts as success.
    if (!(style() & UDS_SETBUDDYINT) || !IsWindow(buddy_)) return true;
    std::string text = GetWindowTextString(buddy_);
    // Drops the separators that FormatPosition puts in, since strtol would stop at the first one.
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    if (text.empty()) return false;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, base_ == 16 ? 16 : 10);
    // Trailing characters reject the whole text, so "12x" leaves pos_ alone instead of becoming
    // 12.
    if (!end || *end != 0) return false;
    if (value < std::min(min_, max_) || value > std::max(min_, max_)) return false;
    pos_ = static_cast<int>(value);
    return true;
}

// Limits the value to the range in whichever order its ends are given, and answers the old
// position. Unlike Step it neither asks the parent nor reports a scroll.
int UpDown::SetPos(int value)
{
    int previous = pos_;
    pos_ = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    UpdateBuddyText();
    return previous;
}

void UpDown::ReportScroll(int code) const
{
    // Only the low 16 bits of the position fit in wParam: 70000 arrives as 4464. A parent with a
    // larger range has to query the position with UDM_GETPOS32.
    if (HWND p = parent())
        SendMessage(p, (style() & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos_)),
                    reinterpret_cast<LPARAM>(hwnd()));
}

bool UpDown::Step(int direction, int increment)
{
    if (min_ == max_) return false;
    // The "maximum" may be below the "minimum": the arrows then count down.
    int delta = direction * increment * (max_ < min_ ? -1 : 1);
    // The parent sees the signed change after the range's direction is applied. With the default
    // range of 100 to 0, an upper arrow press proposes -1.
    NMUPDOWN nm{};
    nm.iPos = pos_;
    nm.iDelta = delta;
    if (NotifyParent(&nm.hdr, UDN_DELTAPOS) != 0) return false;
    // Read back because the parent may have rewritten it. The new value can be of any size, so the
    // sum below is taken in 64 bits before it is limited.
    delta = nm.iDelta;
    int lo = std::min(min_, max_), hi = std::max(min_, max_);
    int64_t target = static_cast<int64_t>(pos_) + delta;
    if (target < lo || target > hi) {
        // Wrapping lands exactly on the opposite end and drops the surplus: in 0 to 10, a step of
        // 5 from 9 goes to 0, not to 3.
        if (style() & UDS_WRAP) target = target < lo ? hi : lo;
        else target = std::clamp<int64_t>(target, lo, hi);
    }
    // A step that is stopped at an end, or that the parent reduced to zero, causes no text change
    // and no scroll message.
    if (target == pos_) return false;
    pos_ = static_cast<int>(target);
    // The text is written before the report, so a parent that reads the buddy while handling the
    // scroll finds the new number.
    UpdateBuddyText();
    ReportScroll(SB_THUMBPOSITION);
    return true;
}

// ---- Buddy ----

void UpDown::SetBuddy(HWND buddy)
{
    // One hook object serves whichever window is the buddy, so it leaves the old one before
    // joining the new one. A null or dead handle just detaches.
    if (buddy_keys_ && IsWindow(buddy_)) RemoveWindowSubclass(buddy_, buddy_keys_.get());
    buddy_ = IsWindow(buddy) ? buddy : nullptr;
    if (!buddy_) return;
    if (!buddy_keys_) buddy_keys_ = std::make_unique<BuddyKeys>(*this);
    SetWindowSubclass(buddy_, buddy_keys_.get());
    AlignToBuddy();
    UpdateBuddyText();
}

// Shrinks the buddy and puts the arrows in the space gained, so the pair keeps the buddy's old
// outer edges. With UDS_ALIGNRIGHT, a buddy from 10 to 110 and arrows 18 wide, the buddy ends at
// 94 and the arrows run from 92 to 110. If both alignment styles are set, left wins.
void UpDown::AlignToBuddy()
{
    DWORD st = style();
    if (!(st & (UDS_ALIGNLEFT | UDS_ALIGNRIGHT)) || !buddy_) return;
    HWND p = GetParent(buddy_);
    RECT bud, self;
    GetWindowRect(buddy_, &bud);
    GetWindowRect(hwnd(), &self);
    // GetWindowRect answers screen coordinates, but SetWindowPos places a child relative to its
    // parent. Both windows are then placed in these coordinates, so they need the same parent.
    MapWindowPoints(nullptr, p, reinterpret_cast<POINT*>(&bud), 2);
    int width = RectWidth(self);
    constexpr int kOverlap = 2;  // the arrows cover the buddy's border
    int x;
    if (st & UDS_ALIGNLEFT) {
        x = bud.left;
        bud.left += width - kOverlap;
    } else {
        bud.right -= width - kOverlap;
        x = bud.right - kOverlap;
    }
    SetWindowPos(buddy_, nullptr, bud.left, bud.top, RectWidth(bud), RectHeight(bud), SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(hwnd(), nullptr, x, bud.top, width, RectHeight(bud), SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- Mouse and timer ----

RECT UpDown::ArrowRect(Arrow arrow) const
{
    RECT rc;
    GetClientRect(hwnd(), &rc);
    if (style() & UDS_HORZ) {
        // With an odd size the spare pixel goes to the second button. The halves share an edge but
        // do not overlap, because PtInRect leaves out the right and bottom edges.
        int mid = rc.right / 2;
        return arrow == Arrow::kDecrement ? RECT{0, 0, mid, rc.bottom} : RECT{mid, 0, rc.right, rc.bottom};
    }
    int mid = rc.bottom / 2;
    return arrow == Arrow::kIncrement ? RECT{0, 0, rc.right, mid} : RECT{0, mid, rc.right, rc.bottom};
}

UpDown::Arrow UpDown::ArrowAt(POINT pt) const
{
    RECT inc = ArrowRect(Arrow::kIncrement), dec = ArrowRect(Arrow::kDecrement);
    if (PtInRect(&inc, pt)) return Arrow::kIncrement;
    if (PtInRect(&dec, pt)) return Arrow::kDecrement;
    return Arrow::kNone;
}

void UpDown::OnButtonDown(POINT pt)
{
    Arrow arrow = ArrowAt(pt);
    if (arrow == Arrow::kNone) return;
    // Focus moves before the text is read, so whatever the buddy does on gaining focus has already
    // happened.
    if (buddy_ && GetFocus() != buddy_ && IsWindowEnabled(buddy_)) SetFocus(buddy_);
    ReadBuddy();
    // The press is recorded in full before Step, whose messages to the parent can lead back into
    // this control.
    pressed_ = arrow;
    pointer_on_pressed_ = true;
    press_time_ = GetTickCount();
    SetCapture(hwnd());
    Invalidate();
    Step(arrow == Arrow::kIncrement ? 1 : -1);
    SetTimer(hwnd(), kRepeatTimer, kFirstRepeatDelay, nullptr);
}

void UpDown::OnTimer()
{
    // If the press ended while OnButtonDown was still inside Step, the timer was started after
    // OnButtonUp had run. It is stopped here on its first tick.
    if (pressed_ == Arrow::kNone) {
        KillTimer(hwnd(), kRepeatTimer);
        return;
    }
    // Setting the same timer again replaces the first delay of 500 ms with the 50 ms repeat.
    SetTimer(hwnd(), kRepeatTimer, kRepeatInterval, nullptr);
    // While the pointer is off the arrow the timer keeps running, so stepping resumes as soon as
    // it returns. The time away still counts toward acceleration.
    if (!pointer_on_pressed_) return;
    // The unsigned difference stays right when the tick count wraps around to zero.
    DWORD held_seconds = (GetTickCount() - press_time_) / 1000;
    UINT increment = 1;
    // The last entry that has been reached wins, so the table must be sorted by rising nSec. With
    // the default table, 3 seconds of holding gives steps of 5, and 5 seconds gives 20.
    for (const UDACCEL& a : accel_)
        if (held_seconds >= a.nSec) increment = a.nInc;
    // An entry with nInc of zero still steps by one.
    Step(pressed_ == Arrow::kIncrement ? 1 : -1, static_cast<int>(std::max<UINT>(1, increment)));
}

void UpDown::OnButtonUp()
{
    if (pressed_ == Arrow::kNone) return;
    // Cleared before the capture is released, because the resulting WM_CAPTURECHANGED calls this
    // method again. That second call returns at the check above, so SB_ENDSCROLL is reported once.
    pressed_ = Arrow::kNone;
    KillTimer(hwnd(), kRepeatTimer);
    if (GetCapture() == hwnd()) ReleaseCapture();
    ReportScroll(SB_ENDSCROLL);
    Invalidate();
}

void UpDown::Paint()
{
    BufferedPaint paint(hwnd());
    HDC dc = paint.dc();
    if (!dc) return;
    bool horizontal = (style() & UDS_HORZ) != 0;
    for (Arrow arrow : {Arrow::kIncrement, Arrow::kDecrement}) {
        RECT rc = ArrowRect(arrow);
        bool pushed = enabled() && pressed_ == arrow && pointer_on_pressed_;
        UINT state = DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0u);
        DrawFrameControl(dc, &rc, DFC_BUTTON, state);
        // The arrow is drawn here rather than as a scroll arrow so that it stays visible
        // in the half-height buttons of a vertical control.
        int w = RectWidth(rc), h = RectHeight(rc);
        // A button 16 wide and 11 high gives size 3, which is drawn as rows of 1, 3 and 5 pixels.
        // The lower limit of 2 keeps an arrow in very small buttons.
        int size = std::max(2, std::min(w, h) / 3);  // the triangle's height
        int cx = rc.left + w / 2 + (pushed ? 1 : 0), cy = rc.top + h / 2 + (pushed ? 1 : 0);
        COLORREF ink = GetSysColor(enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
        bool forward = arrow == Arrow::kIncrement;
        for (int i = 0; i < size; ++i) {
            // Row i of the triangle, from its tip; vertical arrows point up (increment) or down.
            int half = i;
            RECT row;
            if (!horizontal) {
                int y = forward ? cy - size / 2 + i : cy + size / 2 - i;
                row = RECT{cx - half, y, cx + half + 1, y + 1};
            } else {
                int x = forward ? cx + size / 2 - i : cx - size / 2 + i;
                row = RECT{x, cy - half, x + 1, cy + half + 1};
            }
            FillSolidRect(dc, row, ink);
        }
    }
}

// ---- Messages ----

LRESULT UpDown::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    switch (msg) {
    case WM_CREATE:
        if (style() & UDS_AUTOBUDDY) SetBuddy(GetWindow(hwnd(), GW_HWNDPREV));
        return 0;
    case WM_DESTROY:
        // Unhooks while the buddy can still be reached. Clearing buddy_ then makes the destructor
        // skip the same work.
        if (buddy_keys_ && IsWindow(buddy_)) RemoveWindowSubclass(buddy_, buddy_keys_.get());
        buddy_ = nullptr;
        return 0;
    case WM_PAINT: Paint(); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnButtonDown(pt); return 0;
    case WM_MOUSEMOVE:
        if (pressed_ != Arrow::kNone) {
            bool on = ArrowAt(pt) == pressed_;
            if (on != pointer_on_pressed_) {
                pointer_on_pressed_ = on;
                Invalidate();
            }
        }
        return 0;
    case WM_LBUTTONUP: OnButtonUp(); return 0;
    case WM_CAPTURECHANGED:
        // Capture taken by another window ends the press, since the button's release would no
        // longer arrive here.
        if (reinterpret_cast<HWND>(lp) != hwnd()) OnButtonUp();
        return 0;
    case WM_TIMER:
        if (wp == kRepeatTimer) OnTimer();
        return 0;
    case WM_KEYDOWN:
        if ((style() & UDS_ARROWKEYS) && (wp == static_cast<WPARAM>(VK_UP) || wp == static_cast<WPARAM>(VK_DOWN))) {
            Step(wp == static_cast<WPARAM>(VK_UP) ? 1 : -1);
            return 0;
        }
        return ControlBase::WindowProc(msg, wp, lp);

    case UDM_SETRANGE:
        // The maximum is in the low word, and both words are read as signed, so 0xFFFF means -1. A
        // position outside the new range stays until SetPos or a completed Step brings it in.
        max_ = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lp)));
        min_ = static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lp)));
        return 0;
    case UDM_GETRANGE: return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(max_), static_cast<WORD>(min_)));
    case UDM_SETRANGE32:
        min_ = static_cast<int>(static_cast<intptr_t>(wp));
        max_ = static_cast<int>(lp);
        return 0;
    case UDM_GETRANGE32:
        if (wp) *reinterpret_cast<int*>(wp) = min_;
        if (lp) *reinterpret_cast<int*>(lp) = max_;
        return 0;
    case UDM_SETPOS: return static_cast<int16_t>(SetPos(static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lp)))));
    case UDM_SETPOS32: return SetPos(static_cast<int>(lp));
    case UDM_GETPOS: {
        bool ok = ReadBuddy();
        // A high word of 1 says the buddy's text was not usable, and the low word then holds the
        // last good position.
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(pos_), ok ? 0 : 1));
    }
    case UDM_GETPOS32: {
        bool ok = ReadBuddy();
        if (lp) *reinterpret_cast<BOOL*>(lp) = ok ? FALSE : TRUE;
        return pos_;
    }
    case UDM_SETBUDDY: {
        HWND old = buddy_;
        SetBuddy(reinterpret_cast<HWND>(wp));
        return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(buddy_);
    case UDM_SETACCEL: {
        const auto* a = reinterpret_cast<const UDACCEL*>(lp);
        if (!a || wp == 0) return FALSE;
        accel_.assign(a, a + wp);
        return TRUE;
    }
    case UDM_GETACCEL: {
        auto* out = reinterpret_cast<UDACCEL*>(lp);
        size_t n = std::min(accel_.size(), static_cast<size_t>(wp));
        if (out) std::copy_n(accel_.begin(), n, out);
        // Answers the full table size even when fewer entries were copied, so a caller can ask
        // with a count of 0 and then allocate.
        return static_cast<LRESULT>(accel_.size());
    }
    case UDM_SETBASE: {
        // Zero marks a refused base, and a successful change answers the previous one, 10 or 16.
        if (wp != 10 && wp != 16) return 0;
        int old = base_;
        base_ = static_cast<int>(wp);
        UpdateBuddyText();
        return old;
    }
    case UDM_GETBASE: return base_;
    default:
        return ControlBase::WindowProc(msg, wp, lp);
    }
}

}  // namespace qvp
