// Drawing the non-client area in the classic look: raised dialog frame, caption bar in
// the active or inactive caption colour with the title in bold, the context-help and close
// buttons, client and static edges, and the scroll bars.
#include "platform/core/scroll_bar_internal.h"
#include "platform/core/window_dc.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/frame_draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/sys_color.h"
#include "platform/system/metrics.h"
#include "platform/text/font.h"
#include "platform/text/text_draw.h"

namespace qvp::detail {

namespace {

// Space left of the title, and between the title and the leftmost button.
constexpr int kCaptionTextIndent = 3;
constexpr int kCaptionFontHeight = -11;  // 8 points at 96 dpi

bool IsActiveFrame(const WindowRecord* r)
{
    return Core().input.active == r->hwnd;
}

// Both the window and the hit code must match, so a press on one button leaves the other, and
// those of other windows, raised.
bool IsPressed(const WindowRecord* r, int hit)
{
    const InputState& in = Core().input;
    return in.ncPressWindow == r->hwnd && in.ncPressHit == hit;
}

void DrawFrame(HDC dc, RECT rc, int border)
{
    if (border >= 3) {
        DrawEdge(dc, &rc, EDGE_RAISED, BF_RECT | BF_ADJUST);
        // Starts at 2 because the raised edge has already used two pixels and BF_ADJUST moved `rc`
        // inside it. A border of 4 therefore gets two more one-pixel rings in the face colour.
        for (int i = 2; i < border; ++i) {
            FrameRect(dc, &rc, GetSysColorBrush(COLOR_3DFACE));
            InflateRect(&rc, -1, -1);
        }
    } else if (border == 1) {
        FrameRect(dc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
    }
}

void DrawCloseGlyph(HDC dc, const RECT& b, bool pressed)
{
    // A 2-pixel-wide diagonal cross, centred, 8 x 7 pixels as the classic glyph.
    const int shift = pressed ? 1 : 0;
    const int cx = (b.left + b.right) / 2 + shift, cy = (b.top + b.bottom) / 2 + shift;
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(pen));
    // LineTo leaves out its end point, so cy - 3 to cy + 4 covers seven rows. The second pass
    // repeats both strokes one pixel to the right, which makes them two pixels wide and the glyph
    // span cx - 4 to cx + 3.
    for (int i = 0; i < 2; ++i) {
        MoveToEx(dc, cx - 4 + i, cy - 3, nullptr);
        LineTo(dc, cx + 3 + i, cy + 4);
        MoveToEx(dc, cx + 2 + i, cy - 3, nullptr);
        LineTo(dc, cx - 5 + i, cy + 4);
    }
    // The pen has to leave the DC before it is deleted.
    SelectObject(dc, old);
    DeleteObject(reinterpret_cast<HGDIOBJ>(pen));
}

void DrawCaptionButton(HDC dc, RECT b, bool pressed, bool help, HFONT bold)
{
    // BF_MIDDLE fills the inside as well, covering the caption colour painted there earlier.
    DrawEdge(dc, &b, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
    if (!help) {
        DrawCloseGlyph(dc, b, pressed);
        return;
    }
    RECT t = b;
    // Moves the question mark with the pressed look, as DrawCloseGlyph does with its cross.
    if (pressed) OffsetRect(&t, 1, 1);
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(bold));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawText(dc, "?", 1, &t, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
}

void DrawCaption(HDC dc, WindowRecord* r, const FrameLayout& f)
{
    const bool active = IsActiveFrame(r);
    FillRect(dc, &f.caption, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    // ComputeFrame reserves this row below the caption but leaves it out of `f.caption`, so it is
    // filled separately.
    RECT line{f.caption.left, f.caption.bottom, f.caption.right, f.caption.bottom + 1};
    FillRect(dc, &line, GetSysColorBrush(COLOR_3DFACE));
    HFONT bold = CreateFont(kCaptionFontHeight, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    RECT text = f.caption;
    text.left += kCaptionTextIndent;
    // The help button sits left of the close button, so when present it is the one that limits the
    // title.
    if (!IsRectEmpty(&f.helpButton)) text.right = f.helpButton.left - kCaptionTextIndent;
    else if (!IsRectEmpty(&f.closeButton)) text.right = f.closeButton.left - kCaptionTextIndent;
    // If the font can't be created, the title is drawn with whatever font the DC already holds.
    HGDIOBJ oldFont = bold ? SelectObject(dc, reinterpret_cast<HGDIOBJ>(bold)) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DrawText(dc, r->text.c_str(), static_cast<int>(r->text.size()), &text,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (oldFont) SelectObject(dc, oldFont);
    if (!IsRectEmpty(&f.helpButton)) DrawCaptionButton(dc, f.helpButton, IsPressed(r, HTHELP), true, bold);
    if (!IsRectEmpty(&f.closeButton)) DrawCaptionButton(dc, f.closeButton, IsPressed(r, HTCLOSE), false, bold);
    // Deleted only now because the help button also draws with this font.
    if (bold) DeleteObject(reinterpret_cast<HGDIOBJ>(bold));
}

}  // namespace

// Draws from the same ComputeFrame layout that DefaultHitTest uses, so what is seen and what is
// hit agree. Changes to the geometry belong there.
void DefaultNcPaint(WindowRecord* r)
{
    const int w = RectWidth(r->windowRect), h = RectHeight(r->windowRect);
    const FrameLayout f = ComputeFrame(r->style, r->exStyle, w, h);
    HDC dc = MakeWindowDC(r, false, nullptr, false, true);
    if (!dc) return;
    DrawFrame(dc, RECT{0, 0, w, h}, f.border);
    if (!IsRectEmpty(&f.caption)) DrawCaption(dc, r, f);
    // Repeats the inset of ComputeFrame up to the point where the edges begin: inside the border
    // and below the caption and its line.
    RECT edge{f.border, f.border, w - f.border, h - f.border};
    if (!IsRectEmpty(&f.caption)) edge.top = f.caption.bottom + 1;
    // BF_ADJUST shrinks `edge`, so a window with both styles gets the static edge inside the
    // client edge, matching the sum of widths in the layout.
    if (r->exStyle & WS_EX_CLIENTEDGE) DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (r->exStyle & WS_EX_STATICEDGE) DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    PaintScrollBars(r, dc);
    ReleaseWindowDC(r->hwnd, dc);
}

}  // namespace qvp::detail
