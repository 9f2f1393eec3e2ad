// The default answer to every message.
#include <algorithm>
#include <cstring>

#include "platform/backend/backend.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/paint.h"
#include "platform/core/scroll_bar_internal.h"
#include "platform/core/window_api.h"
#include "platform/core/window_internal.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/sys_color.h"
#include "platform/system/cursor.h"

namespace qvp {

using detail::Rec;
using detail::WindowRecord;

namespace {

// False also for a child whose parent no longer has a record, so callers can send to r->parent
// without a further check.
bool IsChildRecord(const WindowRecord* r) { return !r->topLevel() && Rec(r->parent); }

// Answers 1 if the client area was filled and 0 if the class has no brush or there is no DC, which
// tells the sender that the background still needs erasing.
LRESULT EraseBackground(WindowRecord* r, HDC dc)
{
    HBRUSH brush = r->cls->wc.hbrBackground;
    if (!brush || !dc) return 0;
    const RECT client = detail::ClientRectOf(r);
    FillRect(dc, &client, brush);
    return 1;
}

HCURSOR NonClientCursor(int hit)
{
    switch (hit) {
    case HTLEFT: case HTRIGHT: return LoadCursor(nullptr, IDC_SIZEWE);
    case HTTOP: case HTBOTTOM: return LoadCursor(nullptr, IDC_SIZENS);
    case HTTOPLEFT: case HTBOTTOMRIGHT: return LoadCursor(nullptr, IDC_SIZENWSE);
    case HTTOPRIGHT: case HTBOTTOMLEFT: return LoadCursor(nullptr, IDC_SIZENESW);
    default: return LoadCursor(nullptr, IDC_ARROW);
    }
}

LRESULT SetCursorDefault(WindowRecord* r, WPARAM wp, LPARAM lp)
{
    if (IsChildRecord(r) && SendMessage(r->parent, WM_SETCURSOR, wp, lp)) return TRUE;
    // The hit code is sign-extended from 16 bits because some codes are negative: HTERROR is -2,
    // arrives as 0xFFFE in the low word, and would not match below if it were read as 65534.
    const int hit = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lp)));
    if (Core().input.helpModeWindow) {
        SetCursor(LoadCursor(nullptr, IDC_HELP));
        return TRUE;
    }
    if (hit == HTCLIENT) {
        // FALSE leaves the current cursor alone, so a window whose class has no cursor can set its
        // own shape.
        if (!r->cls->wc.hCursor) return FALSE;
        SetCursor(r->cls->wc.hCursor);
        return TRUE;
    }
    if (hit == HTERROR || hit == HTNOWHERE) return FALSE;
    SetCursor(NonClientCursor(hit));
    return TRUE;
}

// Prepares the DC and returns the matching background brush. Edits and list boxes get the window
// colour, scroll bars their own, and the remaining kinds the 3D face. The background colour and
// the brush come from the same index, so the area behind text blends with the fill. The brush
// belongs to the system, and the caller must not delete it.
LRESULT CtlColor(UINT msg, HDC dc)
{
    int face = COLOR_3DFACE;
    if (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX) face = COLOR_WINDOW;
    if (msg == WM_CTLCOLORSCROLLBAR) face = COLOR_SCROLLBAR;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(face));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(face));
}

