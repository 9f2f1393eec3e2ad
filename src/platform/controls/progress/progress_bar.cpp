/*
 * Keeps a position inside a range and shows it as a filled length in pixels. Messages change the
 * position or range through SetPos and SetRange, which repaint only if the filled length differs
 * from the one on show. Paint records that length, its axis and the inner rectangle, and the next
 * change is compared with this record.
 */
#include "platform/controls/progress/progress_bar.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/window_api.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/frame_draw.h"
#include "platform/gdi/sys_color.h"

namespace qvp {

namespace {
constexpr int kBlockGap = 2;  // between the blocks of the classic look
}

// Scales the position to the axis and rounds down: position 33 of 0..100 on 150 pixels gives 4950
// / 100 = 49. An empty range answers 0 before the division.
int ProgressBar::FilledLength(int axis_length) const
{
    int64_t range = static_cast<int64_t>(max_) - min_;
    if (range <= 0 || axis_length <= 0) return 0;
    return static_cast<int>((static_cast<int64_t>(pos_ - min_) * axis_length) / range);
}

int ProgressBar::SetPos(int pos)
{
    int previous = pos_;
    pos_ = std::clamp(pos, min_, max_);
    if (pos_ != previous) InvalidateIfFillChanged();
    return previous;
}

LRESULT ProgressBar::SetRange(int min, int max)
{
    // Packed before the fields change; each bound is cut to 16 bits, so 0..100 answers 0x00640000.
    LRESULT previous = static_cast<LRESULT>(MAKELONG(static_cast<WORD>(min_), static_cast<WORD>(max_)));
    min_ = min;
    // A maximum below the minimum collapses the range: 50, 20 is stored as 50..50. This keeps min_
    // <= max_, which std::clamp requires here and in SetPos.
    max_ = std::max(min, max);
    pos_ = std::clamp(pos_, min_, max_);
    InvalidateIfFillChanged();
    return previous;
}

void ProgressBar::InvalidateIfFillChanged()
{
    if (painted_axis_ < 0) {
        Invalidate();
        return;
    }
    const int filled = FilledLength(painted_axis_);
    // On a 50 pixel axis with range 0..100, positions 20 and 21 both fill 10 pixels, so nothing is
    // repainted.
    if (filled == painted_filled_) return;
    if (!(style() & PBS_SMOOTH)) {  // blocks reach past the filled end: all of it
        Invalidate();
        return;
    }
    // A smooth bar changes only between the shown and the new end (a pixel of slack each side).
    const int lo = std::min(filled, painted_filled_) - 1, hi = std::max(filled, painted_filled_) + 1;
    RECT client{};
    GetClientRect(hwnd(), &client);
    const RECT& in = painted_inner_;
    // A vertical bar is measured up from its bottom, so hi gives the top edge. Growing from 10 to
    // 14 pixels gives lo 9 and hi 15; with the bottom at 98 the stripe runs from 83 to 89.
    RECT stripe = (style() & PBS_VERTICAL) ? RECT{client.left, in.bottom - hi, client.right, in.bottom - lo}
                                           : RECT{in.left + lo, client.top, in.left + hi, client.bottom};
    IntersectRect(&stripe, &stripe, &client);
    InvalidateRect(hwnd(), &stripe, FALSE);
}

void ProgressBar::Paint()
{
    BufferedPaint paint(hwnd(), BufferedPaint::kDirect);  // every pixel, at each step of progress
    HDC dc = paint.dc();
    if (!dc) return;
    RECT rc = paint.client();
    FillSolidRect(dc, rc, back_color_ == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : back_color_);
    DrawEdge(dc, &rc, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    InflateRect(&rc, -1, -1);
    if (IsRectEmpty(&rc)) return;
    COLORREF bar = bar_color_ == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : bar_color_;
    bool vertical = (style() & PBS_VERTICAL) != 0;
    int axis = vertical ? RectHeight(rc) : RectWidth(rc);
    int filled = FilledLength(axis);
    // Recorded from the same values the drawing below uses; if they drifted apart,
    // InvalidateIfFillChanged would skip needed repaints or pick the wrong stripe.
    painted_axis_ = axis;
    painted_filled_ = filled;
    painted_inner_ = rc;
    if (style() & PBS_SMOOTH) {
        RECT fill = vertical ? RECT{rc.left, rc.bottom - filled, rc.right, rc.bottom} : RECT{rc.left, rc.top, rc.left + filled, rc.bottom};
        FillSolidRect(dc, fill, bar);
        return;
    }
    // Blocks are two thirds as long as the bar is thick: 12 pixels thick gives blocks of 8, one
    // every 10 with the gap.
    int block = std::max(2, (vertical ? RectWidth(rc) : RectHeight(rc)) * 2 / 3);
    for (int start = 0; start < filled; start += block + kBlockGap) {
        // A block that has begun is drawn whole and cut only at the end of the axis: with 21 of
        // 100 pixels filled, the third block runs from 20 to 28.
        int end = std::min(start + block, axis);
        RECT piece = vertical ? RECT{rc.left, rc.bottom - end, rc.right, rc.bottom - start}
                              : RECT{rc.left + start, rc.top, rc.left + end, rc.bottom};
        FillSolidRect(dc, piece, bar);
    }
}

LRESULT ProgressBar::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT: Paint(); return 0;
    case WM_SIZE: Invalidate(); return 0;
    case PBM_SETRANGE:
        // The int16_t casts restore the sign of each half, so 0xFFF6 is read as -10.
        return SetRange(static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lp))), static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lp))));
    case PBM_SETRANGE32: return SetRange(static_cast<int>(static_cast<intptr_t>(wp)), static_cast<int>(lp));
    case PBM_GETRANGE: {
        if (auto* out = reinterpret_cast<PBRANGE*>(lp)) *out = PBRANGE{min_, max_};
        return wp ? min_ : max_;
    }
    case PBM_SETPOS: return SetPos(static_cast<int>(static_cast<intptr_t>(wp)));
    case PBM_GETPOS: return pos_;
    case PBM_DELTAPOS: return SetPos(pos_ + static_cast<int>(static_cast<intptr_t>(wp)));
    case PBM_SETSTEP: {
        int previous = step_;
        step_ = static_cast<int>(static_cast<intptr_t>(wp));
        return previous;
    }
    case PBM_STEPIT: {
        int previous = pos_;
        // Added in 64 bits, so a large step cannot overflow before the wrap. In 0..100 with step
        // 10, 95 goes to 105 and wraps to 5, while 90 stops at exactly 100.
        int64_t next = static_cast<int64_t>(pos_) + step_;
        int64_t range = static_cast<int64_t>(max_) - min_;
        // Past the maximum it starts over from the beginning, as a looping indicator does.
        if (next > max_ && range > 0) next = (next - min_) % range + min_;
        SetPos(static_cast<int>(next));
        return previous;
    }
    case PBM_SETBARCOLOR: {
        COLORREF previous = bar_color_;
        bar_color_ = static_cast<COLORREF>(lp);
        Invalidate();
        return static_cast<LRESULT>(previous);
    }
    case PBM_SETBKCOLOR: {
        COLORREF previous = back_color_;
        back_color_ = static_cast<COLORREF>(lp);
        Invalidate();
        return static_cast<LRESULT>(previous);
    }
    default:
        return ControlBase::WindowProc(msg, wp, lp);
    }
}

}  // namespace qvp
