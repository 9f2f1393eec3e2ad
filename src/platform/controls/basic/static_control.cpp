/*
 * Draws a static control and answers its few messages. The control keeps only its font; style,
 * text and enabled state are read from the window on each paint, so the handlers for text, font
 * and enabling merely invalidate. WM_PAINT leads to OnPaint, which fills the whole client area
 * itself and then draws according to the type bits of the style. Mouse clicks matter only with
 * SS_NOTIFY, when they go to the parent as WM_COMMAND.
 */
#include "platform/controls/basic/static_control.h"

#include "platform/controls/basic/control_defs.h"
#include "platform/controls/basic/control_paint.h"
#include "platform/core/message_api.h"
#include "platform/core/paint.h"
#include "platform/core/window_api.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/frame_draw.h"
#include "platform/gdi/sys_color.h"

namespace qvp {

// The mask strips flags such as SS_NOTIFY and SS_CENTERIMAGE, which share the style word with the
// type and would otherwise keep the switch in OnPaint from matching.
DWORD StaticControl::Type() const
{
    return static_cast<DWORD>(GetWindowLongPtr(hwnd(), GWL_STYLE)) & SS_TYPEMASK;
}

LRESULT StaticControl::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hwnd(), GWL_STYLE));
    switch (msg) {
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wp);
        // The low word of lp is the sender's redraw flag; without it the new font shows at the
        // next paint.
        if (LOWORD(static_cast<uintptr_t>(lp))) InvalidateRect(hwnd(), nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_SETTEXT: {
        // The base class handles the new text first, so the repaint is requested after it.
        const LRESULT r = Window::WindowProc(msg, wp, lp);
        InvalidateRect(hwnd(), nullptr, TRUE);
        return r;
    }
    case WM_ENABLE:
        InvalidateRect(hwnd(), nullptr, TRUE);
        return 0;
    case WM_NCHITTEST:
        // HTTRANSPARENT passes the mouse on to the window underneath, so a label does not block
        // what it covers.
        if (!(style & SS_NOTIFY)) return HTTRANSPARENT;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (style & SS_NOTIFY) {
            const UINT code = msg == WM_LBUTTONDOWN ? STN_CLICKED : STN_DBLCLK;
            SendMessage(GetParent(hwnd()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd()), code),
                        reinterpret_cast<LPARAM>(hwnd()));
        }
        return 0;
    case WM_ERASEBKGND: return TRUE;  // painted in one go by OnPaint
    case WM_PAINT:
        OnPaint();
        return 0;
    default: break;
    }
    return Window::WindowProc(msg, wp, lp);
}

void StaticControl::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd(), &ps);
    if (!dc) return;
    RECT rc;
    GetClientRect(hwnd(), &rc);
    const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hwnd(), GWL_STYLE));
    const DWORD type = Type();
    const bool disabled = !IsWindowEnabled(hwnd());

    switch (type) {
    case SS_BLACKRECT: FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME)); break;
    case SS_GRAYRECT: FillRect(dc, &rc, GetSysColorBrush(COLOR_3DSHADOW)); break;
    case SS_WHITERECT: FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW)); break;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME: {
        FillRect(dc, &rc, detail::ControlBrush(hwnd(), dc, WM_CTLCOLORSTATIC));
        const int colour = type == SS_BLACKFRAME ? COLOR_WINDOWFRAME : type == SS_GRAYFRAME ? COLOR_3DSHADOW : COLOR_WINDOW;
        FrameRect(dc, &rc, GetSysColorBrush(colour));
        break;
    }
    case SS_ETCHEDHORZ:
    case SS_ETCHEDVERT:
    case SS_ETCHEDFRAME: {
        FillRect(dc, &rc, detail::ControlBrush(hwnd(), dc, WM_CTLCOLORSTATIC));
        const UINT sides = type == SS_ETCHEDHORZ ? BF_TOP : type == SS_ETCHEDVERT ? BF_LEFT : BF_RECT;
        DrawEdge(dc, &rc, EDGE_ETCHED, sides);
        break;
    }
    case SS_OWNERDRAW: {
        // Fields not set below stay zero. SendMessage returns only after the parent has drawn, so
        // the dc and this local structure are still valid while it works.
        DRAWITEMSTRUCT di{};
        di.CtlType = ODT_STATIC;
        di.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd()));
        di.itemAction = ODA_DRAWENTIRE;
        di.itemState = disabled ? ODS_DISABLED : 0;
        di.hwndItem = hwnd();
        di.hDC = dc;
        di.rcItem = rc;
        SendMessage(GetParent(hwnd()), WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
        break;
    }
    // Types without a case of their own, SS_LEFT among them, are drawn as text.
    default: {
        HBRUSH brush = detail::ControlBrush(hwnd(), dc, WM_CTLCOLORSTATIC);
        // Read after ControlBrush has had the dc, so that a text colour set during that call is
        // the one used for drawing.
        const COLORREF textColor = GetTextColor(dc);
        FillRect(dc, &rc, brush);
        UINT format = 0;
        if (type == SS_CENTER) format |= DT_CENTER;
        if (type == SS_RIGHT) format |= DT_RIGHT;
        if (type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP) {
            format |= DT_SINGLELINE;
        } else {
            format |= DT_WORDBREAK;
        }
        // DT_VCENTER works only together with DT_SINGLELINE, so word wrapping is taken out here
        // even for the types that had it.
        if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
        if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
        HGDIOBJ old = SelectObject(dc, detail::AsGdiObject(detail::ControlFont(font_)));
        const std::string text = GetWindowTextString(hwnd());
        detail::DrawControlText(dc, text.c_str(), rc, format, disabled, textColor);
        // The previous font goes back in before EndPaint gives up the dc.
        SelectObject(dc, old);
        break;
    }
    }
    EndPaint(hwnd(), &ps);
}

}  // namespace qvp