void SendHelp(WindowRecord* r)
{
    HELPINFO hi{};
    hi.cbSize = sizeof(HELPINFO);
    hi.iContextType = HELPINFO_WINDOW;
    hi.iCtrlId = r->topLevel() ? 0 : static_cast<int>(r->id);
    hi.hItemHandle = r->hwnd;
    GetCursorPos(&hi.MousePos);
    // The structure lives on this stack frame, which works because SendMessage returns after the
    // handler is done. It could not be posted.
    SendMessage(r->hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
}

// A press on the close or help button is only recorded here; NcButtonUp carries out the action, so
// the user can still slide off the button to cancel. Caption drags and scroll bar presses start at
// once.
LRESULT NcButtonDown(WindowRecord* r, int hit, LPARAM lp)
{
    detail::InputState& in = Core().input;
    if (hit == HTCLOSE || hit == HTHELP) {
        in.ncPressWindow = r->hwnd;
        in.ncPressHit = hit;
        detail::InvalidateFrame(r);
        return 0;
    }
    if (hit == HTCAPTION && r->topLevel()) {
        detail::DragCaption(r->hwnd, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return 0;
    }
    if (hit == HTVSCROLL || hit == HTHSCROLL) {
        detail::PressScrollBar(r, hit == HTVSCROLL ? SB_VERT : SB_HORZ, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
    }
    return 0;
}

LRESULT NcButtonUp(WindowRecord* r, int hit)
{
    detail::InputState& in = Core().input;
    const bool pressed = in.ncPressWindow == r->hwnd;
    const int pressedHit = in.ncPressHit;
    // Cleared before anything is sent, since the commands below may destroy the window or start a
    // new press.
    in.ncPressWindow = nullptr;
    if (!pressed) return 0;
    detail::InvalidateFrame(r);
    // The release must land on the part that was pressed: pressing HTCLOSE and releasing over
    // HTHELP repaints the frame and does nothing else.
    if (hit != pressedHit) return 0;
    if (hit == HTCLOSE) SendMessage(r->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (hit == HTHELP) SendMessage(r->hwnd, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
    return 0;
}

LRESULT SysCommand(WindowRecord* r, WPARAM wp)
{
    // The low four bits of a system command are reserved for the system, so they are masked off
    // before comparing: 0xF063 is treated as 0xF060, which is SC_CLOSE.
    switch (wp & 0xFFF0) {
    case SC_CLOSE:
        // Alt+F4, the close button and the backend's close request all arrive through this case,
        // so CS_NOCLOSE blocks them together. A WM_CLOSE sent directly does not pass here.
        if (!(r->cls->wc.style & CS_NOCLOSE)) SendMessage(r->hwnd, WM_CLOSE, 0, 0);
        return 0;
    case SC_CONTEXTHELP:
        // Until the next press, a click on a control asks for its help (see the input router).
        Core().input.helpModeWindow = r->hwnd;
        SetCursor(LoadCursor(nullptr, IDC_HELP));
        return 0;
    default: return 0;
    }
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    WindowRecord* r = Core().windows.FindAny(hwnd);
    if (!r) return 0;
    switch (msg) {
    case WM_NCCREATE: return TRUE;
    case WM_NCCALCSIZE: {
        auto* rc = reinterpret_cast<RECT*>(lp);
        if (!rc) return 0;
        // The layout is relative to the window's own corner, so the client edges are added to the
        // old left and top. With a window rect of (100, 50, 500, 350) and a client of (4, 23, 396,
        // 296) the result is (104, 73, 496, 346).
        const detail::FrameLayout f = detail::ComputeFrame(r->style, r->exStyle, RectWidth(*rc), RectHeight(*rc));
        *rc = RECT{rc->left + f.client.left, rc->top + f.client.top, rc->left + f.client.right, rc->top + f.client.bottom};
        return 0;
    }
    case WM_NCHITTEST: return detail::DefaultHitTest(r, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
    case WM_NCPAINT: detail::DefaultNcPaint(r); return 0;
    case WM_NCACTIVATE: detail::InvalidateFrame(r); return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // Even with nothing to draw, the BeginPaint and EndPaint pair is needed to validate the
        // update region; otherwise WM_PAINT would keep coming back.
        if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return EraseBackground(r, reinterpret_cast<HDC>(wp));
    case WM_SETCURSOR: return SetCursorDefault(r, wp, lp);
    case WM_MOUSEACTIVATE:
        if (IsChildRecord(r)) {
            // The parent is asked first and any nonzero answer wins, so a container can stop
            // clicks on its children from activating the window.
            if (LRESULT a = SendMessage(r->parent, WM_MOUSEACTIVATE, wp, lp)) return a;
        }
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        if (LOWORD(wp) != WA_INACTIVE) {
            HWND focus = GetFocus();
            // Focus that is already on this window or inside it is kept, so activation does not
            // pull it away from a child control.
            if (focus != hwnd && !IsChild(hwnd, focus)) SetFocus(hwnd);
        }
        return 0;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: return SysCommand(r, wp);
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lp);
        r->text = text ? text : "";
        if (r->topLevel() && hwnd != Core().desktop) CurrentBackend().SetNativeTitle(hwnd, r->text);
        // WS_CAPTION is made of two bits, one of which is WS_BORDER. Comparing with the whole
        // value keeps a window that merely has a border from counting as captioned.
        if ((r->style & WS_CAPTION) == WS_CAPTION) detail::InvalidateFrame(r);
        return TRUE;
    }
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char*>(lp);
        if (!buffer || wp == 0) return 0;
        // The size in wp includes the terminator, and the zero check above keeps the subtraction
        // from wrapping. With "Hello world" and wp 6, n is min(11, 5) = 5: "Hello" plus the null
        // is written and 5 is returned.
        const size_t n = std::min(r->text.size(), static_cast<size_t>(wp) - 1);
        std::memcpy(buffer, r->text.data(), n);
        buffer[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(r->text.size());
    case WM_WINDOWPOSCHANGED: {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
        if (!pos) return 0;
        if (!(pos->flags & SWP_NOSIZE)) {
            const RECT c = detail::ClientRectOf(r);
            SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
        }
        // The record is looked up again because the WM_SIZE handler may have destroyed the window.
        if (!(pos->flags & SWP_NOMOVE) && (r = Rec(hwnd))) {
            SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(r->windowRect.left + r->clientRect.left, r->windowRect.top + r->clientRect.top));
        }
        return 0;
    }
    case WM_HELP:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_CONTEXTMENU:
        // Handed up the parent chain until someone answers.
        return IsChildRecord(r) ? SendMessage(r->parent, msg, wp, lp) : 0;
    case WM_KEYDOWN:
        if (wp == static_cast<WPARAM>(VK_F1)) SendHelp(r);
        return 0;
    case WM_SYSKEYDOWN:
        // The Alt bit has to be tested because the router also sends WM_SYSKEYDOWN without Alt
        // when no window has the focus; a plain F4 must not close anything.
        if (wp == static_cast<WPARAM>(VK_F4) && (lp & KF_ALTDOWN_BIT)) {
            SendMessage(detail::TopLevelOf(r)->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);  // Alt+F4
        }
        return 0;
    case WM_NCLBUTTONDOWN: return NcButtonDown(r, static_cast<int>(wp), lp);
    case WM_NCLBUTTONUP: return NcButtonUp(r, static_cast<int>(wp));
    case WM_NCLBUTTONDBLCLK:
        // The second press of a quick pair arrives as a double click, so it is treated as another
        // press; otherwise fast clicks on a scroll bar would lose every other one. On the caption
        // it is ignored, so no drag begins.
        return wp == static_cast<WPARAM>(HTCAPTION) ? 0 : NcButtonDown(r, static_cast<int>(wp), lp);
    case WM_CANCELMODE:
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
        return CtlColor(msg, reinterpret_cast<HDC>(wp));
    default: return 0;
    }
}

}  // namespace qvp
