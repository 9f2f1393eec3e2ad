/*
 * Turns mouse, keyboard, timer and TBM_ messages into changes of one position and reports the
 * user's moves to the parent as scroll messages. Keys and paging go through Step, dragging through
 * OnMouseMove; both store the position with SetPos before calling Notify, so a parent that asks
 * for it while handling the message gets the new value. TBM_ messages that set the position or
 * range send the parent no scroll message. Pixels and values are converted by a TrackbarGeometry
 * built on demand from the current size, style and range, so there is no cached layout to keep in
 * step.
 */
#include "platform/controls/trackbar/track_bar.h"

#include <algorithm>

#include "platform/controls/basic/control_defs.h"
#include "platform/controls/gdi_helpers.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/timer.h"
#include "platform/core/window_api.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/frame_draw.h"
#include "platform/gdi/sys_color.h"

namespace qvp {

namespace {
int Along(const TrackbarGeometry& g, POINT pt) { return g.vertical() ? pt.y : pt.x; }
}  // namespace

// ---- State ----

TrackbarGeometry TrackBar::Geometry() const
{
    RECT rc;
    GetClientRect(hwnd(), &rc);
    TrackbarGeometry g;
    g.style = style();
    g.width = rc.right;
    g.height = rc.bottom;
    g.min = min_;
    g.max = max_;
    int cross = g.vertical() ? rc.right : rc.bottom;
    // TBS_FIXEDLENGTH alone is not enough: until TBM_SETTHUMBLENGTH has supplied a length, the
    // thumb is still sized from the extent across the axis.
    g.thumb_length = (g.style & TBS_FIXEDLENGTH) && fixed_length_set_ ? thumb_length_
                                                                     : TrackbarGeometry::AutoThumbLength(g.style, cross);
    return g;
}

int TrackBar::AutoTickCount() const
{
    if (!auto_ticks_ || freq_ <= 0 || max_ <= min_) return 0;
    // Widened to 64 bits because the span can exceed an int. The 1 taken off drops a tick that
    // would land on max_: 0 to 100 with a frequency of 10 gives 99 / 10 = 9 ticks, 10 to 90.
    int64_t n = (static_cast<int64_t>(max_) - min_ - 1) / freq_;  // multiples strictly inside
    return static_cast<int>(n);
}

std::vector<int> TrackBar::InteriorTicks() const
{
    std::vector<int> out;
    int n = AutoTickCount();
    out.reserve(static_cast<size_t>(n) + ticks_.size());
    for (int k = 1; k <= n; ++k) out.push_back(min_ + k * freq_);
    // Single ticks are appended, not merged, so a value can occur twice: with 0 to 100, frequency
    // 10 and a single tick at 20, indexes 1 and 9 both hold 20.
    out.insert(out.end(), ticks_.begin(), ticks_.end());
    return out;
}

int TrackBar::TickCount() const
{
    if (style() & TBS_NOTICKS) return 0;
    // The 2 counts the end ticks, which InteriorTicks leaves out. A count of 11 therefore means
    // that TBM_GETTIC accepts indexes 0 to 8.
    return AutoTickCount() + static_cast<int>(ticks_.size()) + 2;
}

// A maximum below the minimum collapses the range to the minimum. Each call also resets the page
// size to a fifth of the range, at least 1 (0 to 100 gives 20, 0 to 3 gives 1), so a caller's own
// TBM_SETPAGESIZE has to come after the range. Automatic ticks switched off by TBM_CLEARTICS
// return here if the style has them.
void TrackBar::SetRange(int min, int max, bool redraw)
{
    min_ = min;
    max_ = std::max(min, max);
    page_ = std::max(1, (max_ - min_) / 5);
    pos_ = std::clamp(pos_, min_, max_);
    auto_ticks_ = (style() & TBS_AUTOTICKS) != 0;
    if (redraw) Invalidate();
}

void TrackBar::SetPos(int pos, bool redraw)
{
    pos = std::clamp(pos, min_, max_);
    if (pos == pos_) return;
    pos_ = pos;
    if (redraw) Invalidate();
}

void TrackBar::Notify(WORD code) const
{
    HWND p = parent();
    if (!p) return;
    // The position shares wParam with the code, so only its low 16 bits travel: 70000 arrives as
    // 4464. A parent with larger values has to ask with TBM_GETPOS.
    WORD pos = (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? static_cast<WORD>(pos_) : 0;
    SendMessage(p, (style() & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(hwnd()));
}

bool TrackBar::Step(WORD code)
{
    int target = pos_;
    switch (code) {
    case TB_LINEUP: target = pos_ - line_; break;
    case TB_LINEDOWN: target = pos_ + line_; break;
    case TB_PAGEUP: target = pos_ - page_; break;
    case TB_PAGEDOWN: target = pos_ + page_; break;
    case TB_TOP: target = min_; break;
    case TB_BOTTOM: target = max_; break;
    default: return false;
    }
    target = std::clamp(target, min_, max_);
    // Nothing is reported when the thumb cannot move. From 95 with a page of 20 and a maximum of
    // 100, the first page down goes to 100 and is sent; the next one returns false.
    if (target == pos_) return false;
    SetPos(target, true);
    Notify(code);
    return true;
}

void TrackBar::PageTowardPointer()
{
    TrackbarGeometry g = Geometry();
    int along = Along(g, last_pt_);
    int centre = g.PixelOf(pos_);
    int target = g.ValueAt(along);
    // Stop once the thumb has reached the pointer.
    RECT thumb = g.Thumb(pos_);
    if (PtInRect(&thumb, last_pt_)) return;
    // Pixel and value must agree on the direction. A pointer beyond the thumb that still maps to
    // the current value, as past the end of the channel, causes no step.
    if (along < centre && target < pos_) Step(TB_PAGEUP);
    else if (along > centre && target > pos_) Step(TB_PAGEDOWN);
}

// ---- Mouse ----

void TrackBar::OnButtonDown(POINT pt)
{
    if (GetFocus() != hwnd()) SetFocus(hwnd());
    TrackbarGeometry g = Geometry();
    RECT thumb = g.Thumb(pos_);
    last_pt_ = pt;
    // Capture keeps moves and the release coming here when the pointer leaves the window; both
    // dragging and paging depend on that release to end.
    SetCapture(hwnd());
    // With TBS_NOTHUMB a press on the undrawn thumb takes the paging path, where PageTowardPointer
    // finds the pointer inside the thumb and does nothing.
    if (PtInRect(&thumb, pt) && !(style() & TBS_NOTHUMB)) {
        dragging_ = true;
        // Remembers where the thumb was grabbed so that it does not jump to the pointer. Grabbed 3
        // pixels past its centre, it stays 3 pixels behind, as OnMouseMove subtracts the offset
        // before asking for a value.
        drag_offset_ = Along(g, pt) - g.PixelOf(pos_);
        Invalidate();
        return;
    }
    paging_ = true;
    PageTowardPointer();
    // The first page has already happened; this longer delay separates a single press from a held
    // one. WM_TIMER then switches to the shorter interval.
    SetTimer(hwnd(), kPageTimer, kFirstPageDelay, nullptr);
}

void TrackBar::OnMouseMove(POINT pt)
{
    // Stored even without a drag, because the page timer steps toward the last point seen here.
    last_pt_ = pt;
    if (!dragging_) return;
    TrackbarGeometry g = Geometry();
    int value = g.ValueAt(Along(g, pt) - drag_offset_);
    // Several pixels can map to one value, so the parent hears only of real changes.
    if (value == pos_) return;
    SetPos(value, true);
    Notify(TB_THUMBTRACK);
}

void TrackBar::OnButtonUp()
{
    if (!dragging_ && !paging_) return;
    bool was_drag = dragging_;
    // Cleared before ReleaseCapture, which leads to WM_CAPTURECHANGED and so back into this
    // method. The nested call finds both flags false and returns, and the parent gets a single
    // TB_ENDTRACK.
    dragging_ = paging_ = false;
    KillTimer(hwnd(), kPageTimer);
    if (GetCapture() == hwnd()) ReleaseCapture();
    if (was_drag) Notify(TB_THUMBPOSITION);
    Notify(TB_ENDTRACK);
    Invalidate();
}

// ---- Painting ----

void TrackBar::DrawTicks(HDC dc, const TrackbarGeometry& g) const
{
    if (style() & TBS_NOTICKS) return;
    // Only the thumb's edges across the axis are used, to place the ticks beside it.
    RECT thumb = g.Thumb(min_);
    bool vertical = g.vertical();
    int before = vertical ? thumb.left : thumb.top;
    int after = vertical ? thumb.right : thumb.bottom;
    HBRUSH brush = GetSysColorBrush(enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    // Draws one value's mark on whichever sides the geometry asks for; `extra` makes the range
    // ends and selection marks a pixel longer than ordinary ticks.
    auto tick = [&](int value, int extra) {
        int p = g.PixelOf(value);
        int len = TrackbarGeometry::kTickLength + extra;
        auto draw = [&](int c0, int c1) {
            RECT r = vertical ? RECT{c0, p, c1, p + 1} : RECT{p, c0, p + 1, c1};
            FillRect(dc, &r, brush);
        };
        if (g.ticks_before()) draw(before - TrackbarGeometry::kTickGap - len, before - TrackbarGeometry::kTickGap);
        if (g.ticks_after()) draw(after + TrackbarGeometry::kTickGap, after + TrackbarGeometry::kTickGap + len);
    };
    tick(min_, 1);
    tick(max_, 1);
    // Several thousand automatic ticks map to the same few hundred pixels: draw each pixel once.
    int last_pixel = g.PixelOf(min_);
    // Comparing with the previous pixel is enough because the values ascend, so ticks that share a
    // pixel are neighbours. Starting from min_'s pixel also skips ticks that fall on the first end
    // mark.
    for (int k = 1, n = AutoTickCount(); k <= n; ++k) {
        int value = min_ + k * freq_;
        int p = g.PixelOf(value);
        if (p == last_pixel) continue;
        last_pixel = p;
        tick(value, 0);
    }
    for (int value : ticks_) tick(value, 0);
    if (style() & TBS_ENABLESELRANGE && sel_end_ > sel_start_) {
        tick(sel_start_, 1);
        tick(sel_end_, 1);
    }
}

void TrackBar::DrawThumb(HDC dc, const TrackbarGeometry& g) const
{
    if (style() & TBS_NOTHUMB) return;
    RECT t = g.Thumb(pos_);
    int tip = g.tip();
    COLORREF face = GetSysColor(dragging_ ? COLOR_3DLIGHT : COLOR_BTNFACE);
    bool vertical = g.vertical();
    bool tip_first = (style() & TBS_TOP) != 0;  // the tip points up (left when vertical)
    if (tip == 0) {
        FillSolidRect(dc, t, face);
        RECT body = t;
        DrawEdge(dc, &body, EDGE_RAISED, BF_RECT);
        return;
    }
    // Body and tip, with the tip's two halves drawn as diagonal edges meeting at its point.
    RECT body = t, half1 = t, half2 = t;
    // The strip holding the tip is taken off the body and split at the centre line. A thumb 11
    // wide and 20 high with a tip of 5 pointing down leaves a body from 0 to 15 and halves from 15
    // to 20, meeting at x = 5.
    if (!vertical) {
        int cx = (t.left + t.right) / 2;
        if (tip_first) { body.top += tip; half1.bottom = half2.bottom = t.top + tip; }
        else { body.bottom -= tip; half1.top = half2.top = t.bottom - tip; }
        half1.right = cx;
        half2.left = cx;
    } else {
        int cy = (t.top + t.bottom) / 2;
        if (tip_first) { body.left += tip; half1.right = half2.right = t.left + tip; }
        else { body.right -= tip; half1.left = half2.left = t.right - tip; }
        half1.bottom = cy;
        half2.top = cy;
    }
    FillSolidRect(dc, body, face);
    // Fill the tip row by row so the triangle keeps the face colour.
    int along_len = vertical ? RectHeight(t) : RectWidth(t);
    for (int i = 0; i < tip; ++i) {
        // Row 0 is at the point and the inset shrinks toward the body. A length of 11 with a tip
        // of 5 gives insets 5, 4, 3, 2, 1 and so rows 1, 3, 5, 7 and 9 pixels long.
        int inset = (along_len / 2) * (tip - i) / tip;
        RECT row;
        if (!vertical) {
            int y = tip_first ? t.top + i : t.bottom - 1 - i;
            row = RECT{t.left + inset, y, t.right - inset, y + 1};
        } else {
            int x = tip_first ? t.left + i : t.right - 1 - i;
            row = RECT{x, t.top + inset, x + 1, t.bottom - inset};
        }
        FillSolidRect(dc, row, face);
    }
    // The side where the body joins the tip gets no edge; a line there would cut the face in two.
    UINT body_sides = !vertical ? (tip_first ? BF_LEFT | BF_RIGHT | BF_BOTTOM : BF_LEFT | BF_RIGHT | BF_TOP)
                                : (tip_first ? BF_TOP | BF_BOTTOM | BF_RIGHT : BF_TOP | BF_BOTTOM | BF_LEFT);
    DrawEdge(dc, &body, EDGE_RAISED, body_sides);
    UINT d1, d2;
    // Each half's diagonal runs between a body corner and the point, so the slopes swap with the
    // tip's direction: the left half rises to the right when the tip points up and falls to the
    // right when it points down.
    if (!vertical) {
        d1 = tip_first ? BF_DIAGONAL_ENDTOPRIGHT : BF_DIAGONAL_ENDBOTTOMRIGHT;
        d2 = tip_first ? BF_DIAGONAL_ENDBOTTOMRIGHT : BF_DIAGONAL_ENDTOPRIGHT;
    } else {
        d1 = tip_first ? BF_DIAGONAL_ENDBOTTOMLEFT : BF_DIAGONAL_ENDBOTTOMRIGHT;
        d2 = tip_first ? BF_DIAGONAL_ENDBOTTOMRIGHT : BF_DIAGONAL_ENDBOTTOMLEFT;
    }
    DrawEdge(dc, &half1, EDGE_RAISED, d1);
    DrawEdge(dc, &half2, EDGE_RAISED, d2);
}

void TrackBar::Paint()
{
    BufferedPaint paint(hwnd());
    HDC dc = paint.dc();
    if (!dc) return;
    HBRUSH back = GetSysColorBrush(COLOR_BTNFACE);
    if (HWND p = parent()) {
        // The parent may supply the background brush; a zero answer keeps the button face colour.
        LRESULT answer = SendMessage(p, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd()));
        if (answer) back = reinterpret_cast<HBRUSH>(answer);
    }
    FillRect(dc, &paint.client(), back);
    TrackbarGeometry g = Geometry();
    RECT channel = g.Channel();
    // BF_ADJUST shrinks the rectangle to the inside of the sunken edge, so the fill and the
    // selection's thickness stay within it.
    DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillSolidRect(dc, channel, GetSysColor(COLOR_WINDOW));
    // An empty or reversed selection is not drawn, which is how TBM_CLEARSEL hides it by setting
    // both ends to 0.
    if ((style() & TBS_ENABLESELRANGE) && sel_end_ > sel_start_) {
        RECT sel = channel;
        int a = g.PixelOf(sel_start_), b = g.PixelOf(sel_end_);
        if (g.vertical()) { sel.top = a; sel.bottom = b; } else { sel.left = a; sel.right = b; }
        FillSolidRect(dc, sel, GetSysColor(COLOR_HIGHLIGHT));
    }
    DrawTicks(dc, g);
    // Drawn after the channel, selection and ticks so that the thumb covers them.
    DrawThumb(dc, g);
    if (focused_) DrawFocusRect(dc, &paint.client());
}

// ---- Messages ----

LRESULT TrackBar::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // These three are decoded for every message but mean something only where the message packs
    // its parameters that way; many TBM_ setters carry a redraw flag in wParam and the value in
    // lParam.
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    bool redraw = wp != 0;
    int value = static_cast<int>(lp);
    switch (msg) {
    case WM_CREATE:
        auto_ticks_ = (style() & TBS_AUTOTICKS) != 0;
        return 0;
    case WM_PAINT: Paint(); return 0;
    // Without this answer a dialog would use the arrow keys to move between its controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS: focused_ = true; Invalidate(); return 0;
    case WM_KILLFOCUS: focused_ = false; Invalidate(); return 0;
    case WM_SIZE: Invalidate(); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnButtonDown(pt); return 0;
    case WM_MOUSEMOVE: OnMouseMove(pt); return 0;
    case WM_LBUTTONUP: OnButtonUp(); return 0;
    case WM_CAPTURECHANGED:
        // Losing the capture to another window ends a drag or paging just as a release does.
        if (reinterpret_cast<HWND>(lp) != hwnd()) OnButtonUp();
        return 0;
    case WM_TIMER:
        // The flag check ignores a tick that was already waiting when the button went up.
        if (wp == kPageTimer && paging_) {
            // Setting the same timer ID again replaces the first delay with the repeat interval.
            SetTimer(hwnd(), kPageTimer, kPageInterval, nullptr);
            PageTowardPointer();
        }
        return 0;
    case WM_KEYDOWN:
        switch (wp) {
        case VK_LEFT: case VK_UP: Step(TB_LINEUP); break;
        case VK_RIGHT: case VK_DOWN: Step(TB_LINEDOWN); break;
        case VK_PRIOR: Step(TB_PAGEUP); break;
        case VK_NEXT: Step(TB_PAGEDOWN); break;
        case VK_HOME: Step(TB_TOP); break;
        case VK_END: Step(TB_BOTTOM); break;
        default: return ControlBase::WindowProc(msg, wp, lp);  // F1 asks for help
        }
        return 0;
    case WM_KEYUP:
        switch (wp) {
        case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
        case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
            // Sent on release even if the key moved nothing, for instance at the end of the range.
            Notify(TB_ENDTRACK);
            break;
        default: break;
        }
        return 0;

    case TBM_GETPOS: return pos_;
    case TBM_GETRANGEMIN: return min_;
    case TBM_GETRANGEMAX: return max_;
    case TBM_SETPOS: SetPos(value, redraw); return 0;
    case TBM_SETRANGE:
        // Both ends are signed 16-bit halves: an lParam of 0x0064FFF6 means -10 to 100. Values
        // beyond 16 bits need TBM_SETRANGEMIN and TBM_SETRANGEMAX.
        SetRange(static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lp))), static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lp))), redraw);
        return 0;
    // A new minimum above the maximum takes the maximum with it: 0 to 100 with a minimum of 150
    // becomes 150 to 150.
    case TBM_SETRANGEMIN: SetRange(value, max_, redraw); return 0;
    case TBM_SETRANGEMAX: SetRange(min_, value, redraw); return 0;
    case TBM_SETTICFREQ:
        if (style() & TBS_AUTOTICKS) {
            // At least 1, since AutoTickCount divides by it. This message also brings back ticks
            // that TBM_CLEARTICS switched off.
            freq_ = std::max(1, static_cast<int>(wp));
            auto_ticks_ = true;
            Invalidate();
        }
        return 0;
    case TBM_SETTIC:
        if (value < min_ || value > max_) return FALSE;
        // Both searches need ticks_ sorted, and inserting at the lower bound keeps it so. A tick
        // that exists already is not added again but still answers TRUE.
        if (!std::binary_search(ticks_.begin(), ticks_.end(), value))
            ticks_.insert(std::lower_bound(ticks_.begin(), ticks_.end(), value), value);
        Invalidate();
        return TRUE;
    case TBM_CLEARTICS:
        ticks_.clear();
        // The automatic ticks go as well; the two end ticks remain.
        auto_ticks_ = false;
        if (redraw) Invalidate();
        return 0;
    case TBM_GETTIC: {
        std::vector<int> all = InteriorTicks();
        int index = static_cast<int>(wp);
        return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<size_t>(index)] : -1;
    }
    case TBM_GETTICPOS: {
        std::vector<int> all = InteriorTicks();
        int index = static_cast<int>(wp);
        return index >= 0 && index < static_cast<int>(all.size()) ? Geometry().PixelOf(all[static_cast<size_t>(index)]) : -1;
    }
    case TBM_GETPTICS:
        // Kept in a member because the caller receives a bare pointer into it, which the next
        // TBM_GETPTICS can invalidate.
        ptics_ = InteriorTicks();
        return ptics_.empty() ? 0 : reinterpret_cast<LRESULT>(ptics_.data());
    case TBM_GETNUMTICS: return TickCount();
    case TBM_SETSEL:
        sel_start_ = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lp)));
        sel_end_ = static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lp)));
        if (redraw) Invalidate();
        return 0;
    case TBM_SETSELSTART: sel_start_ = value; if (redraw) Invalidate(); return 0;
    case TBM_SETSELEND: sel_end_ = value; if (redraw) Invalidate(); return 0;
    case TBM_GETSELSTART: return sel_start_;
    case TBM_GETSELEND: return sel_end_;
    case TBM_CLEARSEL: sel_start_ = sel_end_ = 0; if (redraw) Invalidate(); return 0;
    case TBM_SETPAGESIZE: { int old = page_; page_ = value; return old; }
    case TBM_GETPAGESIZE: return page_;
    case TBM_SETLINESIZE: { int old = line_; line_ = value; return old; }
    case TBM_GETLINESIZE: return line_;
    case TBM_GETTHUMBRECT:
        if (lp) *reinterpret_cast<RECT*>(lp) = Geometry().Thumb(pos_);
        return 0;
    case TBM_GETCHANNELRECT:
        if (lp) *reinterpret_cast<RECT*>(lp) = Geometry().Channel();
        return 0;
    case TBM_SETTHUMBLENGTH:
        if (style() & TBS_FIXEDLENGTH) {
            thumb_length_ = std::max(4, static_cast<int>(wp));
            fixed_length_set_ = true;
            Invalidate();
        }
        return 0;
    case TBM_GETTHUMBLENGTH: return Geometry().thumb_length;
    case TBM_SETBUDDY: {
        // A nonzero wParam selects the left buddy. The answer is the window being replaced, null
        // if there was none.
        HWND& slot = wp ? buddy_left_ : buddy_right_;
        HWND old = slot;
        slot = reinterpret_cast<HWND>(lp);
        return reinterpret_cast<LRESULT>(old);
    }
    case TBM_GETBUDDY: return reinterpret_cast<LRESULT>(wp ? buddy_left_ : buddy_right_);
    default:
        return ControlBase::WindowProc(msg, wp, lp);
    }
}

}  // namespace qvp
