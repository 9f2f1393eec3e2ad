/*
 * Supplies the behaviour the controls share: style, ID, parent and enabled state are read from the
 * window on each call, and notifications are sent to the parent. WindowProc answers the font,
 * erase and enable messages and passes the rest to Window. BufferedPaint brackets one paint: its
 * constructor begins it and picks the context to draw into, and its destructor copies the result
 * out and ends it.
 */
#include "platform/controls/control_base.h"

#include "platform/controls/gdi_helpers.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"

namespace qvp {

DWORD ControlBase::style() const { return static_cast<DWORD>(GetWindowLongPtr(hwnd(), GWL_STYLE)); }
int ControlBase::id() const { return GetDlgCtrlID(hwnd()); }
HWND ControlBase::parent() const { return GetParent(hwnd()); }
bool ControlBase::enabled() const { return IsWindowEnabled(hwnd()) != FALSE; }

HFONT ControlBase::font() const
{
    return font_ ? font_ : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

LRESULT ControlBase::NotifyCommand(WORD code) const
{
    HWND p = parent();
    if (!p) return 0;
    return SendMessage(p, WM_COMMAND, MAKEWPARAM(id(), code), reinterpret_cast<LPARAM>(hwnd()));
}

// The header is filled in even without a parent. SendMessage returns only after the parent has
// answered, so the record may live on the caller's stack.
LRESULT ControlBase::NotifyParent(NMHDR* record, UINT code) const
{
    record->hwndFrom = hwnd();
    record->idFrom = static_cast<UINT_PTR>(id());
    record->code = code;
    HWND p = parent();
    if (!p) return 0;
    return SendMessage(p, WM_NOTIFY, static_cast<WPARAM>(id()), reinterpret_cast<LPARAM>(record));
}

LRESULT ControlBase::NotifyParent(UINT code) const
{
    NMHDR hdr{};
    return NotifyParent(&hdr, code);
}

void ControlBase::Invalidate() const { InvalidateRect(hwnd(), nullptr, FALSE); }

LRESULT ControlBase::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_SETFONT:
        // Only the handle is kept and nothing here deletes it, so the font must outlive its use by
        // the control. WM_GETFONT answers this raw value, null included, while font() falls back
        // to the default.
        font_ = reinterpret_cast<HFONT>(wp);
        if (LOWORD(static_cast<uintptr_t>(lp))) Invalidate();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case WM_ERASEBKGND:
        return 1;  // every control paints its whole client area itself
    case WM_ENABLE:
        Invalidate();
        return 0;
    default:
        return Window::WindowProc(msg, wp, lp);
    }
}

BufferedPaint::BufferedPaint(HWND hwnd, Mode mode) : hwnd_(hwnd)
{
    window_dc_ = BeginPaint(hwnd, &ps_);
    GetClientRect(hwnd, &client_);
    target_ = window_dc_;
    // In these cases target_ stays the window's own context and memory_dc_ stays null, which tells
    // the destructor that there is nothing to copy.
    if (mode == kDirect || !window_dc_ || IsRectEmpty(&client_)) return;
    memory_dc_ = CreateCompatibleDC(window_dc_);
    bitmap_ = memory_dc_ ? CreateCompatibleBitmap(window_dc_, client_.right, client_.bottom) : nullptr;
    if (!bitmap_) {
        if (memory_dc_) DeleteDC(memory_dc_);
        memory_dc_ = nullptr;
        return;
    }
    old_bitmap_ = SelectObject(memory_dc_, AsGdiObj(bitmap_));
    target_ = memory_dc_;
}

BufferedPaint::~BufferedPaint()
{
    if (memory_dc_) {
        // Only what needed painting: the rest of the window already shows what was drawn.
        RECT out{};
        if (IntersectRect(&out, &client_, &ps_.rcPaint))
            BitBlt(window_dc_, out.left, out.top, RectWidth(out), RectHeight(out), memory_dc_, out.left, out.top, SRCCOPY);
        // A bitmap cannot be deleted properly while it is selected into a context, so the old one
        // goes back first.
        SelectObject(memory_dc_, old_bitmap_);
        DeleteObject(AsGdiObj(bitmap_));
        DeleteDC(memory_dc_);
    }
    EndPaint(hwnd_, &ps_);
}

}  // namespace qvp
