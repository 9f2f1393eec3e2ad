/*
 * Turns presses, drags and timer ticks on a system up-down control into position changes, and
 * paints the control itself. WindowProc routes mouse messages to OnPress, OnPointerMove and
 * OnRelease, which share pressed_ and the start values recorded at the press. An arrow press is
 * passed to the system control for its first step, after which OnRepeatTick moves the position; a
 * drag computes each position afresh from those start values. Painting and hit testing both read
 * geometry_, so UpdateLayout has to run after a change of size or orientation. The parent hears of
 * all this through WM_NOTIFY and scroll messages.
 */
#include "qvdlg/controls/value/spin_button.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/controls/gdi_helpers.h"
#include "platform/controls/updown/up_down.h"
#include "platform/controls/updown/updown_defs.h"
#include "platform/platform.h"
#include "platform/resources/resource_module.h"
#include "qvdlg/controls/value/value_resources.h"
#include "qvdlg/resources/value_control_resources.h"

namespace qvdlg {

using namespace qvp;

const fw::RuntimeClass CQVSpinButton::kClass{"CQVSpinButton", &fw::WindowObject::kClass, fw::Factory<CQVSpinButton>};
// UDS_SETBUDDYINT makes the control write its position into the buddy's text. UDS_NOTHOUSANDS
// matters to the combo, whose strtoll stops at a separator: "1,234" would be read as 1.
const DWORD CQVSpinButton::kDefaultStyle = WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;

namespace {

constexpr int kDragZoneGap = 5;      // z with a drag zone
constexpr int kNoDragZoneGap = 1;    // z without
constexpr int kMinPaintedZone = 4;   // narrower drag zones are filled, not drawn as a button
constexpr int kRepeatBaseMs = 150;   // repeat interval = base - step x count while accelerating
constexpr int kRepeatStepMs = 10;
// The interval is last set at count 11, giving 150 - 10 x 11 = 40 ms. Raising this or the step
// must keep that result positive, because it is cast to an unsigned timer delay.
constexpr int kAcceleratingTicks = 10;

}  // namespace

CQVSpinButton::CQVSpinButton(bool dragEnabled) : dragEnabled_(dragEnabled) {}

CQVSpinButton::~CQVSpinButton() = default;

bool CQVSpinButton::Create(DWORD style, const RECT& rect, HWND parent, int id)
{
    RegisterControlClasses();
    if (!CreateEx(0, "msctls_updown32", "", style | WS_CHILD, rect, parent, id)) return false;
    // Orientation, cursor and layout are read from the finished window, so this has to follow
    // CreateEx.
    PreSubclassWindow();
    return true;
}

void CQVSpinButton::PreSubclassWindow()
{
    // Must come first: both the cursor choice and the axis used by UpdateLayout depend on it.
    // WM_STYLECHANGED runs this method again, as UDS_HORZ may have changed.
    horizontal_ = (GetWindowLong(hwnd(), GWL_STYLE) & UDS_HORZ) != 0;
    dragCursor_ = LoadResourceCursor(ValueControlResources(), horizontal_ ? kSpinDragCursorHorzId : kSpinDragCursorVertId);
    UpdateLayout();
}

// ---- Position and range ----

void CQVSpinButton::SetPos(int position) { SendMessage(UDM_SETPOS32, 0, static_cast<LPARAM>(position)); }

int CQVSpinButton::GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS32, 0, 0)); }

void CQVSpinButton::SetRange(int minimum, int maximum)
{
    rangeMin_ = minimum;
    rangeMax_ = maximum;
    SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(static_cast<intptr_t>(minimum)), static_cast<LPARAM>(maximum));
}

void CQVSpinButton::GetRange(int& minimum, int& maximum) const
{
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&minimum), reinterpret_cast<LPARAM>(&maximum));
}

