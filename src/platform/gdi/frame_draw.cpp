// DrawEdge, DrawFrameControl and DrawFocusRect in the system colours.
#include "platform/gdi/frame_draw.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/raster.h"
#include "platform/gdi/sys_color.h"

namespace qvp {

using namespace gdi;

namespace {

// Draws classic three-dimensional edges, buttons, check marks, arrows, caption symbols and focus
// frames from plain fills, strokes and single pixels. DrawEdge turns edge and flag bits into
// colour pairs through BorderColors and paints them with Border or Diagonal. DrawFrameControl
// opens the target and hands over to one helper per control. Apart from the radio button, which is
// computed pixel by pixel, the controls first let DrawEdge shrink a logical rectangle, then
// convert what is left to surface coordinates and paint face and symbol there, so the edge has to
// come first.
struct EdgeColors {
    COLORREF topLeft, bottomRight;
};

// The colours of one border line. Raised outer: light / dark shadow; raised inner:
// highlight / shadow; sunken swaps each pair's roles (shadow / highlight, dark shadow / light).
EdgeColors BorderColors(bool outer, bool raised, UINT flags)
{
    // BF_MONO wins over BF_FLAT, and both over BF_SOFT. In these two modes a line has one colour
    // on all sides, so raised and sunken look the same.
    if (flags & BF_MONO) return outer ? EdgeColors{GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME)}
                                      : EdgeColors{GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW)};
    if (flags & BF_FLAT) return outer ? EdgeColors{GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DSHADOW)}
                                      : EdgeColors{GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_3DFACE)};
    // BF_SOFT exchanges the top-left colours of the outer and inner lines: a raised edge normally
    // has 3DLIGHT outside and 3DHIGHLIGHT inside, a soft one the reverse. The bottom-right colours
    // stay as they are.
    if (outer) {
        if (raised) return {GetSysColor((flags & BF_SOFT) ? COLOR_3DHIGHLIGHT : COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW)};
        return {GetSysColor((flags & BF_SOFT) ? COLOR_3DDKSHADOW : COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT)};
    }
    if (raised) return {GetSysColor((flags & BF_SOFT) ? COLOR_3DLIGHT : COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DSHADOW)};
    return {GetSysColor((flags & BF_SOFT) ? COLOR_3DSHADOW : COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT)};
}

// Expects surface coordinates and a COLORREF, and overwrites the pixels whatever raster operation
// the DC has selected.
void Solid(DcObj* d, Surface& s, const RECT& r, COLORREF c) { FillRectSurface(d, s, r, SolidFill(d->pixelColor(c)), R2_COPYPEN); }

// One border ring on the sides in `flags`: the bottom and right lines span the whole
// rectangle, the top and left lines stop one pixel short (the corners go to bottom-right).
void Border(DcObj* d, Surface& s, RECT& r, EdgeColors c, UINT flags)
{
    // An empty rectangle is left as it is, neither drawn nor shrunk, so a second ring can't turn
    // it further inside out.
    if (r.right <= r.left || r.bottom <= r.top) return;
    if (flags & BF_TOP) Solid(d, s, RECT{r.left, r.top, r.right - 1, r.top + 1}, c.topLeft);
    if (flags & BF_LEFT) Solid(d, s, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, c.topLeft);
    if (flags & BF_BOTTOM) Solid(d, s, RECT{r.left, r.bottom - 1, r.right, r.bottom}, c.bottomRight);
    if (flags & BF_RIGHT) Solid(d, s, RECT{r.right - 1, r.top, r.right, r.bottom}, c.bottomRight);
    // The rectangle shrinks only after all four lines are drawn, since they share its original
    // bounds, and only on the sides in `flags`. With BF_RECT, {0,0,10,10} becomes {1,1,9,9}, ready
    // for the next ring.
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_BOTTOM) --r.bottom;
    if (flags & BF_RIGHT) --r.right;
}

