/*
 * Runs a scroll bar as a window of its own: it turns mouse and keyboard input into WM_VSCROLL or
 * WM_HSCROLL messages to the parent. Input does not change range_.pos; the position moves when an
 * SBM_ message sets it, normally from the parent's handler. A press is held in pressed_ from
 * OnButtonDown to OnButtonUp, and in between either a thumb drag or the repeat timer is at work.
 * Painting and hit testing both take their geometry from Layout, so what is drawn and what is hit
 * agree.
 */
#include "platform/controls/scrollbar/scroll_bar_control.h"

#include "platform/controls/basic/control_defs.h"
#include "platform/controls/gdi_helpers.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/timer.h"
#include "platform/core/window_api.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/frame_draw.h"
#include "platform/gdi/sys_color.h"
#include "platform/system/metrics.h"

namespace qvp {

// Computed afresh from the client size on each call. During a drag the thumb is placed by
// track_pos_, so it follows the pointer even if the parent leaves range_.pos alone or sets it to
// something else.
ScrollLayout ScrollBarControl::Layout() const
{
    RECT rc;
    GetClientRect(hwnd(), &rc);
    int arrow = vertical() ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL);
    return LayoutScrollBar(rc.right, rc.bottom, vertical(), range_, tracking_thumb_ ? track_pos_ : range_.pos, arrow,
                           enabled() && disabled_arrows_ != ESB_DISABLE_BOTH);
}

// MAKEWPARAM keeps 16 bits of the position, so 70000 arrives as 4464. While handling SB_THUMBTRACK
// a parent with a larger range can ask for the full value with SBM_GETSCROLLINFO. The window
// handle in lParam tells the parent which bar is speaking.
void ScrollBarControl::Send(int code, int pos) const
{
    if (HWND p = parent())
        SendMessage(p, vertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(hwnd()));
}

// A disabled arrow stays silent, but the page areas ignore the arrow mask. The thumb sends nothing
// here, as dragging has its own codes.
void ScrollBarControl::SendForPart(ScrollPart part) const
{
    switch (part) {
    case ScrollPart::kLineUp: if (!(disabled_arrows_ & ESB_DISABLE_LTUP)) Send(SB_LINEUP); break;
    case ScrollPart::kLineDown: if (!(disabled_arrows_ & ESB_DISABLE_RTDN)) Send(SB_LINEDOWN); break;
    case ScrollPart::kPageUp: Send(SB_PAGEUP); break;
    case ScrollPart::kPageDown: Send(SB_PAGEDOWN); break;
    default: break;
    }
}

int ScrollBarControl::SetInfo(const SCROLLINFO& info, bool redraw)
{
    int pos = range_.Apply(info);
    if (redraw) Invalidate();
    return pos;
}

// ---- Input ----

void ScrollBarControl::OnButtonDown(POINT pt)
{
    ScrollLayout layout = Layout();
    ScrollPart part = layout.HitTest(pt);
    if (part == ScrollPart::kNone) return;
    if ((style() & WS_TABSTOP) && GetFocus() != hwnd()) SetFocus(hwnd());
    pressed_ = part;
    pointer_on_pressed_ = true;
    last_pt_ = pt;
    // With the capture, moves and the button release still arrive after the pointer has left the
    // bar.
    SetCapture(hwnd());
    if (part == ScrollPart::kThumb) {
        tracking_thumb_ = true;
        track_pos_ = range_.pos;
        // Remembers where in the thumb it was gripped, so it does not jump: a press at 46 on a
        // thumb starting at 40 gives 6, and moving to 56 asks for a start of 50.
        drag_offset_ = (vertical() ? pt.y : pt.x) - layout.thumb_start;
    } else {
        SendForPart(part);
        // The first step has been sent already; holding the button repeats it after this delay.
        SetTimer(hwnd(), kRepeatTimer, kFirstRepeatDelay, nullptr);
    }
    Invalidate();
}