int CQVSpinButton::PositionFromTravel(int travel) const
{
    // The sum is done in 64 bits, so a start near INT_MAX plus the travel cannot overflow before
    // the clamp.
    const int64_t start = dragStartPosition_;
    int64_t position = 0;
    if (dragMode_ == 0) {
        position = start + travel;
    } else if (dragMode_ == 1) {
        // Scale the travel by the room left on the screen, so that either end of the range
        // is reached before the pointer reaches the screen's edge.
        int s = dragStartCoordinate_;
        // Moves a press on the screen's first or last pixel one pixel inward, which leaves at
        // least one pixel of room on either side to divide by.
        if (s == 0) s = 1;
        else if (s == screenExtent_ - 1) s -= 1;
        const int64_t roomAfter = static_cast<int64_t>(screenExtent_) - s - 1;
        // Increase means right when horizontal but up when vertical, so the room for it lies after
        // the pointer in one case and before it in the other.
        const int64_t roomIncrease = horizontal_ ? roomAfter : s;
        const int64_t roomDecrease = horizontal_ ? s : roomAfter;
        auto scaled = [travel](int64_t span, int64_t room) -> int64_t {
            return room > 0 ? std::llround(static_cast<double>(travel) * static_cast<double>(span) / static_cast<double>(room)) : 0;
        };
        // Example, vertical: screen 1000, press at 400, range 0..100, start 50. The room is 400 up
        // and 599 down, so a travel of 200 gives up = 200 x 50 / 400 = 25 and down = 17, and the
        // position becomes 75.
        const int64_t up = scaled(rangeMax_ - start, roomIncrease);
        const int64_t down = scaled(start - rangeMin_, roomDecrease);
        // The larger result wins because one span can be zero: a drag starting at the maximum has
        // up = 0 and can move back only by the down scale.
        position = start + (std::llabs(up) > std::llabs(down) ? up : down);
    }
    // An up-down range may be reversed, with the minimum above the maximum, while std::clamp
    // requires lo <= hi.
    const int64_t lo = std::min(rangeMin_, rangeMax_), hi = std::max(rangeMin_, rangeMax_);
    return static_cast<int>(std::clamp(position, lo, hi));
}

// ---- Geometry ----

CQVSpinButton::Geometry CQVSpinButton::ComputeGeometry(int length, bool dragEnabled)
{
    const int z = dragEnabled ? kDragZoneGap : kNoDragZoneGap;
    Geometry g{length, z, length - z};
    // At a length of 3z or less the arrows keep z pixels each. With z = 5, length 12 leaves a gap
    // of 2 (5 to 7), and length 8 makes the arrows overlap (5 and 3).
    if (z >= length - 2 * z) return g;
    // Arrows grow in turn, the first one ahead. Length 20 with z = 5 starts at 5 and 15 and ends
    // at 8 and 13: arrows of 8 and 7 pixels around a zone of 5.
    while (g.secondArrowStart - g.firstArrowEnd > z) {
        ++g.firstArrowEnd;
        if (g.secondArrowStart - g.firstArrowEnd > z) --g.secondArrowStart;
    }
    return g;
}

void CQVSpinButton::UpdateLayout()
{
    const RECT client = GetClientRect();
    clientWidth_ = RectWidth(client);
    clientHeight_ = RectHeight(client);
    // Uses horizontal_ as it stands, so the orientation must be up to date before this call.
    geometry_ = ComputeGeometry(horizontal_ ? clientWidth_ : clientHeight_, dragEnabled_);
}

RECT CQVSpinButton::PartRect(Part part) const
{
    int from = 0, to = 0;
    switch (part) {
    case kFirstArrow: to = geometry_.firstArrowEnd; break;
    case kDragZone: from = geometry_.firstArrowEnd; to = geometry_.secondArrowStart; break;
    case kSecondArrow: from = geometry_.secondArrowStart; to = geometry_.length; break;
    case kNoPart: break;
    }
    return horizontal_ ? RECT{from, 0, to, clientHeight_} : RECT{0, from, clientWidth_, to};
}

CQVSpinButton::Part CQVSpinButton::PartAt(POINT client) const
{
    // The pointer can be outside while the mouse is captured, so the bounds are tested before the
    // parts.
    if (client.x < 0 || client.y < 0 || client.x >= clientWidth_ || client.y >= clientHeight_) return kNoPart;
    const int along = horizontal_ ? client.x : client.y;
    if (along < geometry_.firstArrowEnd) return kFirstArrow;
    if (along >= geometry_.secondArrowStart) return kSecondArrow;
    if (dragEnabled_) return kDragZone;
    return along < geometry_.length / 2 ? kFirstArrow : kSecondArrow;  // a sliver between the arrows
}

// ---- Notifications ----

