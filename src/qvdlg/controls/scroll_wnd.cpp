/*
 * Shows a zoomable picture in a window with scroll bars. Sizes are kept twice: in logical units
 * and, through RecomputeDevice, in pixels at the current zoom; pos_ is in pixels. A change of size
 * or zoom must therefore recompute before it clamps or scrolls. Scroll bar messages and keys go
 * through OnScrollCode, and these, the wheel and zooming all end in ScrollBy, which clamps pos_,
 * moves the window's contents and refreshes the scroll bars. A rubber band becomes a zoom followed
 * by a scroll to its corner.
 */
#include "qvdlg/controls/scroll_wnd.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/input.h"
#include "platform/core/messages.h"
#include "platform/core/paint.h"
#include "platform/core/styles.h"
#include "platform/core/timer.h"
#include "platform/core/virtual_keys.h"
#include "platform/core/window_api.h"
#include "platform/framework/rect_tracker.h"
#include "platform/system/metrics.h"

namespace qvdlg {

using namespace qvp;

const fw::RuntimeClass CQVScrollWnd::kClass{"CQVScrollWnd", &fw::WindowObject::kClass,
                                            [] { return std::unique_ptr<fw::Object>(new CQVScrollWnd); }};

namespace {

constexpr int kMinRubberBand = 8;  // pixels: a smaller band is taken as a click

// The product is formed in 64 bits so that large pictures do not overflow it. Both directions
// truncate, so a round trip can lose a unit: 333 at 50 percent gives 166, and back gives 332. The
// zoom must not be 0.
int Scaled(int logical, int zoom) { return static_cast<int>(static_cast<int64_t>(logical) * zoom / 100); }
int Unscaled(int device, int zoom) { return static_cast<int>(static_cast<int64_t>(device) * 100 / zoom); }

}  // namespace

// ---- Sizes and zoom ----------------------------------------------------------------------

void CQVScrollWnd::SetScrollSizes(int mapping_mode, SIZE total, SIZE page, SIZE line)
{
    const bool mode_changed = mapping_mode != mapping_mode_;
    mapping_mode_ = mapping_mode;
    total_ = {std::abs(total.cx), std::abs(total.cy)};
    page_ = {std::abs(page.cx), std::abs(page.cy)};
    line_ = {std::abs(line.cx), std::abs(line.cy)};
    // Zero means a default of one tenth: a total of 1000 gives a page of 100 and a line of 10. The
    // pages must be settled first, because the lines derive from them.
    if (page_.cx == 0) page_.cx = total_.cx / 10;
    if (page_.cy == 0) page_.cy = total_.cy / 10;
    if (line_.cx == 0) line_.cx = page_.cx / 10;
    if (line_.cy == 0) line_.cy = page_.cy / 10;
    RecomputeDevice();
    // Before the window exists the sizes are only stored; there is no view yet to clamp against.
    if (hwnd()) {
        ClampPosition();
        UpdateScrollBars();
        if (mode_changed)
            Invalidate(true);
    }
}

void CQVScrollWnd::RecomputeDevice()
{
    device_total_ = {Scaled(total_.cx, zoom_), Scaled(total_.cy, zoom_)};
    // At least one pixel, or a small step would scale to nothing and scrolling by it would stand
    // still: a line of 5 at 10 percent becomes 1, not 0.
    device_page_ = {std::max(1, Scaled(page_.cx, zoom_)), std::max(1, Scaled(page_.cy, zoom_))};
    device_line_ = {std::max(1, Scaled(line_.cx, zoom_)), std::max(1, Scaled(line_.cy, zoom_))};
}

int CQVScrollWnd::SetZoom(int percent, int anchor, bool repaint)
{
    const int previous = zoom_;
    percent = std::clamp(percent, kMinZoom, kMaxZoom);
    if (percent == zoom_)
        return previous;
    const int used = anchor == kAnchorWindow ? anchor_ : anchor;
    // The anchored point must be read while zoom_ still holds the old value; ScrollTo then places
    // it using the new one. With a centre anchor, a view 200 wide and pos_.x 300, the point kept
    // at 100 percent is 400; at 200 percent it lies at 800, so the position becomes 700.
    const POINT kept = AnchorPosition(used);
    zoom_ = percent;
    RecomputeDevice();
    ScrollTo(kept, used);
    // ScrollBy refreshes the bars only when the position changes, but a new zoom alters their
    // range even when it does not.
    UpdateScrollBars();
    if (repaint && hwnd()) {
        Invalidate(false);
        UpdateWindow(hwnd());
    }
    return previous;
}

void CQVScrollWnd::Fit(bool repaint)
{
    const RECT view = ViewRect();
    const int w = view.right - view.left, h = view.bottom - view.top;
    // The smaller of the two percentages wins so that the whole picture fits: 2000 by 1000 in a
    // view of 500 by 500 gives 25 and 50, hence 25. A zero dimension sets no limit and counts as
    // kMaxZoom. SetZoom raises results below kMinZoom.
    int zx = total_.cx > 0 ? static_cast<int>(std::min<int64_t>(int64_t{w} * 100 / total_.cx, kMaxZoom)) : kMaxZoom;
    int zy = total_.cy > 0 ? static_cast<int>(std::min<int64_t>(int64_t{h} * 100 / total_.cy, kMaxZoom)) : kMaxZoom;
    SetZoom(std::max(1, std::min(zx, zy)), kAnchorWindow, repaint);
}

// ---- Anchor and positions ----------------------------------------------------------------

RECT CQVScrollWnd::ViewRect() const { return hwnd() ? GetClientRect() : RECT{0, 0, 0, 0}; }

SIZE CQVScrollWnd::ScrollLimit() const
{
    const RECT v = ViewRect();
    // Never negative: a picture smaller than the view has a limit of 0, which the clamps on pos_
    // need as a valid upper bound.
    return {std::max(0, device_total_.cx - (v.right - v.left)), std::max(0, device_total_.cy - (v.bottom - v.top))};
}

// Gives the logical point that lies at the anchor's spot in the view; ScrollTo is the reverse.
POINT CQVScrollWnd::AnchorPosition(int anchor) const
{
    const RECT v = ViewRect();
    const int w = v.right - v.left, h = v.bottom - v.top;
    const SIZE limit = ScrollLimit();
    POINT p{Unscaled(pos_.x, zoom_), Unscaled(pos_.y, zoom_)};
    // When the picture fits vertically, the view's bottom lies at or past its end, so the
    // picture's own bottom edge is used.
    if (anchor == kAnchorBottomLeft)
        p.y = limit.cy > 0 ? Unscaled(pos_.y + h, zoom_) : total_.cy;
    if (anchor == kAnchorCentre) {
        // A direction that cannot scroll keeps the picture's middle.
        p.x = limit.cx > 0 ? Unscaled(pos_.x + w / 2, zoom_) : total_.cx / 2;
        p.y = limit.cy > 0 ? Unscaled(pos_.y + h / 2, zoom_) : total_.cy / 2;
    }
    return p;
}

void CQVScrollWnd::ScrollTo(POINT logical, int anchor)
{
    const RECT v = ViewRect();
    // Scales the point, then subtracts its distance from the view's top left to get a scroll
    // position. ScrollBy wants a difference, so the current position is taken off at the end.
    POINT target{Scaled(logical.x, zoom_), Scaled(logical.y, zoom_)};
    if (anchor == kAnchorCentre) {
        target.x -= (v.right - v.left) / 2;
        target.y -= (v.bottom - v.top) / 2;
    } else if (anchor == kAnchorBottomLeft) {
        target.y -= v.bottom - v.top;
    }
    const SIZE limit = ScrollLimit();
    target.x = std::clamp<int>(target.x, 0, limit.cx);
    target.y = std::clamp<int>(target.y, 0, limit.cy);
    ScrollBy(target.x - pos_.x, target.y - pos_.y);
}

// Unlike pos_, the result can be negative: where the picture is smaller than the view, the free
// space is placed by alignment_. With 100 pixels free and centring, p is -50 and PictureDeviceRect
// starts at 50. Alignment 5 means column 2, row 1: at the right, halfway down.
POINT CQVScrollWnd::ScrollPosition() const
{
    const RECT v = ViewRect();
    const int free_x = (v.right - v.left) - device_total_.cx, free_y = (v.bottom - v.top) - device_total_.cy;
    const int column = alignment_ % 3, row = alignment_ / 3;  // 0 left/top, 1 centre, 2 right/bottom
    POINT p = pos_;
    if (free_x > 0)
        p.x = -(column == 0 ? 0 : column == 1 ? free_x / 2 : free_x);
    if (free_y > 0)
        p.y = -(row == 0 ? 0 : row == 1 ? free_y / 2 : free_y);
    return p;
}

void CQVScrollWnd::ClampPosition()
{
    const SIZE limit = ScrollLimit();
    pos_.x = std::clamp<int>(pos_.x, 0, limit.cx);
    pos_.y = std::clamp<int>(pos_.y, 0, limit.cy);
}

RECT CQVScrollWnd::PictureDeviceRect() const
{
    const POINT p = ScrollPosition();
    return {-p.x, -p.y, -p.x + device_total_.cx, -p.y + device_total_.cy};
}

void CQVScrollWnd::SetAlignment(int alignment)
{
    alignment_ = std::clamp(alignment, 0, 8);
    if (hwnd()) {
        Invalidate(false);
        UpdateWindow(hwnd());
    }
}

void CQVScrollWnd::SetSmoothScrolling(bool on, int line_steps, int page_steps, int step_ms)
{
    smooth_ = on;
    line_steps_ = std::max(1, line_steps);
    page_steps_ = std::max(1, page_steps);
    step_ms_ = std::max(0, step_ms);
}

// ---- Scrolling ---------------------------------------------------------------------------

bool CQVScrollWnd::ScrollBy(int dx, int dy)
{
    const POINT before = pos_;
    pos_.x += dx;
    pos_.y += dy;
    ClampPosition();
    // The distance really moved after clamping: at 90 with a limit of 100, a request for 30 moves
    // 10. False for no movement is what ends a smooth scroll at the limit.
    const int mx = pos_.x - before.x, my = pos_.y - before.y;
    if (mx == 0 && my == 0)
        return false;
    if (hwnd()) {
        if (repaint_on_scroll_) {
            Invalidate(false);
        } else {
            const RECT v = ViewRect();
            // The contents move against the scroll position, hence the minus signs. SW_INVALIDATE
            // marks just the uncovered strip for painting.
            ScrollWindowEx(hwnd(), -mx, -my, &v, &v, nullptr, nullptr, SW_INVALIDATE);
        }
        UpdateScrollBars();
    }
    return true;
}

bool CQVScrollWnd::SmoothScrollStep(bool vertical, int distance, int parts)
{
    if (smooth_running_)
        return false;  // re-entry while a smooth scroll runs is ignored
    smooth_running_ = true;
    parts = std::max(1, parts);
    // A distance of 50 in 8 parts is eight steps of 6 and a last one of 2. A distance smaller than
    // the number of parts gives steps of 0, which are skipped, and moves in one go as the
    // remainder.
    const int step = distance / parts, rest = distance - step * parts;
    bool moved = false;
    DWORD last = GetTickCount();
    for (int i = 0; i <= parts; ++i) {
        const int d = i < parts ? step : rest;  // the remainder is scrolled last
        if (d == 0)
            continue;
        if (i > 0) {
            // Time already spent on scrolling and painting counts towards the delay. The unsigned
            // subtraction stays right when the tick count wraps round.
            const DWORD since = GetTickCount() - last;
            if (since < static_cast<DWORD>(step_ms_))
                WaitMilliseconds(step_ms_ - since);
        }
        last = GetTickCount();
        if (!(vertical ? ScrollBy(0, d) : ScrollBy(d, 0)))
            break;  // at the limit
        moved = true;
        // Paints at once; otherwise the steps could merge into a single repaint and the motion
        // would not be seen.
        if (hwnd())
            UpdateWindow(hwnd());
    }
    smooth_running_ = false;
    return moved;
}

bool CQVScrollWnd::OnScrollCode(bool vertical, UINT code, int thumb)
{
    const int line = vertical ? device_line_.cy : device_line_.cx;
    const int page = vertical ? device_page_.cy : device_page_.cx;
    const int pos = vertical ? pos_.y : pos_.x;
    const int limit = vertical ? ScrollLimit().cy : ScrollLimit().cx;
    int distance = 0, parts = 1;
    switch (static_cast<int>(code)) {
    case SB_LINEUP: distance = -line; parts = line_steps_; break;
    case SB_LINEDOWN: distance = line; parts = line_steps_; break;
    case SB_PAGEUP: distance = -page; parts = page_steps_; break;
    case SB_PAGEDOWN: distance = page; parts = page_steps_; break;
    case SB_THUMBPOSITION:
    // The thumb gives an absolute position, and everything below works with distances.
    case SB_THUMBTRACK: distance = thumb - pos; break;
    case SB_TOP: distance = -pos; break;
    case SB_BOTTOM: distance = limit - pos; break;
    default: return false;
    }
    // The line and page codes are the numbers 0 to 3, so one comparison separates them from thumb
    // moves and jumps to an end, which are made in one go.
    const bool stepped = code <= static_cast<UINT>(SB_PAGEDOWN);
    if (smooth_ && stepped)
        return SmoothScrollStep(vertical, distance, parts);
    return vertical ? ScrollBy(0, distance) : ScrollBy(distance, 0);
}

bool CQVScrollWnd::HandleScrollKey(UINT vk)
{
    const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    switch (static_cast<int>(vk)) {
    // The comma drops OnScrollCode's result: the key counts as handled even when the view is
    // already at its limit and nothing moves.
    case VK_TAB: return OnScrollCode(false, shift ? SB_PAGEUP : SB_PAGEDOWN, 0), true;
    case VK_PRIOR: return OnScrollCode(true, SB_PAGEUP, 0), true;
    case VK_NEXT: return OnScrollCode(true, SB_PAGEDOWN, 0), true;
    // Home and End move sideways, and with Ctrl vertically. SB_TOP and SB_BOTTOM have the same
    // values as SB_LEFT and SB_RIGHT.
    case VK_HOME: return OnScrollCode(ctrl, SB_TOP, 0), true;
    case VK_END: return OnScrollCode(ctrl, SB_BOTTOM, 0), true;
    case VK_LEFT: return OnScrollCode(false, SB_LINEUP, 0), true;
    case VK_RIGHT: return OnScrollCode(false, SB_LINEDOWN, 0), true;
    case VK_UP: return OnScrollCode(true, SB_LINEUP, 0), true;
    case VK_DOWN: return OnScrollCode(true, SB_LINEDOWN, 0), true;
    default: return false;
    }
}

bool CQVScrollWnd::PreTranslateMessage(MSG& msg)
{
    // Taking the key here, before it is dispatched, keeps Tab and the arrows from reaching the
    // dialog's own navigation. Keys meant for other windows go to the base class.
    if (keyboard_ && msg.message == WM_KEYDOWN && msg.hwnd == hwnd())
        return HandleScrollKey(static_cast<UINT>(msg.wParam));
    return fw::WindowObject::PreTranslateMessage(msg);
}

// ---- Wheel and rubber band -----------------------------------------------------------------

bool CQVScrollWnd::OnMouseWheel(UINT flags, int delta, POINT)
{
    if (flags & (MK_SHIFT | MK_CONTROL))
        return true;  // no scroll with Shift or Ctrl held
    const SIZE limit = ScrollLimit();
    // The wheel scrolls vertically unless the picture can move only sideways.
    const bool vertical = limit.cy > 0 || limit.cx == 0;
    const int page = vertical ? device_page_.cy : device_page_.cx;
    const int line = vertical ? device_line_.cy : device_line_.cx;
    // 3 lines stay in force if the system setting cannot be read.
    UINT lines = 3;
    SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    int distance;
    if (lines == WHEEL_PAGESCROLL) {
        distance = -delta / WHEEL_DELTA * page;
    } else {
        // Turning the wheel forward gives a positive delta and scrolls up: 120 with 3 lines of 10
        // pixels gives -30. Multiplying before dividing lets partial notches count, so a delta of
        // 40 gives -10.
        distance = static_cast<int>(-static_cast<int64_t>(delta) * static_cast<int>(lines) * line / WHEEL_DELTA);
        distance = std::min(distance, page);  // at most a page downwards
    }
    if (vertical)
        ScrollBy(0, distance);
    else
        ScrollBy(distance, 0);
    return true;
}

bool CQVScrollWnd::TrackRubberBandZoom(POINT pt)
{
    if (!rubber_band_)
        return false;
    fw::RubberBandTracker tracker;
    if (!tracker.TrackRubberBand(hwnd(), pt, false))
        return false;
    RECT band{};
    const RECT picture = PictureDeviceRect();
    // The band is cut to the picture before it is measured, so a large drag that barely touches
    // the picture is still taken as a click.
    IntersectRect(&band, &tracker.rect, &picture);
    if (band.right - band.left < kMinRubberBand || band.bottom - band.top < kMinRubberBand)
        return false;
    ZoomToRect(band);
    return true;
}

void CQVScrollWnd::ZoomToRect(const RECT& r)
{
    const POINT origin = ScrollPosition();
    // Must be computed before SetZoom changes zoom_. The origin may be negative for an aligned
    // small picture: a band at 60 with origin -50 starts 10 pixels into it.
    const POINT top_left{Unscaled(r.left + origin.x, zoom_), Unscaled(r.top + origin.y, zoom_)};
    const RECT v = ViewRect();
    // The smaller factor keeps the whole band visible: 100 by 100 in a view of 400 by 300 at 100
    // percent gives 400 and 300, hence 300.
    const int64_t zx = int64_t{v.right - v.left} * zoom_ / std::max(1, static_cast<int>(r.right - r.left));
    const int64_t zy = int64_t{v.bottom - v.top} * zoom_ / std::max(1, static_cast<int>(r.bottom - r.top));
    // Left on, the next OnSize would fit the picture again and undo this zoom.
    fit_mode_ = false;
    SetZoom(static_cast<int>(std::min<int64_t>(std::min(zx, zy), kMaxZoom)), kAnchorTopLeft, false);
    // SetZoom has kept the old top left corner in place; this moves the view to the band's corner,
    // and the one repaint follows.
    ScrollTo(top_left, kAnchorTopLeft);
    Invalidate(false);
    UpdateWindow(hwnd());
}

// ---- Messages ----------------------------------------------------------------------------

void CQVScrollWnd::OnLButtonDown(UINT, POINT pt)
{
    // PreTranslateMessage handles only keys addressed to this window, so it needs the focus for
    // keyboard scrolling.
    if (GetFocus() != hwnd())
        SetFocus(hwnd());
    TrackRubberBandZoom(pt);
}

void CQVScrollWnd::OnHScroll(UINT code, UINT pos, HWND) { OnScrollCode(false, code, static_cast<int>(pos)); }
void CQVScrollWnd::OnVScroll(UINT code, UINT pos, HWND) { OnScrollCode(true, code, static_cast<int>(pos)); }

void CQVScrollWnd::OnSize(UINT, int, int)
{
    // Fitting comes first because it changes the picture's pixel size and with it the scroll
    // limit. The clamp is still needed when Fit finds the zoom unchanged and returns early.
    if (fit_mode_)
        Fit(false);
    ClampPosition();
    UpdateScrollBars();
}

LRESULT CQVScrollWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_MOUSEACTIVATE)
        return MA_NOACTIVATE;  // a click focuses the view without activating its dialog
    return fw::WindowObject::WindowProc(msg, wp, lp);
}

}  // namespace qvdlg
