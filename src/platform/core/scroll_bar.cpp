// The scroll bars of WS_HSCROLL/WS_VSCROLL windows: range, page and position, drawing in
// the non-client area, and the codes a press sends (repeating while an arrow or the track
// is held, following the pointer while the thumb is).
#include <algorithm>

#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/scroll_bar.h"
#include "platform/core/scroll_bar_internal.h"
#include "platform/core/timer.h"
#include "platform/core/window_api.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/frame_draw.h"
#include "platform/gdi/sys_color.h"

namespace qvp {

using detail::Rec;
using detail::WindowRecord;

namespace {

constexpr int kMinThumb = 8;

SCROLLINFO* InfoOf(WindowRecord* r, int bar)
{
    if (bar == SB_HORZ) return &r->hscroll;
    if (bar == SB_VERT) return &r->vscroll;
    return nullptr;
}

int MaxPos(const SCROLLINFO& si)
{
    const int page = si.nPage > 0 ? static_cast<int>(si.nPage) - 1 : 0;
    return std::max(si.nMin, si.nMax - page);
}

// The parts of a bar, along its axis (window coordinates).
struct BarParts {
    RECT bar{}, lineUp{}, lineDown{}, thumb{};
    int trackStart = 0, trackLength = 0, thumbLength = 0;
    bool vertical = true;
};

BarParts Parts(WindowRecord* r, int bar)
{
    BarParts p;
    const detail::FrameLayout f = detail::ComputeFrame(r->style, r->exStyle, RectWidth(r->windowRect), RectHeight(r->windowRect));
    p.vertical = bar == SB_VERT;
    p.bar = p.vertical ? f.vscroll : f.hscroll;
    if (IsRectEmpty(&p.bar)) return p;
    const int thick = p.vertical ? RectWidth(p.bar) : RectHeight(p.bar);
    const int along = p.vertical ? RectHeight(p.bar) : RectWidth(p.bar);
    const int arrow = std::min(thick, along / 2);
    const SCROLLINFO& si = *InfoOf(r, bar);
    if (p.vertical) {
        p.lineUp = RECT{p.bar.left, p.bar.top, p.bar.right, p.bar.top + arrow};
        p.lineDown = RECT{p.bar.left, p.bar.bottom - arrow, p.bar.right, p.bar.bottom};
        p.trackStart = p.bar.top + arrow;
    } else {
        p.lineUp = RECT{p.bar.left, p.bar.top, p.bar.left + arrow, p.bar.bottom};
        p.lineDown = RECT{p.bar.right - arrow, p.bar.top, p.bar.right, p.bar.bottom};
        p.trackStart = p.bar.left + arrow;
    }
    p.trackLength = std::max(0, along - 2 * arrow);
    const int range = si.nMax - si.nMin + 1;
    if (range <= 0 || p.trackLength < kMinThumb || (si.nPage > 0 && static_cast<int>(si.nPage) >= range)) return p;
    p.thumbLength = si.nPage > 0 ? std::max(kMinThumb, static_cast<int>(int64_t{p.trackLength} * si.nPage / range)) : thick;
    p.thumbLength = std::min(p.thumbLength, p.trackLength);
    const int span = MaxPos(si) - si.nMin;
    const int offset = span > 0 ? static_cast<int>(int64_t{p.trackLength - p.thumbLength} * (si.nPos - si.nMin) / span) : 0;
    const int t0 = p.trackStart + offset;
    p.thumb = p.vertical ? RECT{p.bar.left, t0, p.bar.right, t0 + p.thumbLength}
                         : RECT{t0, p.bar.top, t0 + p.thumbLength, p.bar.bottom};
    return p;
}

void Redraw(WindowRecord* r) { detail::InvalidateFrame(r); }

void Notify(HWND hwnd, int bar, int code, int pos)
{
    SendMessage(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos), 0);
}

constexpr int kNoPart = -1;

// The part of the bar under a screen point, named by the code a press there sends:
// SB_LINEUP/SB_LINEDOWN (arrows), SB_PAGEUP/SB_PAGEDOWN (track), SB_THUMBTRACK (thumb),
// kNoPart off the bar or on a track without a thumb.
int PartAt(WindowRecord* r, int bar, POINT screen)
{
    const POINT o = detail::WindowOriginOnScreen(r);
    const POINT p{screen.x - o.x, screen.y - o.y};
    const BarParts parts = Parts(r, bar);
    if (!PtInRect(&parts.bar, p)) return kNoPart;
    if (PtInRect(&parts.lineUp, p)) return SB_LINEUP;
    if (PtInRect(&parts.lineDown, p)) return SB_LINEDOWN;
    if (parts.thumbLength == 0) return kNoPart;
    if (PtInRect(&parts.thumb, p)) return SB_THUMBTRACK;
    const int along = parts.vertical ? p.y : p.x;
    return along < (parts.vertical ? parts.thumb.top : parts.thumb.left) ? SB_PAGEUP : SB_PAGEDOWN;
}

// The small modal loop of a press on a bar: the mouse stays captured to `hwnd` until the
// left button comes up, the capture goes elsewhere, the window dies or the queue ends.
// `take` sees each message first and answers true when it used it; the rest are dispatched.
template <typename Take>
void RunPressLoop(HWND hwnd, Take take)
{
    SetCapture(hwnd);
    MSG m;
    for (;;) {
        const int got = GetMessage(&m, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (m.message == WM_LBUTTONUP || m.message == WM_CAPTURECHANGED) break;
        if (!take(m)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
        if (!Rec(hwnd) || GetCapture() != hwnd) break;
    }
    if (GetCapture() == hwnd) ReleaseCapture();
}

// Follows the pointer while the thumb is held: SB_THUMBTRACK on each move, then
// SB_THUMBPOSITION and SB_ENDSCROLL at the release.
void TrackThumb(HWND hwnd, int bar, POINT pressScreen)
{
    WindowRecord* r = Rec(hwnd);
    const BarParts start = Parts(r, bar);
    const SCROLLINFO si0 = *InfoOf(r, bar);
    const int span = MaxPos(si0) - si0.nMin;
    const int travel = start.trackLength - start.thumbLength;
    int pos = si0.nPos;
    RunPressLoop(hwnd, [&](const MSG& m) {
        if (m.message != WM_MOUSEMOVE || m.hwnd != hwnd) return false;
        const int delta = bar == SB_VERT ? m.pt.y - pressScreen.y : m.pt.x - pressScreen.x;
        pos = travel > 0 ? si0.nPos + static_cast<int>(int64_t{delta} * span / travel) : si0.nPos;
        pos = std::clamp(pos, si0.nMin, MaxPos(si0));
        if (WindowRecord* cur = Rec(hwnd)) InfoOf(cur, bar)->nTrackPos = pos;
        Notify(hwnd, bar, SB_THUMBTRACK, pos);
        return true;
    });
    if (!Rec(hwnd)) return;
    Notify(hwnd, bar, SB_THUMBPOSITION, pos);
    Notify(hwnd, bar, SB_ENDSCROLL, 0);
}

// Holds an arrow or a page area: its code at the press, then after a delay once per
// interval while the pointer is on the pressed part (off it the repeat pauses; a page
// repeat ends once the owner has moved the thumb under the pointer), SB_ENDSCROLL at the
// release. A thread timer, so that no ID of the window's own timers is taken.
void RepeatPress(HWND hwnd, int bar, int code, POINT pressScreen)
{
    Notify(hwnd, bar, code, 0);
    if (!Rec(hwnd)) return;
    POINT pointer = pressScreen;
    UINT_PTR timer = SetTimer(nullptr, 0, kScrollRepeatDelayMs, nullptr);
    RunPressLoop(hwnd, [&](const MSG& m) {
        if (m.message == WM_MOUSEMOVE && m.hwnd == hwnd) {
            pointer = m.pt;
            return true;
        }
        if (m.message != WM_TIMER || m.hwnd || m.wParam != timer) return false;
        KillTimer(nullptr, timer);
        timer = SetTimer(nullptr, 0, kScrollRepeatIntervalMs, nullptr);
        if (WindowRecord* cur = Rec(hwnd); cur && PartAt(cur, bar, pointer) == code) Notify(hwnd, bar, code, 0);
        return true;
    });
    KillTimer(nullptr, timer);
    if (Rec(hwnd)) Notify(hwnd, bar, SB_ENDSCROLL, 0);
}

}  // namespace

namespace detail {

void PressScrollBar(WindowRecord* r, int bar, POINT screen)
{
    const int part = PartAt(r, bar, screen);
    if (part == kNoPart) return;
    if (part == SB_THUMBTRACK) TrackThumb(r->hwnd, bar, screen);
    else RepeatPress(r->hwnd, bar, part, screen);
}

void PaintScrollBars(WindowRecord* r, HDC dc)
{
    for (int bar : {SB_VERT, SB_HORZ}) {
        if (!(r->style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL))) continue;
        BarParts p = Parts(r, bar);
        if (IsRectEmpty(&p.bar)) continue;
        FillRect(dc, &p.bar, GetSysColorBrush(COLOR_SCROLLBAR));
        const UINT inactive = p.thumbLength == 0 ? UINT(DFCS_INACTIVE) : 0u;
        DrawFrameControl(dc, &p.lineUp, DFC_SCROLL, (p.vertical ? UINT(DFCS_SCROLLUP) : UINT(DFCS_SCROLLLEFT)) | inactive);
        DrawFrameControl(dc, &p.lineDown, DFC_SCROLL, (p.vertical ? UINT(DFCS_SCROLLDOWN) : UINT(DFCS_SCROLLRIGHT)) | inactive);
        if (p.thumbLength > 0) DrawEdge(dc, &p.thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    if ((r->style & WS_VSCROLL) && (r->style & WS_HSCROLL)) {
        const detail::FrameLayout f = ComputeFrame(r->style, r->exStyle, RectWidth(r->windowRect), RectHeight(r->windowRect));
        RECT corner{f.vscroll.left, f.hscroll.top, f.vscroll.right, f.hscroll.bottom};
        FillRect(dc, &corner, GetSysColorBrush(COLOR_3DFACE));
    }
}

}  // namespace detail

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw)
{
    WindowRecord* r = Rec(hwnd);
    SCROLLINFO* si = r ? InfoOf(r, bar) : nullptr;
    if (!si || !info) return 0;
    if (info->fMask & SIF_RANGE) { si->nMin = info->nMin; si->nMax = std::max(info->nMin, info->nMax); }
    if (info->fMask & SIF_PAGE) si->nPage = std::min<UINT>(info->nPage, static_cast<UINT>(si->nMax - si->nMin + 1));
    if (info->fMask & SIF_POS) si->nPos = info->nPos;
    si->nPos = std::clamp(si->nPos, si->nMin, MaxPos(*si));
    if (redraw) Redraw(r);
    return si->nPos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info)
{
    WindowRecord* r = Rec(hwnd);
    SCROLLINFO* si = r ? InfoOf(r, bar) : nullptr;
    if (!si || !info) return FALSE;
    const UINT mask = info->fMask;
    if (mask & SIF_RANGE) { info->nMin = si->nMin; info->nMax = si->nMax; }
    if (mask & SIF_PAGE) info->nPage = si->nPage;
    if (mask & SIF_POS) info->nPos = si->nPos;
    if (mask & SIF_TRACKPOS) info->nTrackPos = si->nTrackPos;
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    WindowRecord* r = Rec(hwnd);
    SCROLLINFO* si = r ? InfoOf(r, bar) : nullptr;
    if (!si) return 0;
    const int previous = si->nPos;
    SCROLLINFO in{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, bar, &in, redraw);
    return previous;
}

int GetScrollPos(HWND hwnd, int bar)
{
    WindowRecord* r = Rec(hwnd);
    SCROLLINFO* si = r ? InfoOf(r, bar) : nullptr;
    return si ? si->nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    WindowRecord* r = Rec(hwnd);
    if (!r || !InfoOf(r, bar)) return FALSE;
    SCROLLINFO in{sizeof(SCROLLINFO), SIF_RANGE, minPos, maxPos, 0, 0, 0};
    SetScrollInfo(hwnd, bar, &in, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos)
{
    WindowRecord* r = Rec(hwnd);
    SCROLLINFO* si = r ? InfoOf(r, bar) : nullptr;
    if (!si || !minPos || !maxPos) return FALSE;
    *minPos = si->nMin;
    *maxPos = si->nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    WindowRecord* r = Rec(hwnd);
    if (!r || bar < SB_HORZ || bar > SB_BOTH || bar == SB_CTL) return FALSE;
    DWORD bits = 0;
    if (bar == SB_HORZ || bar == SB_BOTH) bits |= WS_HSCROLL;
    if (bar == SB_VERT || bar == SB_BOTH) bits |= WS_VSCROLL;
    const DWORD style = show ? (r->style | bits) : (r->style & ~bits);
    if (style == r->style) return TRUE;
    r->style = style;
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

}  // namespace qvp