void CQVSpinButton::Notify(UINT code) const
{
    HWND parent = GetParent();
    if (!parent) return;
    // The header lives on the stack, which works because SendMessage returns only after the parent
    // has handled it.
    NMHDR header{hwnd(), static_cast<UINT_PTR>(GetDlgCtrlID()), code};
    qvp::SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(header.idFrom), reinterpret_cast<LPARAM>(&header));
}

void CQVSpinButton::ReportTrack() const
{
    HWND parent = GetParent();
    if (!parent) return;
    const UINT msg = horizontal_ ? WM_HSCROLL : WM_VSCROLL;
    // Sends the position read back from the control, so SetPos has to come first, as in
    // OnPointerMove.
    qvp::SendMessage(parent, msg, MAKEWPARAM(SB_THUMBTRACK, GetPos()), 0);
}

// ---- Pointer ----

int CQVSpinButton::ScreenCoordinate(POINT client) const
{
    ClientToScreen(hwnd(), &client);
    return horizontal_ ? client.x : client.y;
}

int CQVSpinButton::TravelTo(POINT client) const
{
    // Measured in screen coordinates, the same scale as dragStartCoordinate_ and screenExtent_,
    // which PositionFromTravel combines with it.
    const int travel = ScreenCoordinate(client) - dragStartCoordinate_;
    return horizontal_ ? travel : -travel;  // moving up counts as increase
}

bool CQVSpinButton::UpdateCursor(POINT client) const
{
    const bool overZone = dragEnabled_ && PartAt(client) == kDragZone;
    // While the zone is pressed the drag cursor stays, even with the pointer outside the zone.
    // False tells WM_SETCURSOR to fall back to the default handling.
    if ((pressed_ != kDragZone && !overZone) || !dragCursor_) return false;
    SetCursor(dragCursor_);
    return true;
}

void CQVSpinButton::OnPress(POINT client)
{
    // Sent before pressed_ changes. The combo answers by moving the focus to its edit, so that
    // happens before the press begins.
    Notify(kNotifyFocus);
    pressed_ = PartAt(client);
    // Remembered before the system control makes its first step, so that a single click on
    // an arrow counts as a change at the release.
    positionAtPress_ = GetPos();
    if (pressed_ == kFirstArrow || pressed_ == kSecondArrow) {
        repeatDirection_ = pressed_ == kFirstArrow ? 1 : -1;
        repeatPhase_ = 0;
        repeatCount_ = 0;
        repeating_ = true;
        // This timer has its own id, apart from the system control's, so WM_TIMER can tell the two
        // repeats apart.
        SetTimer(hwnd(), kRepeatTimerId, kFirstRepeatDelayMs, nullptr);
        Default();  // the system control steps once and captures the mouse
    } else if (pressed_ == kDragZone) {
        UpdateCursor(client);
        // Read from the control again, since the range may have been set by a message that did not
        // pass through SetRange.
        GetRange(rangeMin_, rangeMax_);
        dragStartPosition_ = GetPos();
        dragStartCoordinate_ = ScreenCoordinate(client);
        screenExtent_ = GetSystemMetrics(horizontal_ ? SM_CXSCREEN : SM_CYSCREEN);
        // Capture keeps the moves and the release coming here after the pointer leaves the
        // control.
        SetCapture(hwnd());
    }
    RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Notify(kNotifyPressed);
}

void CQVSpinButton::OnPointerMove(POINT client)
{
    if (pressed_ == kDragZone && !repeating_) {
        // Computed from the start of the drag and not from the last position, so rounding does not
        // add up and returning to the start point restores the start value.
        SetPos(PositionFromTravel(TravelTo(client)));
        ReportTrack();
    }
    UpdateCursor(client);
    Notify(kNotifyMouseMove);
}