// A diagonal border from the corner opposite its end to its end corner (end excluded).
// Lines ending at the top take the top-left colour, lines ending at the bottom the bottom-right one.
void Diagonal(DcObj* d, Surface& s, const RECT& r, EdgeColors c, UINT flags, int shift)
{
    // A side not named counts as its opposite: without BF_TOP the line ends at the bottom, without
    // BF_RIGHT at the left.
    const bool endTop = (flags & BF_TOP) != 0;
    const bool endRight = (flags & BF_RIGHT) != 0;
    // For BF_DIAGONAL_ENDTOPRIGHT in {0,0,10,10} the line runs from (0,9) to (9,0).
    POINT end{endRight ? r.right - 1 : r.left, endTop ? r.top : r.bottom - 1};
    POINT start{endRight ? r.left : r.right - 1, endTop ? r.bottom - 1 : r.top};
    // The inner line is the outer one moved sideways by `shift`, to the right if it ends at the
    // top and to the left otherwise, so the two lie next to each other.
    const int dx = endTop ? shift : -shift;
    start.x += dx;
    end.x += dx;
    Stroke pen;
    pen.none = false;
    pen.color = d->pixelColor(endTop ? c.topLeft : c.bottomRight);
    StrokeLine(d, s, start, end, pen, nullptr);
}

}  // namespace

BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags)
{
    DcObj* d = LookupDC(dc);
    if (!d || !rect) return FALSE;
    TargetAccess access(d, true);
    Surface* s = access.surface();
    // `r` keeps the original surface rectangle while `work` shrinks ring by ring; their difference
    // is what BF_ADJUST reports.
    RECT r = d->rectToSurface(*rect);
    const bool hasOuter = (edge & BDR_OUTER) != 0, hasInner = (edge & BDR_INNER) != 0;
    const EdgeColors outer = BorderColors(true, (edge & BDR_RAISEDOUTER) != 0, flags);
    const EdgeColors inner = BorderColors(false, (edge & BDR_RAISEDINNER) != 0, flags);
    // A diagonal edge only draws its lines: BF_MIDDLE and BF_ADJUST have no effect on it.
    if (flags & BF_DIAGONAL) {
        if (s) {
            if (hasOuter) Diagonal(d, *s, r, outer, flags, 0);
            if (hasInner) Diagonal(d, *s, r, inner, flags, 1);
        }
    } else {
        RECT work = r;
        // Without a surface the same shrinkage is computed by hand, one pixel per named side, so
        // that BF_ADJUST gives a caller the same layout whether or not anything is drawn.
        if (s && hasOuter) Border(d, *s, work, outer, flags);
        else if (hasOuter) work = RECT{work.left + !!(flags & BF_LEFT), work.top + !!(flags & BF_TOP), work.right - !!(flags & BF_RIGHT), work.bottom - !!(flags & BF_BOTTOM)};
        if (s && hasInner) Border(d, *s, work, inner, flags);
        else if (hasInner) work = RECT{work.left + !!(flags & BF_LEFT), work.top + !!(flags & BF_TOP), work.right - !!(flags & BF_RIGHT), work.bottom - !!(flags & BF_BOTTOM)};
        if (s && (flags & BF_MIDDLE) && work.right > work.left && work.bottom > work.top)
            Solid(d, *s, work, GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE));
        // The shrinkage is applied as a difference for each side because `work` is in surface
        // coordinates and *rect is logical. At one unit per pixel, EDGE_RAISED with BF_RECT turns
        // {0,0,20,20} into {2,2,18,18}.
        if (flags & BF_ADJUST) {
            rect->left += work.left - r.left;
            rect->top += work.top - r.top;
            rect->right -= r.right - work.right;
            rect->bottom -= r.bottom - work.bottom;
        }
    }
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect)
{
    DcObj* d = LookupDC(dc);
    if (!d || !rect) return FALSE;
    TargetAccess access(d, true);
    Surface* s = access.surface();
    RECT r = d->rectToSurface(*rect);
    if (!s || r.right <= r.left || r.bottom <= r.top) return TRUE;
    // Every other pixel of the one-pixel frame, counted from the top-left corner; each
    // frame pixel is visited once so that a second call restores the picture.
    auto dot = [&](int x, int y) {
        // Counting from the rectangle's own corner makes the pattern independent of its place on
        // the surface. In a 3 x 3 frame just the four corners have an even sum. XOR with 0xFFFFFF
        // flips all colour bits.
        if (((x - r.left) + (y - r.top)) % 2 == 0) PlotClipped(d, *s, x, y, 0xFFFFFF, R2_XORPEN);
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        // In a rectangle one pixel high the top and bottom rows coincide; plotting both would flip
        // each dot twice and erase it. The column loop has the same test for a width of one.
        if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
    }
    // The rows above have already covered the corners, so the columns start one pixel below and
    // stop one above.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left) dot(r.right - 1, y);
    }
    return TRUE;
}