void ScrollBarControl::OnMouseMove(POINT pt)
{
    if (pressed_ == ScrollPart::kNone) return;
    // OnTimer gets no pointer position and tests this one instead.
    last_pt_ = pt;
    if (tracking_thumb_) {
        ScrollLayout layout = Layout();
        int pos = PositionFromThumb(layout, range_, (vertical() ? pt.y : pt.x) - drag_offset_);
        // Small moves that map to the same position send nothing to the parent.
        if (pos != track_pos_) {
            track_pos_ = pos;
            Invalidate();
            Send(SB_THUMBTRACK, pos);
        }
        return;
    }
    // Sliding off the pressed part shows it released, and sliding back presses it again; OnTimer
    // likewise pauses and resumes the repeat.
    bool on = Layout().HitTest(pt) == pressed_;
    if (on != pointer_on_pressed_) {
        pointer_on_pressed_ = on;
        Invalidate();
    }
}

void ScrollBarControl::OnTimer()
{
    // A timer message already queued can still arrive after the press has ended.
    if (pressed_ == ScrollPart::kNone || tracking_thumb_) {
        KillTimer(hwnd(), kRepeatTimer);
        return;
    }
    // Setting the same timer ID again replaces the longer-lived first delay with the repeat
    // interval.
    SetTimer(hwnd(), kRepeatTimer, kRepeatInterval, nullptr);
    // A page repeat stops once the thumb has reached the pointer (the part under it changes).
    if (Layout().HitTest(last_pt_) == pressed_) SendForPart(pressed_);
}

void ScrollBarControl::OnButtonUp()
{
    // ReleaseCapture below sends WM_CAPTURECHANGED, which can lead back here. pressed_ is cleared
    // before that, so the parent does not get the closing messages twice.
    if (pressed_ == ScrollPart::kNone) return;
    KillTimer(hwnd(), kRepeatTimer);
    bool was_thumb = tracking_thumb_;
    int final_pos = track_pos_;
    pressed_ = ScrollPart::kNone;
    tracking_thumb_ = false;
    if (GetCapture() == hwnd()) ReleaseCapture();
    // tracking_thumb_ is already off, so the next layout uses range_.pos: unless the parent stores
    // the final position, the thumb returns to where it was.
    if (was_thumb) Send(SB_THUMBPOSITION, final_pos);
    Send(SB_ENDSCROLL);
    Invalidate();
}

// Arrow keys of both directions work on either kind of bar, since Send picks the message from the
// orientation. Each key press is a complete scroll, closed by SB_ENDSCROLL.
void ScrollBarControl::OnKeyDown(int key)
{
    int code = -1;
    switch (key) {
    case VK_UP: case VK_LEFT: code = SB_LINEUP; break;
    case VK_DOWN: case VK_RIGHT: code = SB_LINEDOWN; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    default: return;
    }
    Send(code);
    Send(SB_ENDSCROLL);
}

// ---- Painting ----

