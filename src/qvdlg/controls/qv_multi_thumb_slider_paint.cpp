// CQVMultiThumbSlider's painting: off screen, in the order background and channel, focus
// rectangle, ticks and their labels, thumb labels, segments, thumbs.
#include <algorithm>
#include <cmath>

#include "platform/controls/gdi_helpers.h"
#include "platform/core/paint.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/frame_draw.h"
#include "platform/gdi/sys_color.h"
#include "platform/text/font.h"
#include "platform/text/text_draw.h"
#include "qvdlg/controls/qv_multi_thumb_slider.h"

namespace qvdlg {

using namespace qvp;

// The font is created on the first call and kept in font_, so later calls hand out the same
// handle. If CreateFont fails, font_ stays null and the next call tries again.
HFONT CQVMultiThumbSlider::Font()
{
    if (!font_) font_ = CreateFont(kFontHeight, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    return font_;
}

// Paint fills the whole client area itself, so claiming the erase as done avoids a flash of
// background before each repaint.
bool CQVMultiThumbSlider::OnEraseBkgnd(HDC) { return true; }

void CQVMultiThumbSlider::OnPaint()
{
    PAINTSTRUCT ps;
    HDC screen = BeginPaint(hwnd(), &ps);
    if (!screen) return;
    const RECT client = GetClientRect();
    const int w = RectWidth(client), h = RectHeight(client);
    // The off-screen bitmap is kept between paints: a drag repaints on every move.
    if (w > 0 && h > 0 && (!offscreen_ || offscreenSize_.cx != w || offscreenSize_.cy != h)) {
        if (offscreen_) DeleteObject(AsGdiObj(offscreen_));
        offscreen_ = CreateCompatibleBitmap(screen, w, h);
        // A failed creation records a size of 0 by 0. offscreen_ is then null, which sends this
        // paint straight to the window and makes the next one try again.
        offscreenSize_ = SIZE{offscreen_ ? w : 0, offscreen_ ? h : 0};
    }
    MemoryDC memory(screen);
    if (memory.get() && offscreen_ && w > 0 && h > 0) {
        memory.Select(offscreen_);
        Paint(memory.get(), client);
        BitBlt(screen, 0, 0, w, h, memory.get(), 0, 0, SRCCOPY);
    } else {
        Paint(screen, client);  // no off-screen bitmap: straight to the window
    }
    EndPaint(hwnd(), &ps);
}

void CQVMultiThumbSlider::Paint(HDC dc, const RECT& client)
{
    FillSolidRect(dc, client, GetSysColor(COLOR_BTNFACE));
    // DrawEdge takes a non-const rectangle, hence the copy of channel_. The fill comes first
    // because the sunken edge is drawn over its rim.
    RECT channel = channel_;
    FillSolidRect(dc, channel, GetSysColor(COLOR_WINDOW));
    DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT);
    // DrawFocusRect inverts pixels, so a second call on the same spot would remove the rectangle.
    // The background fill above gives it a fresh surface on each paint.
    if ((style_ & kFocusRect) && focus_) {
        RECT focus = client;
        DrawFocusRect(dc, &focus);
    }
    if (style_ & kTicks) DrawTicks(dc);

    const int oldMode = SetBkMode(dc, TRANSPARENT);
    // Locals are destroyed in reverse order, so penSel goes before the pen it selected. Keep the
    // pen declared first.
    GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW)));
    ScopedSelect fontSel(dc, Font());
    ScopedSelect penSel(dc, pen.get());
    if (style_ & kThumbLabels) DrawThumbLabels(dc);
    if (style_ & kSegments) DrawSegments(dc);
    DrawThumbs(dc);
    SetBkMode(dc, oldMode);
}

// Leaves the background mode and font set in `dc` and does not hand back the old ones; a caller
// that needs them must save them beforehand.
void CQVMultiThumbSlider::PrepareTextDrawing(HDC dc)
{
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, AsGdiObj(Font()));
}