// ---- Frame controls ----

namespace {

// The largest square that fits, at the left edge and centred vertically: a 10 x 20 rectangle with
// its top at 0 gives a 10 x 10 square with its top at 5.
RECT SquareAtLeft(const RECT& r)
{
    int n = std::min(r.right - r.left, r.bottom - r.top);
    int top = r.top + (r.bottom - r.top - n) / 2;
    return RECT{r.left, top, r.left + n, top + n};
}

void PushButton(HDC dc, DcObj* d, Surface& s, RECT* rect, UINT state)
{
    RECT r = *rect;
    // Exactly one style is passed on: flat before mono, and the soft edge if neither is asked for.
    const UINT soft = (state & DFCS_FLAT) ? BF_FLAT : (state & DFCS_MONO) ? BF_MONO : BF_SOFT;
    if (state & (DFCS_PUSHED | DFCS_CHECKED)) DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST | soft);
    else DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST | soft);
    // DrawEdge has shrunk `r`, so the face fills only the inside of the edge.
    RECT face = d->rectToSurface(r);
    // While a checked button is held down it shows the plain face; the dither returns on release.
    if ((state & DFCS_CHECKED) && !(state & DFCS_PUSHED)) {
        // A checked button's face is a dither of highlight and face.
        Fill f;
        f.kind = Fill::Kind::Pattern;
        f.pw = f.ph = 2;
        uint32_t h = d->pixelColor(GetSysColor(COLOR_3DHIGHLIGHT)), c = d->pixelColor(GetSysColor(COLOR_3DFACE));
        // The 2 x 2 tile puts equal colours on its diagonals, which repeats as a checkerboard.
        f.pattern = {h, c, c, h};
        f.opaque = {1, 1, 1, 1};
        FillRectSurface(d, s, face, f, R2_COPYPEN);
    } else {
        Solid(d, s, face, GetSysColor(COLOR_3DFACE));
    }
    // The caller's rectangle changes only on request; up to here the work is done on the copy.
    if (state & DFCS_ADJUSTRECT) *rect = r;
}