void ScrollBarControl::Paint()
{
    BufferedPaint paint(hwnd());
    HDC dc = paint.dc();
    if (!dc) return;
    ScrollLayout l = Layout();
    bool active = enabled() && range_.CanScroll();
    auto arrow_state = [&](ScrollPart part, UINT shape, UINT disabled_bit) {
        UINT state = shape;
        // Inactive wins over pressed, so a bar with nothing to scroll never shows a pushed arrow.
        if (!active || (disabled_arrows_ & disabled_bit)) state |= DFCS_INACTIVE;
        else if (pressed_ == part && pointer_on_pressed_) state |= DFCS_PUSHED | DFCS_FLAT;
        return state;
    };
    RECT up = l.PartRect(ScrollPart::kLineUp);
    RECT down = l.PartRect(ScrollPart::kLineDown);
    DrawFrameControl(dc, &up, DFC_SCROLL, arrow_state(ScrollPart::kLineUp, l.vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT, ESB_DISABLE_LTUP));
    DrawFrameControl(dc, &down, DFC_SCROLL, arrow_state(ScrollPart::kLineDown, l.vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT, ESB_DISABLE_RTDN));

    // The track is what remains between the arrows. It is filled first, then a pressed page area,
    // then the thumb, each drawn over the one before.
    RECT track = l.vertical ? RECT{0, l.arrow, l.thickness, l.length - l.arrow} : RECT{l.arrow, 0, l.length - l.arrow, l.thickness};
    FillSolidRect(dc, track, GetSysColor(COLOR_SCROLLBAR));
    for (ScrollPart page : {ScrollPart::kPageUp, ScrollPart::kPageDown}) {
        if (pressed_ == page && pointer_on_pressed_) {
            RECT rc = l.PartRect(page);
            FillSolidRect(dc, rc, GetSysColor(COLOR_3DDKSHADOW));
        }
    }
    if (l.thumb_visible) {
        RECT thumb = l.PartRect(ScrollPart::kThumb);
        DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    if (GetFocus() == hwnd() && l.thumb_visible) {
        RECT thumb = l.PartRect(ScrollPart::kThumb);
        InflateRect(&thumb, -2, -2);
        DrawFocusRect(dc, &thumb);
    }
}

// ---- Messages ----

LRESULT ScrollBarControl::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // The macros keep the sign: with the capture held, a pointer left of or above the bar has
    // negative coordinates.
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    switch (msg) {
    case WM_PAINT: Paint(); return 0;
    // Without this a dialog would take the arrow keys to move between its controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    // The second of two quick clicks may arrive as a double click; treating it as a press keeps
    // fast clicking on an arrow from losing steps.
    case WM_LBUTTONDBLCLK: OnButtonDown(pt); return 0;
    case WM_MOUSEMOVE: OnMouseMove(pt); return 0;
    case WM_LBUTTONUP: OnButtonUp(); return 0;
    case WM_CAPTURECHANGED:
        // Losing the capture to another window ends the press like a release, so the parent still
        // gets SB_ENDSCROLL and the timer stops.
        if (reinterpret_cast<HWND>(lp) != hwnd() && pressed_ != ScrollPart::kNone) OnButtonUp();
        return 0;
    case WM_TIMER:
        if (wp == kRepeatTimer) OnTimer();
        return 0;
    case WM_KEYDOWN:
        if (wp == static_cast<WPARAM>(VK_F1)) return ControlBase::WindowProc(msg, wp, lp);  // help
        OnKeyDown(static_cast<int>(wp));
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SIZE:
        Invalidate();
        return 0;

    case SBM_SETPOS: {
        int previous = range_.pos;
        range_.pos = range_.Clamp(static_cast<int>(static_cast<intptr_t>(wp)));
        if (lp && previous != range_.pos) Invalidate();
        return previous;
    }
    case SBM_GETPOS: return range_.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        int previous = range_.pos;
        // The mask names the range alone; the zero page and position are not meant to be applied.
        SCROLLINFO si{sizeof si, SIF_RANGE, static_cast<int>(static_cast<intptr_t>(wp)), static_cast<int>(lp), 0, 0, 0};
        SetInfo(si, msg == SBM_SETRANGEREDRAW);
        return previous;
    }
    case SBM_GETRANGE:
        if (wp) *reinterpret_cast<int*>(wp) = range_.min;
        if (lp) *reinterpret_cast<int*>(lp) = range_.max;
        return 0;
    case SBM_SETSCROLLINFO: {
        const auto* si = reinterpret_cast<const SCROLLINFO*>(lp);
        if (!si) return range_.pos;
        return SetInfo(*si, wp != 0);
    }
    case SBM_GETSCROLLINFO: {
        auto* si = reinterpret_cast<SCROLLINFO*>(lp);
        if (!si) return FALSE;
        // During a drag the tracked position is passed along, in full width.
        range_.Fill(si, tracking_thumb_ ? track_pos_ : range_.pos);
        return TRUE;
    }
    case SBM_ENABLE_ARROWS:
        // Both bits together also make Layout treat the whole bar as disabled.
        disabled_arrows_ = static_cast<UINT>(wp) & ESB_DISABLE_BOTH;
        Invalidate();
        return TRUE;
    default:
        return ControlBase::WindowProc(msg, wp, lp);
    }
}

}  // namespace qvp