void CQVSpinButton::OnRelease(POINT client)
{
    // ReleaseCapture sends WM_CAPTURECHANGED before it returns; without this flag the handler
    // would treat our own release as a lost capture and release again.
    releasing_ = true;
    StopRepeat();
    if (pressed_ == kDragZone) {
        if (GetCapture() == hwnd()) ReleaseCapture();
        const DWORD now = GetTickCount();
        // The time between two releases on the zone decides a double click. The unsigned
        // subtraction stays right when the tick count wraps to zero.
        if (hasLastRelease_ && now - lastDragRelease_ < GetDoubleClickTime()) {
            // A double click: jump to the other end, or to the nearer one (the maximum on a tie).
            int lo = 0, hi = 0;
            GetRange(lo, hi);
            const int pos = GetPos();
            int target = 0;
            // With a range of 0..100, position 100 jumps to 0, 30 jumps to 0 and 50 jumps to 100.
            if (pos == lo) target = hi;
            else if (pos == hi) target = lo;
            else target = static_cast<int64_t>(pos) - lo < static_cast<int64_t>(hi) - pos ? lo : hi;
            SetPos(target);
            // Forgetting this release makes a third quick click start a new pair instead of
            // jumping again.
            hasLastRelease_ = false;
        } else {
            SetPos(PositionFromTravel(TravelTo(client)));
            hasLastRelease_ = true;
            lastDragRelease_ = now;
        }
        dragStartCoordinate_ = 0;
        dragStartPosition_ = 0;
        screenExtent_ = 0;
    }
    pressed_ = kNoPart;
    RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // pressed_ is already cleared here, and must be: a combo with kFlagNotifyOnRelease stays
    // silent while a part is pressed and would drop this change.
    if (GetPos() != positionAtPress_) Notify(kNotifyChanged);
    Default();  // the system control ends its press
    releasing_ = false;
}

void CQVSpinButton::OnLostCapture()
{
    if (pressed_ == kDragZone) {  // no drag position is computed for a lost drag
        pressed_ = kNoPart;
        dragStartCoordinate_ = 0;
        dragStartPosition_ = 0;
        screenExtent_ = 0;
    }
    // Goes through OnRelease, which stops the repeat, reports a changed position and lets the
    // system control end its press. After a lost drag pressed_ is already clear, so the last
    // dragged position stays.
    SendMessage(WM_LBUTTONUP, 0, 0);
    SendMessage(WM_KILLFOCUS, 0, 0);
}

// ---- Auto-repeat ----

void CQVSpinButton::OnRepeatTick()
{
    if (repeatPhase_ == 0) repeatPhase_ = 1;  // the first tick only ends the initial delay
    else SetPos(GetPos() + repeatDirection_);
    ++repeatCount_;
    if (repeatPhase_ == 1) {
        // Setting a timer with the same id replaces its interval. The first tick has count 1 and
        // sets 140 ms, so the first repeated step comes 800 + 140 = 940 ms after the press.
        SetTimer(hwnd(), kRepeatTimerId, static_cast<UINT>(kRepeatBaseMs - kRepeatStepMs * repeatCount_), nullptr);
        if (repeatCount_ > kAcceleratingTicks) repeatPhase_ = 2;  // the interval stays at its last value
    }
}

void CQVSpinButton::StopRepeat()
{
    // Can be called without a running repeat, as a drag's release and WM_DESTROY do.
    if (!repeating_) return;
    KillTimer(hwnd(), kRepeatTimerId);
    repeating_ = false;
    repeatPhase_ = 0;
    repeatCount_ = 0;
}

// ---- Painting ----

void CQVSpinButton::PaintPart(HDC dc, RECT rect, Part part, bool pushed) const
{
    const bool enabled = IsWindowEnabled();
    const int along = horizontal_ ? RectWidth(rect) : RectHeight(rect);
    if (part == kDragZone && along < kMinPaintedZone) {
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        FillSolidRect(dc, rect, RGB(GetRValue(face) / 2, GetGValue(face) / 2, GetBValue(face) / 2));
        return;
    }
    UINT state = DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0u) | (enabled ? 0u : DFCS_INACTIVE);
    DrawFrameControl(dc, &rect, DFC_BUTTON, state);
    if (part == kDragZone) return;

    // A triangle pointing away from the drag zone, about three quarters of the button's
    // width across, narrowed until its rows fit inside the button's length.
    constexpr int kEdge = 2;  // the push button's frame
    const int across = horizontal_ ? RectHeight(rect) : RectWidth(rect);
    int base = std::max(1, across * 3 / 4);
    // An odd base gives a one-pixel tip and equal halves: 16 pixels across give 12, then 11.
    if (base % 2 == 0) --base;
    while (base > 1 && (base + 1) / 2 > along - 2 * kEdge) base -= 2;
    const int rows = (base + 1) / 2;
    if (along - 2 * kEdge < 1) return;

    // Declared before the selection and so destroyed after it; a pen must not be deleted while it
    // is selected.
    GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT)));
    ScopedSelect select(dc, pen.get());
    const int shift = pushed ? 1 : 0;
    const int centreAcross = (horizontal_ ? rect.top + RectHeight(rect) / 2 : rect.left + RectWidth(rect) / 2) + shift;
    const int centreAlong = (horizontal_ ? rect.left : rect.top) + along / 2 + shift;
    const bool pointsBack = part == kFirstArrow;  // toward smaller coordinates
    // Both directions cover the same pixels: 8 rows around 10 put the tip at 6 or at 13, and
    // either way fill 6 to 13.
    const int tip = pointsBack ? centreAlong - rows / 2 : centreAlong + (rows - 1) / 2;
    for (int i = 0; i < rows; ++i) {
        const int at = pointsBack ? tip + i : tip - i;
        if (horizontal_) {
            MoveToEx(dc, at, centreAcross - i, nullptr);
            // LineTo leaves out its end point, hence the + 1. Row i is 2i + 1 pixels wide, so the
            // last row equals base.
            LineTo(dc, at, centreAcross + i + 1);
        } else {
            MoveToEx(dc, centreAcross - i, at, nullptr);
            LineTo(dc, centreAcross + i + 1, at);
        }
    }
}

