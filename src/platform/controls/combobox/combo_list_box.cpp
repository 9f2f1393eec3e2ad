/*
 * Drives the drop-down list with the mouse while it holds the capture, so moves and presses arrive
 * here even when the pointer is outside it. Moving over an item highlights it, a release inside
 * closes the list through the combo box and accepts, and a press outside or a lost capture closes
 * it without accepting. Messages not handled here go to ListBox.
 */
#include "platform/controls/combobox/combo_list_box.h"

#include "platform/controls/combobox/combo_box.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"

namespace qvp {

HWND ComboListBox::OwnerWindow() const { return GetParent(combo_.hwnd()); }
HWND ComboListBox::OwnerWindowSelf() const { return combo_.hwnd(); }

void ComboListBox::BeginTracking(bool button_down) { button_down_ = button_down; }

bool ComboListBox::InsideClient(POINT client) const
{
    RECT rc;
    GetClientRect(hwnd(), &rc);
    return PtInRect(&rc, client) != FALSE;
}

void ComboListBox::OnPress(POINT client)
{
    if (InsideClient(client)) {
        button_down_ = true;
        int index = ItemAt(client);
        if (index >= 0) Select(index, false);
        return;
    }
    POINT screen = client;
    ClientToScreen(hwnd(), &screen);
    LPARAM screen_lp = MAKELPARAM(screen.x, screen.y);
    // The press comes in client coordinates but hit testing works on screen ones. Asking the
    // window tells its own scroll bars, which lie outside the client area, from a press elsewhere.
    LRESULT hit = SendMessage(hwnd(), WM_NCHITTEST, 0, screen_lp);
    if (hit == HTVSCROLL || hit == HTHSCROLL) {
        // The list's own scroll bar: let the default tracking run, then take the mouse back.
        scrolling_ = true;
        DefWindowProc(hwnd(), WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), screen_lp);
        scrolling_ = false;
        if (combo_.dropped() && !GetCapture()) SetCapture(hwnd());
        return;
    }
    combo_.CloseUp(false);  // a press anywhere else, the combo box included, cancels
}

LRESULT ComboListBox::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    switch (msg) {
    case WM_MOUSEMOVE:
        if (InsideClient(pt)) {
            int index = ItemAt(pt);
            if (index >= 0) Select(index, false);
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnPress(pt);
        return 0;
    case WM_LBUTTONUP:
        // A release counts only after a press that is held as ours. On empty space below the items
        // it still accepts, with the highlight as it was.
        if (InsideClient(pt) && button_down_) {
            int index = ItemAt(pt);
            if (index >= 0) Select(index, false);
            combo_.CloseUp(true);
        }
        button_down_ = false;
        return 0;
    case WM_CAPTURECHANGED:
        // Capture changes during scroll bar tracking are expected, and the dropped() test keeps a
        // closed list from being closed again.
        if (!scrolling_ && reinterpret_cast<HWND>(lp) != hwnd() && combo_.dropped()) combo_.CloseUp(false);
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_SETFOCUS:
        // The combo box keeps the focus; the list only shows.
        return 0;
    default:
        return ListBox::WindowProc(msg, wp, lp);
    }
}

}  // namespace qvp
