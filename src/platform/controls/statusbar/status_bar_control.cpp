/*
 * Implements a status bar window that shows either a row of parts or, in simple mode, one separate
 * text. Messages enter through WindowProc, which finds the part with PartAt, changes it and
 * invalidates what has to be redrawn; Paint then takes rectangles from PartRect and hands them to
 * DrawPart. The two modes have separate storage, so switching loses nothing. Unless CCS_NORESIZE
 * is set, Reposition sizes the bar after creation, a resize, a font change or a new minimum
 * height.
 */
#include "platform/controls/statusbar/status_bar_control.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/basic/control_defs.h"
#include "platform/controls/gdi_helpers.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/frame_draw.h"
#include "platform/gdi/sys_color.h"
#include "platform/system/metrics.h"
#include "platform/text/font.h"
#include "platform/text/text_draw.h"

namespace qvp {

namespace {
constexpr int kEdgeAndPad = 2;  // the part's one-pixel edge and one pixel inside it, top and bottom
}

// One part exists from the start, and SB_SETPARTS refuses a count below one, so parts_[0] is valid
// at any time.
StatusBarControl::StatusBarControl() : parts_(1) {}

StatusBarControl::Part* StatusBarControl::PartAt(int index)
{
    // In simple mode index 0 means the simple part, so WM_SETTEXT and WM_GETTEXT act on the text
    // being shown. Outside it, kSimplePart still reaches that part, which lets its text be set
    // before the mode is switched on.
    if (simple_) return index == 0 || index == kSimplePart ? &simple_part_ : nullptr;
    if (index == kSimplePart) return &simple_part_;
    return index >= 0 && index < static_cast<int>(parts_.size()) ? &parts_[static_cast<size_t>(index)] : nullptr;
}

const StatusBarControl::Part* StatusBarControl::PartAt(int index) const
{
    return const_cast<StatusBarControl*>(this)->PartAt(index);
}

const std::string& StatusBarControl::text(int part) const
{
    // Static, because the method returns a reference that must outlive the call.
    static const std::string kEmpty;
    const Part* p = PartAt(part);
    return p ? p->text : kEmpty;
}

int StatusBarControl::BarHeight() const
{
    TEXTMETRIC tm{};
    int text = GetFontMetrics(font(), &tm) ? tm.tmHeight : 13;
    // The font decides the height unless the minimum is larger; 13 replaces the text height when
    // the metrics cannot be read.
    return std::max(min_height_, text + 2 * (kVerticalBorder + kEdgeAndPad));
}

RECT StatusBarControl::PartRect(int index) const
{
    RECT client;
    GetClientRect(hwnd(), &client);
    int grip = (style() & SBARS_SIZEGRIP) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    int top = kVerticalBorder, bottom = client.bottom - kVerticalBorder;
    if (simple_) return index == 0 ? RECT{kHorizontalBorder, top, client.right - grip, bottom} : RECT{};
    if (index < 0 || index >= static_cast<int>(parts_.size())) return RECT{};
    int left = kHorizontalBorder;
    // Each pass overwrites `left`, so the part just before this one decides it. With right edges
    // 100, 200 and -1, spacing 2, a client width of 300 and a grip of 17, part 1 runs from 102 to
    // 200 and part 2 from 202 to 283.
    for (int i = 0; i < index; ++i) {
        int r = parts_[static_cast<size_t>(i)].right;
        left = (r < 0 ? client.right : std::min<int>(r, client.right)) + kSpacing;
    }
    int r = parts_[static_cast<size_t>(index)].right;
    int right = r < 0 ? client.right : std::min<int>(r, client.right);
    // The last part, or one that runs to the client edge (-1), gives way to the size grip.
    if (index == static_cast<int>(parts_.size()) - 1 || r < 0) right = std::min<int>(right, client.right - grip);
    // A part pushed beyond the visible width becomes empty instead of getting its left edge past
    // its right.
    return RECT{std::min(left, right), top, right, bottom};
}

void StatusBarControl::Reposition()
{
    DWORD st = style();
    // SetWindowPos below can send WM_SIZE back into this window, which calls Reposition again; the
    // flag stops that recursion.
    if (repositioning_ || (st & CCS_NORESIZE)) return;
    HWND p = parent();
    if (!p) return;
    repositioning_ = true;
    RECT parent_rc;
    GetClientRect(p, &parent_rc);
    int height = BarHeight();
    if (st & CCS_NOPARENTALIGN) {
        RECT self;
        GetWindowRect(hwnd(), &self);
        // With CCS_NOPARENTALIGN the place and width stay, and just the height is set.
        SetWindowPos(hwnd(), nullptr, 0, 0, RectWidth(self), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        // Any alignment other than CCS_TOP, including none, puts the bar at the parent's bottom
        // edge.
        int y = (st & 0x3) == CCS_TOP ? 0 : parent_rc.bottom - height;
        SetWindowPos(hwnd(), nullptr, 0, y, parent_rc.right, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    repositioning_ = false;
    Invalidate();
}

LRESULT StatusBarControl::GetText(int index, char* buffer) const
{
    const Part* p = PartAt(index);
    if (!p) return 0;
    // For an owner-drawn part the answer is its item data, and the buffer is left untouched.
    if (p->flags & SBT_OWNERDRAW) return static_cast<LRESULT>(p->data);
    // The message carries no buffer size, so the caller must provide room for the text and its
    // terminator, having asked SB_GETTEXTLENGTHA first.
    if (buffer) std::memcpy(buffer, p->text.c_str(), p->text.size() + 1);
    // Length in the low word, drawing flags in the high word.
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(p->text.size()), static_cast<WORD>(p->flags)));
}

void StatusBarControl::DrawPart(HDC dc, const Part& part, const RECT& rc, int index) const
{
    // DrawEdge shrinks this copy through BF_ADJUST, so what follows stays inside the edge; a
    // borderless part uses the full rectangle.
    RECT inner = rc;
    if (!(part.flags & SBT_NOBORDERS))
        DrawEdge(dc, &inner, (part.flags & SBT_POPOUT) ? BDR_RAISEDOUTER : BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    if (part.flags & SBT_OWNERDRAW) {
        // The parent draws the content. It receives the part index as the item ID (kSimplePart in
        // simple mode) and the value stored by SB_SETTEXTA as item data.
        DRAWITEMSTRUCT dis{0, static_cast<UINT>(id()), static_cast<UINT>(index), ODA_DRAWENTIRE, 0, hwnd(), dc, inner, part.data};
        if (HWND p = parent()) SendMessage(p, WM_DRAWITEM, static_cast<WPARAM>(id()), reinterpret_cast<LPARAM>(&dis));
        return;
    }
    SetTextColor(dc, part.color == CLR_DEFAULT ? GetSysColor(COLOR_BTNTEXT) : part.color);
    // Tabs split the text into a left, a centred and a right piece.
    RECT text_rc{inner.left + kTextInset - 1, inner.top, inner.right - kTextInset + 1, inner.bottom};
    const UINT aligns[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    size_t start = 0;
    for (int piece = 0; piece < 3 && start <= part.text.size(); ++piece) {
        // "Ready\t\t50%" has tabs at 5 and 6: "Ready" goes left, the centre piece is empty and
        // "50%" starts at 7 on the right. The third piece is not searched, so later tabs stay in
        // it.
        size_t tab = piece < 2 ? part.text.find('\t', start) : std::string::npos;
        std::string s = part.text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        // Every piece is aligned within the whole text area, not a third of it, so long pieces can
        // overlap.
        RECT r = text_rc;
        if (!s.empty())  // a percentage beside a bar is "\t\t37%": two empty pieces first
            DrawText(dc, s.c_str(), static_cast<int>(s.size()), &r, aligns[piece] | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
}

void StatusBarControl::Paint()
{
    BufferedPaint paint(hwnd(), BufferedPaint::kDirect);  // the update area filled first, then the parts
    HDC dc = paint.dc();
    if (!dc) return;
    FillSolidRect(dc, paint.update(), back_color_ == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : back_color_);
    ScopedSelect font_sel(dc, font());
    SetBkMode(dc, TRANSPARENT);
    if (simple_) {
        // PartRect knows the simple part as index 0, while an owner-drawing parent is told
        // kSimplePart.
        DrawPart(dc, simple_part_, PartRect(0), kSimplePart);
    } else {
        for (int i = 0; i < static_cast<int>(parts_.size()); ++i) {
            const RECT part = PartRect(i);
            RECT visible;
            if (IntersectRect(&visible, &part, &paint.update())) DrawPart(dc, parts_[static_cast<size_t>(i)], part, i);
        }
    }
    // Drawn last, so that the grip lies on top of the background and parts.
    if (style() & SBARS_SIZEGRIP) {
        int cx = GetSystemMetrics(SM_CXVSCROLL);
        RECT client = paint.client();
        RECT grip{client.right - cx, client.bottom - cx, client.right, client.bottom};
        DrawFrameControl(dc, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    }
}

LRESULT StatusBarControl::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // Text, tip and colour messages carry the part in the low byte. SB_GETRECT reads the whole
    // wParam instead, and SB_GETTIPTEXTA its low word.
    int index = static_cast<int>(wp & 0xFF);
    switch (msg) {
    case WM_CREATE:
        // The window's creation title becomes the text of the first part.
        if (const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp); cs && cs->lpszName) parts_[0].text = cs->lpszName;
        Reposition();
        return 0;
    case WM_SIZE:
        // The parent forwards its own WM_SIZE here, as is conventional, to keep the bar in place.
        Reposition();
        // Needed because Reposition returns before its own Invalidate when the bar does not size
        // itself.
        Invalidate();
        return 0;
    case WM_SETFONT: {
        // The base class goes first, since Reposition measures font() to find the bar height.
        LRESULT r = ControlBase::WindowProc(msg, wp, lp);
        Reposition();
        return r;
    }
    case WM_PAINT: Paint(); return 0;
    case WM_NCHITTEST: {
        if (!(style() & SBARS_SIZEGRIP)) return ControlBase::WindowProc(msg, wp, lp);
        // Screen coordinates can be negative on a monitor left of or above the primary one, hence
        // the signed macros.
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        ScreenToClient(hwnd(), &pt);
        RECT client;
        GetClientRect(hwnd(), &client);
        int cx = GetSystemMetrics(SM_CXVSCROLL);
        // The grip corner reports itself as a sizing corner instead of plain client area.
        if (pt.x >= client.right - cx && pt.y >= client.bottom - cx) return HTBOTTOMRIGHT;
        return ControlBase::WindowProc(msg, wp, lp);
    }
    case WM_SETTEXT:
        if (Part* p = PartAt(0)) {
            p->text = lp ? reinterpret_cast<const char*>(lp) : "";
            // Otherwise the part would still be drawn by the parent and the new text would not
            // appear.
            p->flags &= ~SBT_OWNERDRAW;
            Invalidate();
        }
        return TRUE;
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(text(0).size());
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char*>(lp);
        if (!buffer || wp == 0) return 0;
        const std::string& t = text(0);
        // wParam counts the terminator: a size of 5 copies "Read" from "Ready", and 4 is returned.
        size_t n = std::min(t.size(), static_cast<size_t>(wp - 1));
        std::memcpy(buffer, t.data(), n);
        buffer[n] = 0;
        return static_cast<LRESULT>(n);
    }

    case SB_SETTEXTA: {
        Part* p = PartAt(index);
        if (!p) return FALSE;
        const UINT flags = static_cast<UINT>(wp & 0xFF00);
        // For an owner-drawn part lParam is item data and must not be read as a string.
        const char* text = lp && !(flags & SBT_OWNERDRAW) ? reinterpret_cast<const char*>(lp) : "";
        // Progress panes are set many times a second: an unchanged text repaints nothing,
        // a changed one only its own part.
        if (!(flags & SBT_OWNERDRAW) && flags == p->flags && p->text == text) return TRUE;
        // Owner-drawn parts get here even with the same data, because what the parent draws for it
        // may have changed.
        p->flags = flags;
        if (p->flags & SBT_OWNERDRAW) {
            p->data = static_cast<uintptr_t>(lp);
            p->text.clear();
        } else {
            p->text = text;
        }
        // PartRect has no rectangle for kSimplePart, and in simple mode the text fills the bar, so
        // the whole window is redrawn.
        if (simple_ || index == kSimplePart) {
            Invalidate();
        } else {
            const RECT part = PartRect(index);
            // No erase is requested, as Paint fills the update area itself.
            InvalidateRect(hwnd(), &part, FALSE);
        }
        return TRUE;
    }
    case SB_GETTEXTA: return GetText(index, reinterpret_cast<char*>(lp));
    case SB_GETTEXTLENGTHA: {
        const Part* p = PartAt(index);
        return p ? static_cast<LRESULT>(MAKELONG(static_cast<WORD>(p->text.size()), static_cast<WORD>(p->flags))) : 0;
    }
    case SB_SETPARTS: {
        const int* rights = reinterpret_cast<const int*>(lp);
        int count = static_cast<int>(wp);
        if (!rights || count <= 0 || count > kStatusBarMaxParts) return FALSE;
        // Parts that survive the resize keep their text, flags, tip and colour, so StatusBar can
        // send new edges without sending the texts again.
        parts_.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) parts_[static_cast<size_t>(i)].right = rights[i];
        Invalidate();
        return TRUE;
    }
    case SB_GETPARTS: {
        int* out = reinterpret_cast<int*>(lp);
        int n = static_cast<int>(parts_.size());
        if (out) {
            RECT client;
            GetClientRect(hwnd(), &client);
            // Copies at most the wParam edges the caller has room for, as they were set: -1 is not
            // turned into a pixel position.
            for (int i = 0; i < std::min<int>(n, static_cast<int>(wp)); ++i) out[i] = parts_[static_cast<size_t>(i)].right;
        }
        // The answer is the full number of parts, not the number copied, and 1 in simple mode.
        return simple_ ? 1 : n;
    }
    case SB_GETBORDERS: {
        int* out = reinterpret_cast<int*>(lp);
        if (!out) return FALSE;
        // StatusBar::GetBorders relies on this order, and the caller's array must hold three ints.
        out[0] = kHorizontalBorder;
        out[1] = kVerticalBorder;
        out[2] = kSpacing;
        return TRUE;
    }
    case SB_SETMINHEIGHT:
        // The caller's minimum excludes the borders, so both are added here.
        min_height_ = static_cast<int>(wp) + 2 * kVerticalBorder;
        Reposition();
        return 0;
    case SB_SIMPLE:
        simple_ = wp != 0;
        Invalidate();
        // Sent after the mode has changed, so a parent that asks SB_ISSIMPLE in reply gets the new
        // state.
        NotifyParent(SBN_SIMPLEMODECHANGE);
        return 0;
    case SB_ISSIMPLE: return simple_ ? TRUE : FALSE;
    case SB_GETRECT: {
        auto* out = reinterpret_cast<RECT*>(lp);
        // The simple part is refused by its own index, though index 0 does give its rectangle in
        // simple mode.
        if (!out || !PartAt(static_cast<int>(wp)) || static_cast<int>(wp) == kSimplePart) return FALSE;
        *out = PartRect(static_cast<int>(wp));
        return TRUE;
    }
    case SB_SETTIPTEXTA:
        if (Part* p = PartAt(index)) p->tip = lp ? reinterpret_cast<const char*>(lp) : "";
        return 0;
    case SB_GETTIPTEXTA: {
        // The low word is the part and the high word the buffer size with terminator; a size of 8
        // yields at most 7 characters.
        const Part* p = PartAt(static_cast<int>(LOWORD(wp)));
        auto* out = reinterpret_cast<char*>(lp);
        size_t size = HIWORD(wp);
        if (p && out && size > 0) {
            size_t n = std::min(p->tip.size(), size - 1);
            std::memcpy(out, p->tip.data(), n);
            out[n] = 0;
        }
        return 0;
    }
    case SB_SETPARTTEXTCOLOR:
        if (Part* p = PartAt(index)) {
            // CLR_DEFAULT returns the part to the system's button text colour.
            p->color = static_cast<COLORREF>(lp);
            Invalidate();
            return TRUE;
        }
        return FALSE;
    case SB_SETBKCOLOR: {
        // The previous colour is the answer. It may be CLR_DEFAULT, which Paint resolves to
        // COLOR_BTNFACE when it draws.
        COLORREF old = back_color_;
        back_color_ = static_cast<COLORREF>(lp);
        Invalidate();
        return static_cast<LRESULT>(old);
    }
    default:
        return ControlBase::WindowProc(msg, wp, lp);
    }
}

}  // namespace qvp