void CQVSpinButton::Paint()
{
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd(), &ps);
    if (!dc) return;
    PaintPart(dc, PartRect(kFirstArrow), kFirstArrow, pressed_ == kFirstArrow || pressed_ == kDragZone);
    // On a very short control the arrows meet or overlap, and there is no zone to draw.
    if (geometry_.secondArrowStart > geometry_.firstArrowEnd)
        PaintPart(dc, PartRect(kDragZone), kDragZone, pressed_ == kDragZone);
    PaintPart(dc, PartRect(kSecondArrow), kSecondArrow, pressed_ == kSecondArrow || pressed_ == kDragZone);
    EndPaint(hwnd(), &ps);
}

// ---- Messages ----

LRESULT CQVSpinButton::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // Meaningful for the mouse messages alone; others carry something else in lParam. The macros
    // keep the sign, which a captured pointer left of or above the control needs.
    const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    switch (msg) {
    case WM_PAINT: Paint(); return 0;
    // Claims the erase as done, because Paint covers the client area with the parts and an erase
    // first would flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_SIZE: {
        const LRESULT r = Default();
        UpdateLayout();
        return r;
    }
    case WM_STYLECHANGED: {
        const LRESULT r = Default();
        PreSubclassWindow();
        return r;
    }
    case WM_ENABLE: {
        const LRESULT r = Default();
        Invalidate();
        return r;
    }
    case WM_SETFOCUS: {
        const LRESULT r = Default();
        Notify(kNotifyFocus);
        return r;
    }
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click and has to count as a press too,
    // or fast clicks on an arrow would lose steps.
    case WM_LBUTTONDBLCLK: OnPress(pt); return 0;
    case WM_MOUSEMOVE: {
        OnPointerMove(pt);
        return Default();
    }
    case WM_LBUTTONUP: OnRelease(pt); return 0;
    case WM_CAPTURECHANGED: {
        const LRESULT r = Default();
        // Reacts when another window takes the capture during a press. Our own release, and
        // capture that stays with this window, are left out.
        if (!releasing_ && reinterpret_cast<HWND>(lp) != hwnd() && pressed_ != kNoPart) OnLostCapture();
        return r;
    }
    case WM_SETCURSOR: {
        POINT p{};
        // WM_SETCURSOR carries no pointer position, so it is fetched here.
        GetCursorPos(&p);
        ScreenToClient(hwnd(), &p);
        if (LOWORD(static_cast<uintptr_t>(lp)) == HTCLIENT && UpdateCursor(p)) return TRUE;
        return Default();
    }
    case WM_TIMER:
        if (wp == kRepeatTimerId) {
            // A tick already queued when KillTimer ran can still arrive; the flag keeps it from
            // making one more step.
            if (repeating_) OnRepeatTick();
            return 0;
        }
        if (wp == UpDown::kRepeatTimer) {  // the system control's repeat never runs
            KillTimer(hwnd(), UpDown::kRepeatTimer);
            return 0;
        }
        return Default();
    case WM_DESTROY:
        StopRepeat();
        return Default();
    default: return fw::WindowObject::WindowProc(msg, wp, lp);
    }
}

}  // namespace qvdlg
