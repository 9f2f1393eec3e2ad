// The non-client area: frame, caption with its buttons, edges and scroll bars, and the
// hit codes of each part. Sizes come from the system metrics.
#include <algorithm>

#include "platform/core/window_internal.h"
#include "platform/system/metrics.h"

namespace qvp::detail {

namespace {

// Gap in pixels around the caption buttons: above, below, to the right and between the two.
constexpr int kCaptionButtonMargin = 2;

// The first matching style wins, so the order of the tests matters. WS_CAPTION contains
// WS_DLGFRAME, so a captioned window without WS_THICKFRAME gets the dialog frame even though its
// WS_BORDER bit is set too.
int FrameThickness(DWORD style, DWORD exStyle)
{
    if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
    if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) return GetSystemMetrics(SM_CXDLGFRAME);
    if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

}  // namespace

// Works inward from the window's outer rectangle, each part cutting its share off `inner`; what
// remains is the client area. All results are in window coordinates, and a part the styles don't
// ask for stays an empty rectangle, which callers test for.
FrameLayout ComputeFrame(DWORD style, DWORD exStyle, int width, int height)
{
    FrameLayout f{};
    f.border = FrameThickness(style, exStyle);
    RECT inner{f.border, f.border, width - f.border, height - f.border};
    // WS_CAPTION is two bits, so both must be present; a plain non-zero test would give a caption
    // to a window with only WS_BORDER.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        // The caption bar, and the one-pixel line between it and the client area.
        const int bar = GetSystemMetrics(SM_CYCAPTION) - 1;
        f.caption = RECT{inner.left, inner.top, inner.right, inner.top + bar};
        // With a border of 3 and SM_CYCAPTION of 19, bar is 18: the caption covers rows 3 to 20,
        // the line is row 21 and the rest starts at 22.
        inner.top += bar + 1;
        if (style & WS_SYSMENU) {
            const int bh = bar - 2 * kCaptionButtonMargin;
            const int bw = GetSystemMetrics(SM_CXSIZE) - kCaptionButtonMargin;
            const int top = f.caption.top + kCaptionButtonMargin;
            int right = f.caption.right - kCaptionButtonMargin;
            f.closeButton = RECT{right - bw, top, right, top + bh};
            right = f.closeButton.left - kCaptionButtonMargin;
            if (exStyle & WS_EX_CONTEXTHELP) f.helpButton = RECT{right - bw, top, right, top + bh};
        }
    }
    int edge = 0;
    if (exStyle & WS_EX_CLIENTEDGE) edge += GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE) edge += GetSystemMetrics(SM_CXBORDER);
    InflateRect(&inner, -edge, -edge);
    if (style & WS_VSCROLL) {
        const int w = GetSystemMetrics(SM_CXVSCROLL);
        f.vscroll = RECT{inner.right - w, inner.top, inner.right, inner.bottom};
        inner.right -= w;
    }
    if (style & WS_HSCROLL) {
        const int h = GetSystemMetrics(SM_CYHSCROLL);
        // Uses the width left after the vertical bar was cut off, so the two bars never overlap.
        f.hscroll = RECT{inner.left, inner.bottom - h, inner.right, inner.bottom};
        inner.bottom -= h;
        if (style & WS_VSCROLL) f.vscroll.bottom -= h;  // the corner square belongs to neither
    }
    // A window smaller than its parts gets an empty client area instead of an inverted one.
    inner.right = std::max(inner.right, inner.left);
    inner.bottom = std::max(inner.bottom, inner.top);
    f.client = inner;
    return f;
}

int DefaultHitTest(WindowRecord* r, POINT screen)
{
    const POINT o = WindowOriginOnScreen(r);
    const POINT p{screen.x - o.x, screen.y - o.y};
    const int w = RectWidth(r->windowRect), h = RectHeight(r->windowRect);
    const RECT whole{0, 0, w, h};
    if (!PtInRect(&whole, p)) return HTNOWHERE;
    if (PtInRect(&r->clientRect, p)) return HTCLIENT;
    const FrameLayout f = ComputeFrame(r->style, r->exStyle, w, h);
    // The buttons lie inside the caption rectangle, so they must be tested before it.
    if (PtInRect(&f.helpButton, p)) return HTHELP;
    if (PtInRect(&f.closeButton, p)) return HTCLOSE;
    if (PtInRect(&f.caption, p)) return HTCAPTION;
    if (PtInRect(&f.vscroll, p)) return HTVSCROLL;
    if (PtInRect(&f.hscroll, p)) return HTHSCROLL;
    if ((r->style & WS_THICKFRAME) && f.border > 0) {
        const bool left = p.x < f.border, right = p.x >= w - f.border;
        const bool top = p.y < f.border, bottom = p.y >= h - f.border;
        // Corners come before sides, because a corner point also satisfies both side tests.
        if (top && left) return HTTOPLEFT;
        if (top && right) return HTTOPRIGHT;
        if (bottom && left) return HTBOTTOMLEFT;
        if (bottom && right) return HTBOTTOMRIGHT;
        if (left) return HTLEFT;
        if (right) return HTRIGHT;
        if (top) return HTTOP;
        if (bottom) return HTBOTTOM;
    }
    // What is left: a frame that can't be sized, the client and static edges, the line under the
    // caption and the scroll bar corner.
    return HTBORDER;
}

}  // namespace qvp::detail