namespace {

// `text` centred on x with its baseline on `baseline`, moved left so that it ends inside
// `right`, and right again so that it does not start left of the client area.
void DrawLabel(HDC dc, const std::string& text, double x, double baseline, int right)
{
    SIZE extent{};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    // Adding 0.5 before floor rounds to the nearest pixel: x 50 with text 21 wide gives 40. With
    // `right` at 100, x 95 and text 30 wide, left starts at 80 and is pulled back to 70. The clamp
    // to 0 comes last, so text wider than the area keeps its beginning and loses its end.
    int left = static_cast<int>(std::floor(x - extent.cx / 2.0 + 0.5));
    if (left + extent.cx > right) left = right - extent.cx;
    left = std::max(left, 0);
    // TextOut places the top of the character cell by default, so the ascent is subtracted to get
    // from baseline to top: baseline 40 and ascent 12 give y 28.
    TextOut(dc, left, static_cast<int>(baseline) - tm.tmAscent, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

void CQVMultiThumbSlider::DrawTicks(HDC dc)
{
    const bool disabled = !IsWindowEnabled();
    // Only the pen created for a disabled control is owned here. The black pen is a stock object
    // and needs no deletion.
    GdiObject<HPEN> grey(disabled ? CreatePen(PS_SOLID, 1, GetSysColor(COLOR_GRAYTEXT)) : nullptr);
    ScopedSelect penSel(dc, disabled ? grey.get() : reinterpret_cast<HPEN>(GetStockObject(BLACK_PEN)));
    for (const Tick& t : ticks_) {
        // Coordinates are cut to whole pixels, and LineTo leaves out its end point: a tick from y
        // 10 to y 14 colours rows 10 to 13.
        MoveToEx(dc, static_cast<int>(t.startX), static_cast<int>(t.startY), nullptr);
        LineTo(dc, static_cast<int>(t.endX), static_cast<int>(t.endY));
    }
    if (!(style_ & kEndTickLabels) || ticks_.empty()) return;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    ScopedSelect fontSel(dc, Font());
    const COLORREF oldInk = SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    // Labels the first and the last tick only. With a minimum of 0, 11 ticks and 10 per tick the
    // texts are those for 0 and 100; a single tick gets the same label twice in the same place.
    // tickCount_ must agree with the size of ticks_, which it indexes.
    for (int i : {0, tickCount_ - 1}) {
        const Tick& t = ticks_[static_cast<size_t>(i)];
        DrawLabel(dc, FormatValue(minimum_ + i * valuePerTick_), t.labelX, t.labelY, client_.right);
    }
    SetTextColor(dc, oldInk);
    SetBkMode(dc, oldMode);
}

// Expects the slider's font and transparent background mode to be set in `dc` already, as Paint
// does. The label's position is worked out from the thumb's value, not from its body rectangle.
void CQVMultiThumbSlider::DrawThumbLabels(HDC dc)
{
    const COLORREF oldInk = SetTextColor(dc, GetSysColor(IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    for (const auto& thumb : thumbs_)
        DrawLabel(dc, FormatValue(thumb->value), PixelOfValue(thumb->value), labelBaseline_, client_.right);
    SetTextColor(dc, oldInk);
}

void CQVMultiThumbSlider::DrawSegments(HDC dc)
{
    const bool gradient = !endColours_.empty();
    // Segment k runs up to ThumbCount() inclusive, because n thumbs divide the channel into n + 1
    // parts. Segments beyond the end of colours_ are left undrawn, and when endColours_ is in use
    // it needs an entry for each segment drawn.
    for (int k = 0; k <= ThumbCount() && k < static_cast<int>(colours_.size()); ++k) {
        int left = 0, right = 0;
        SegmentSpan(k, &left, &right);
        const int width = right - left;
        if (width <= 0) continue;
        const COLORREF from = colours_[static_cast<size_t>(k)];
        if (!gradient) {
            FillSolidRect(dc, RECT{left, segment_.top, right, segment_.bottom}, from);
            continue;
        }
        const COLORREF to = endColours_[static_cast<size_t>(k)];
        // Linear blend of one colour channel: band 0 gives exactly a and the last band exactly b.
        // b may be smaller than a, in which case the values fall.
        auto mix = [](int a, int b, int i) { return a + (b - a) * i / (kGradientBands - 1); };
        for (int i = 0; i < kGradientBands; ++i) {
            // Each band's right edge is computed by the same formula as the next band's left edge,
            // so rounding leaves neither gaps nor overlaps, and the last band ends exactly at the
            // segment's right.
            const int x0 = left + i * width / kGradientBands, x1 = left + (i + 1) * width / kGradientBands;
            if (x1 <= x0) continue;  // narrower than 256 pixels: most bands are empty
            const COLORREF c = RGB(mix(GetRValue(from), GetRValue(to), i), mix(GetGValue(from), GetGValue(to), i),
                                   mix(GetBValue(from), GetBValue(to), i));
            FillSolidRect(dc, RECT{x0, segment_.top, x1, segment_.bottom}, c);
        }
    }
}

void CQVMultiThumbSlider::DrawThumbs(HDC dc)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE), light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
    GdiObject<HPEN> lightPen(CreatePen(PS_SOLID, 1, light)), shadowPen(CreatePen(PS_SOLID, 1, shadow));
    GdiObject<HPEN> darkPen(CreatePen(PS_SOLID, 1, dark)), facePen(CreatePen(PS_SOLID, 1, face));
    GdiObject<HBRUSH> faceBrush(CreateSolidBrush(face));
    ScopedSelect brushSel(dc, faceBrush.get());
    ScopedSelect penSel(dc, facePen.get());
    // Thumbs are drawn in list order, so where two overlap the later one covers the earlier.
    for (const auto& thumb : thumbs_) {
        const RECT& b = thumb->body;
        // RECT excludes its right and bottom edges while the outline needs the last pixels inside:
        // a body from 10 to 21 gives l 10 and r 20.
        const int l = b.left, r = b.right - 1, bottom = b.bottom - 1;
        // The tip rises at 45 degrees, so that it stays below the labels' baseline; its
        // rectangles, which take the clicks, reach up to the track bar's thumb top.
        const int c = thumb->leftTip.right, shoulder = b.top;
        // The tip rises by the half width but never above leftTip.top. With shoulder 30, half
        // width 5 and tip top 20 the result is 25.
        const int top = std::max<int>(thumb->leftTip.top, shoulder - kThumbHalfWidth);
        const POINT outline[] = {{l, bottom}, {l, shoulder}, {c, top}, {r, shoulder}, {r, bottom}};
        // Filled and outlined in the face colour, which hides the channel and segments behind the
        // thumb. The shaded lines below then go over this outline.
        Polygon(dc, outline, 5);
        // Body left, top and tip: raised (light) on the left, dark on the right.
        SelectObject(dc, AsGdiObj(lightPen.get()));
        // The lines form one continuous path: the dark part starts at the tip, where the light
        // part stopped. Since LineTo omits its end point, the bottom line aims at l - 1 so that
        // the corner pixel at l is coloured too.
        MoveToEx(dc, l, bottom, nullptr);
        LineTo(dc, l, shoulder);
        LineTo(dc, c, top);
        SelectObject(dc, AsGdiObj(darkPen.get()));
        LineTo(dc, r, shoulder);
        LineTo(dc, r, bottom);
        LineTo(dc, l - 1, bottom);
        SelectObject(dc, AsGdiObj(shadowPen.get()));
        MoveToEx(dc, r - 1, shoulder, nullptr);
        LineTo(dc, r - 1, bottom - 1);
        LineTo(dc, l, bottom - 1);
        // Puts the face pen back for the next thumb's Polygon, and leaves the other three pens
        // deselected by the time they are deleted.
        SelectObject(dc, AsGdiObj(facePen.get()));
    }
}

}  // namespace qvdlg