void CheckBox(HDC dc, DcObj* d, Surface& s, const RECT& rect, UINT state)
{
    RECT box = SquareAtLeft(rect);
    RECT inner = box;
    // The sunken edge takes two pixels per side, so at one unit per pixel a box of 13 leaves 9 x 9
    // for the face and the mark.
    DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST | ((state & DFCS_FLAT) ? UINT(BF_FLAT) : 0u) | ((state & DFCS_MONO) ? UINT(BF_MONO) : 0u));
    RECT in = d->rectToSurface(inner);
    bool greyFace = (state & (DFCS_INACTIVE | DFCS_PUSHED)) != 0;
    Solid(d, s, in, GetSysColor(greyFace ? COLOR_3DFACE : COLOR_WINDOW));
    if (!(state & DFCS_CHECKED)) return;
    // The check mark: a 7 x 7 tick, three pixels thick, centred in the box.
    bool grey = (state & DFCS_INACTIVE) || (state & DFCS_BUTTON3STATE);
    uint32_t c = d->pixelColor(GetSysColor(grey ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    int w = in.right - in.left, h = in.bottom - in.top;
    // In a 9 x 9 inside the offset is (9 - 7) / 2 = 1. With the strokes from kRise, column 0
    // covers rows 2 to 4, column 2 rows 4 to 6 and column 6 rows 0 to 2, so the tick fills all
    // seven rows.
    int ox = in.left + (w - 7) / 2, oy = in.top + (h - 7) / 2;
    static const int kRise[7] = {2, 3, 4, 3, 2, 1, 0};  // top of the 3-pixel stroke in each column
    for (int i = 0; i < 7; ++i)
        for (int k = 0; k < 3; ++k) PlotClipped(d, s, ox + i, oy + kRise[i] + k, c, R2_COPYPEN);
}

void RadioButton(DcObj* d, Surface& s, const RECT& rect, UINT state)
{
    // No DrawEdge here: the round border is part of the pixel loop below, so the square is
    // converted to surface coordinates at once.
    RECT box = d->rectToSurface(SquareAtLeft(rect));
    const int n = box.right - box.left;
    if (n <= 0) return;
    const double c = n / 2.0, rad = n / 2.0;
    const uint32_t shadow = d->pixelColor(GetSysColor(COLOR_3DSHADOW)), hilite = d->pixelColor(GetSysColor(COLOR_3DHIGHLIGHT));
    const uint32_t dark = d->pixelColor(GetSysColor(COLOR_3DDKSHADOW)), light = d->pixelColor(GetSysColor(COLOR_3DLIGHT));
    const bool greyFace = (state & (DFCS_INACTIVE | DFCS_PUSHED)) != 0;
    const uint32_t face = d->pixelColor(GetSysColor(greyFace ? COLOR_3DFACE : COLOR_WINDOW));
    const bool grey = (state & DFCS_INACTIVE) != 0;
    const uint32_t dotColor = d->pixelColor(GetSysColor(grey ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    // The dot grows with the button, a radius of 2 for 12 pixels, but never drops below 1.5, so it
    // stays visible in small ones.
    const double dotR = std::max(1.5, n / 6.0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Distances are measured from pixel centres, hence the 0.5, which makes the circle
            // symmetrical for even and odd sizes. Pixels beyond the radius are skipped and keep
            // the background.
            double dx = x + 0.5 - c, dy = y + 0.5 - c;
            double dist = std::sqrt(dx * dx + dy * dy);
            if (dist > rad) continue;
            bool upperLeft = dx + dy < 0;
            uint32_t px;
            // Two one-pixel rings, then dot or face. With n = 12, pixel (0,5) is 5.52 from the
            // centre, more than 5, and takes the outer shadow; (1,5) is at 4.53 and takes the dark
            // inner ring. The sign of dx + dy separates the lit half from the shaded one.
            if (dist > rad - 1) px = upperLeft ? shadow : hilite;
            else if (dist > rad - 2) px = upperLeft ? dark : light;
            else if ((state & DFCS_CHECKED) && dist <= dotR) px = dotColor;
            else px = face;
            PlotClipped(d, s, box.left + x, box.top + y, px, R2_COPYPEN);
        }
}

// A filled triangle pointing in `dir` (0 up, 1 down, 2 left, 3 right) centred in r.
void Arrow(DcObj* d, Surface& s, const RECT& r, int dir, uint32_t color, int shift)
{
    const int n = std::min(r.right - r.left, r.bottom - r.top);
    const int height = std::max(1, (n + 4) / 4);  // a 16-pixel button has a 7 x 4 arrow
    const int cx = (r.left + r.right) / 2 + shift, cy = (r.top + r.bottom) / 2 + shift;
    for (int i = 0; i < height; ++i) {
        // Row i of the triangle from its tip: 2i+1 pixels wide.
        for (int k = -i; k <= i; ++k) {
            // `along` runs from the tip to the base around the centre, -2 to 1 for four rows. Up
            // and left add it, down and right subtract it, so one loop serves all four directions.
            int along = i - height / 2;
            int x, y;
            switch (dir) {
            case 0: x = cx + k; y = cy + along; break;
            case 1: x = cx + k; y = cy - along; break;
            case 2: x = cx + along; y = cy + k; break;
            default: x = cx - along; y = cy + k; break;
            }
            PlotClipped(d, s, x, y, color, R2_COPYPEN);
        }
    }
}

// Draws on a copy, so the caller's rectangle stays unchanged. A pushed button has a single flat
// line instead of the two-pixel edge, and its arrow moves one pixel down and right.
void ScrollArrow(HDC dc, DcObj* d, Surface& s, RECT* rect, UINT state)
{
    RECT r = *rect;
    const bool pushed = (state & DFCS_PUSHED) != 0;
    if (pushed) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST | BF_FLAT);
    else DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST | ((state & DFCS_FLAT) ? UINT(BF_FLAT) : 0u));
    RECT face = d->rectToSurface(r);
    Solid(d, s, face, GetSysColor(COLOR_3DFACE));
    int dir;
    // The low byte selects the kind of button; the state bits such as DFCS_PUSHED lie above it.
    switch (state & 0xFF) {
    case DFCS_SCROLLUP: dir = 0; break;
    case DFCS_SCROLLDOWN: case DFCS_SCROLLCOMBOBOX: dir = 1; break;
    case DFCS_SCROLLLEFT: dir = 2; break;
    case DFCS_SCROLLRIGHT: dir = 3; break;
    case DFCS_SCROLLSIZEGRIP: {
        // Three pairs of diagonal lines in the bottom-right corner.
        Stroke pen;
        pen.none = false;
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 2; ++j) {
                // The offsets from the corner are 1, 2, then 5, 6, then 9, 10: a highlight line
                // beside a shadow line, with a gap of two between pairs.
                int off = 4 * k + j + 1;
                pen.color = d->pixelColor(GetSysColor(j == 0 ? COLOR_3DHIGHLIGHT : COLOR_3DSHADOW));
                StrokeLine(d, s, POINT{face.right - off, face.bottom}, POINT{face.right, face.bottom - off}, pen, nullptr);
            }
        return;
    }
    // An unknown kind keeps its edge and face but gets no arrow.
    default: return;
    }
    const int shift = pushed ? 1 : 0;
    if (state & DFCS_INACTIVE) {
        // A disabled arrow looks engraved: the highlight copy lies one pixel down and right, and
        // the shadow copy must follow so that it covers the overlap.
        Arrow(d, s, face, dir, d->pixelColor(GetSysColor(COLOR_3DHIGHLIGHT)), shift + 1);
        Arrow(d, s, face, dir, d->pixelColor(GetSysColor(COLOR_3DSHADOW)), shift);
    } else {
        Arrow(d, s, face, dir, d->pixelColor(GetSysColor(COLOR_BTNTEXT)), shift);
    }
}

