/*
 * Sets up the colours, text and font that controls paint with. The parent is asked first through a
 * WM_CTLCOLOR message, and system colours fill in when it gives no brush. Disabled text is drawn
 * twice to look embossed.
 */
#include "platform/controls/basic/control_paint.h"

#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/sys_color.h"
#include "platform/text/text_draw.h"

namespace qvp::detail {

HBRUSH ControlBrush(HWND control, HDC dc, UINT ctlColorMessage)
{
    HWND parent = GetParent(control);
    LRESULT brush = 0;
    if (parent) brush = SendMessage(parent, ctlColorMessage, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    // With no parent or a zero answer, edits and list boxes get the window colours and other
    // controls the face colours, set in the DC as well.
    if (!brush) {
        const bool editLike = ctlColorMessage == WM_CTLCOLOREDIT || ctlColorMessage == WM_CTLCOLORLISTBOX;
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(editLike ? COLOR_WINDOW : COLOR_3DFACE));
        return GetSysColorBrush(editLike ? COLOR_WINDOW : COLOR_3DFACE);
    }
    return reinterpret_cast<HBRUSH>(brush);
}

void DrawControlText(HDC dc, const char* text, RECT rect, UINT format, bool disabled, COLORREF color)
{
    SetBkMode(dc, TRANSPARENT);
    if (disabled) {
        // The highlight goes first, one pixel down and right, so that the grey text covers it.
        RECT shadow = rect;
        OffsetRect(&shadow, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
        DrawText(dc, text, -1, &shadow, format);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    } else {
        SetTextColor(dc, color);
    }
    DrawText(dc, text, -1, &rect, format);
}

HFONT ControlFont(HFONT set)
{
    return set ? set : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace qvp::detail