void CaptionButton(HDC dc, DcObj* d, Surface& s, RECT* rect, UINT state)
{
    // DFCS_CHECKED is masked out so that a caption button never gets the dithered face or stays
    // sunken because of it.
    PushButton(dc, d, s, rect, state & ~DFCS_CHECKED);
    RECT face = d->rectToSurface(*rect);
    InflateRect(&face, -3, -3);
    const int shift = (state & DFCS_PUSHED) ? 1 : 0;
    OffsetRect(&face, shift, shift);
    const uint32_t ink = d->pixelColor(GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    const int n = std::min(face.right - face.left, face.bottom - face.top);
    if (n <= 2) return;
    // The symbol uses the largest centred square: a face of 10 x 8 gives n = 8, moved one pixel to
    // the right.
    const int x0 = face.left + (face.right - face.left - n) / 2, y0 = face.top + (face.bottom - face.top - n) / 2;
    if ((state & 0xFF) == DFCS_CAPTIONHELP) {
        // A question mark drawn from strokes: arc, stem and dot.
        const int m = x0 + n / 2;
        Stroke pen;
        pen.none = false;
        pen.color = ink;
        pen.width = std::max(1, n / 6);
        const int top = y0, q = std::max(1, n / 4);
        // Each stroke leaves out its end point and the next begins there, so the line has no
        // breaks. With n = 8 the stem stops before row 6 and the dot sits in row 7, which keeps
        // them apart.
        POINT pts[] = {{m - q, top + q}, {m - q / 2, top}, {m + q / 2, top}, {m + q, top + q}, {m, top + 2 * q}, {m, top + 3 * q}};
        for (size_t i = 0; i + 1 < std::size(pts); ++i) StrokeLine(d, s, pts[i], pts[i + 1], pen, nullptr);
        FillRectSurface(d, s, RECT{m - pen.width / 2, y0 + n - pen.width, m - pen.width / 2 + pen.width, y0 + n}, SolidFill(ink), R2_COPYPEN);
        return;
    }
    auto box = [&](int x, int y, int w, int h) {
        // A window outline with a two-pixel title bar.
        FillRectSurface(d, s, RECT{x, y, x + w, y + 2}, SolidFill(ink), R2_COPYPEN);
        FillRectSurface(d, s, RECT{x, y + h - 1, x + w, y + h}, SolidFill(ink), R2_COPYPEN);
        FillRectSurface(d, s, RECT{x, y, x + 1, y + h}, SolidFill(ink), R2_COPYPEN);
        FillRectSurface(d, s, RECT{x + w - 1, y, x + w, y + h}, SolidFill(ink), R2_COPYPEN);
    };
    switch (state & 0xFF) {
    case DFCS_CAPTIONMIN:
        FillRectSurface(d, s, RECT{x0 + 1, y0 + n - 2, x0 + n - 2, y0 + n}, SolidFill(ink), R2_COPYPEN);
        return;
    case DFCS_CAPTIONMAX: box(x0, y0, n, n); return;
    // The order makes one window overlap the other: the rear outline at the top right, then a
    // face-coloured patch that wipes the part behind the front window, then the front outline.
    // With n = 9 each window is 6 pixels wide and they are 3 apart.
    case DFCS_CAPTIONRESTORE:
        box(x0 + n / 3, y0, n - n / 3, n - n / 3);
        FillRectSurface(d, s, RECT{x0, y0 + n / 3, x0 + n - n / 3, y0 + n}, SolidFill(d->pixelColor(GetSysColor(COLOR_3DFACE))), R2_COPYPEN);
        box(x0, y0 + n / 3, n - n / 3, n - n / 3);
        return;
    // Any kind not handled above ends up as the close symbol, DFCS_CAPTIONCLOSE being 0.
    default: break;
    }
    // Close: an X two pixels thick.
    for (int i = 0; i < n; ++i)
        for (int t = 0; t < 2; ++t) {
            // The two strokes are mirror images: one is thickened to the right and the other to
            // the left, so the X stays symmetrical.
            PlotClipped(d, s, x0 + i + t, y0 + i, ink, R2_COPYPEN);
            PlotClipped(d, s, x0 + n - 1 - i - t, y0 + i, ink, R2_COPYPEN);
        }
}

}  // namespace

BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state)
{
    DcObj* d = LookupDC(dc);
    if (!d || !rect) return FALSE;
    // This access stays open while the helpers call DrawEdge, which opens its own on the same DC,
    // so nested access has to keep working.
    TargetAccess access(d, true);
    Surface* s = access.surface();
    // Unlike DrawEdge, no surface means failure here, and the rectangle is not adjusted.
    if (!s) return FALSE;
    switch (type) {
    case DFC_BUTTON:
        // The push bit is tested first and the radio bits next. The check box is what remains,
        // because DFCS_BUTTONCHECK is 0 and can't be tested as a bit.
        if (state & DFCS_BUTTONPUSH) PushButton(dc, d, *s, rect, state);
        else if (state & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE)) RadioButton(d, *s, *rect, state);
        else CheckBox(dc, d, *s, *rect, state);
        return TRUE;
    case DFC_SCROLL: ScrollArrow(dc, d, *s, rect, state); return TRUE;
    case DFC_CAPTION: CaptionButton(dc, d, *s, rect, state); return TRUE;
    // Other types, DFC_MENU among them, draw nothing and report failure.
    default: return FALSE;
    }
}

}  // namespace qvp
