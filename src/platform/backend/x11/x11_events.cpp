// X events to the layer's events: waiting with the next timer's deadline, pointer and
// keyboard input, exposure, geometry, focus, the close protocol, and a lost display.
#include <poll.h>

#include "platform/backend/x11/x11_backend.h"
#include "platform/backend/x11/x11_keymap.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/messages.h"
#include "platform/core/virtual_keys.h"
#include "platform/core/window_api.h"

namespace qvp::x11 {

WaitResult X11Backend::WaitForEvents(uint64_t deadline)
{
    if (conn_->lost()) {
        if (woundDown_) return WaitResult::NoMoreInput;
        WindDown();
        return WaitResult::Events;
    }
    for (;;) {
        if (DeliverPending()) return WaitResult::Events;
        if (conn_->lost()) return WaitForEvents(deadline);
        const uint64_t now = Now();
        if (deadline != kNoDeadline && now >= deadline) return WaitResult::TimedOut;
        const int timeout = deadline == kNoDeadline ? -1 : static_cast<int>(std::min<uint64_t>(deadline - now, 60000));
        pollfd p{conn_->fd(), POLLIN, 0};
        poll(&p, 1, timeout);
        if (p.revents & (POLLHUP | POLLERR)) XNoOp(conn_->display()), XFlush(conn_->display());  // lets Xlib notice
    }
}

bool X11Backend::PollEvents()
{
    if (conn_->lost()) {
        if (woundDown_) return false;
        WindDown();
        return true;
    }
    return DeliverPending();
}

// The display went away: every window is asked to close, as its close button would, so
// that modal loops end as Cancel ends them; after that no input can come.
void X11Backend::WindDown()
{
    woundDown_ = true;
    if (!sink_) return;
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if (IsWindowVisible(*it)) sink_->OnCloseRequest(*it);
}

bool X11Backend::DeliverPending()
{
    Display* d = conn_->display();
    XFlush(d);
    bool any = false;
    while (!conn_->lost() && XEventsQueued(d, QueuedAfterReading) > 0) {
        XEvent e;
        XNextEvent(d, &e);
        Dispatch(e);
        any = true;
    }
    // Focus moves between our own windows come as a FocusOut and a FocusIn: report the result.
    if (focusIn_ || focusOut_) {
        const HWND in = focusIn_;
        const bool out = focusOut_;
        focusIn_ = nullptr;
        focusOut_ = false;
        if (sink_ && in && in != GetActiveWindow()) sink_->OnActivation(in);
        else if (sink_ && !in && out && conn_->HasWindowManager()) sink_->OnActivation(nullptr);
    }
    return any;
}

POINT X11Backend::ScreenPoint(XWindow xid, int x, int y, int rootX, int rootY) const
{
    // Relative to the layer's idea of where the window is, so hit testing agrees with
    // what is drawn even while a manager's frame offsets the window.
    if (HWND h = FindByXid(xid)) {
        const RECT& r = windows_.at(h).rect;
        return POINT{r.left + x, r.top + y};
    }
    return POINT{rootX, rootY};
}

void X11Backend::SyncModifiers(unsigned int state)
{
    if (!sink_) return;
    const bool shift = (state & ShiftMask) != 0, ctrl = (state & ControlMask) != 0, alt = (state & Mod1Mask) != 0;
    if (shift != shift_) sink_->OnKey(VK_SHIFT, shift_ = shift);
    if (ctrl != ctrl_) sink_->OnKey(VK_CONTROL, ctrl_ = ctrl);
    if (alt != alt_) sink_->OnKey(VK_MENU, alt_ = alt);
}

void X11Backend::DispatchKey(XKeyEvent& k)
{
    const bool down = k.type == KeyPress;
    const KeySym base = XLookupKeysym(&k, 0);
    const int vk = VirtualKeyFromKeysym(base);
    if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) {
        // The event's state is from before this key: set the key itself.
        bool& held = vk == VK_SHIFT ? shift_ : vk == VK_CONTROL ? ctrl_ : alt_;
        if (held != down) sink_->OnKey(vk, held = down);
        return;
    }
    SyncModifiers(k.state);
    if (!down) {
        if (vk) sink_->OnKey(vk, false);
        return;
    }
    KeySym sym = NoSymbol;
    const std::vector<uint32_t> cps = im_.Lookup(k, &sym);
    const bool same = cps.size() == 1 && vk && cps[0] == CharForVirtualKey(vk, shift_, ctrl_, (GetKeyState(VK_CAPITAL) & 1) != 0);
    if (vk && (cps.empty() || same || ctrl_ || alt_)) {
        sink_->OnKey(vk, true);  // the layer's own translation gives the same character
        return;
    }
    if (cps.empty()) return;  // a dead key or the like: nothing to type yet
    // Another layout's character: a key that translates to nothing, then the text itself.
    sink_->OnKey(kVkPacket, true);
    for (uint32_t cp : cps) sink_->OnChar(cp);
    sink_->OnKey(kVkPacket, false);
}

void X11Backend::Dispatch(XEvent& e)
{
    if (im_.Filter(e) || clipboard_.Handle(e) || !sink_) return;
    const HWND hwnd = FindByXid(e.xany.window);
    switch (e.type) {
    case Expose:
        if (hwnd) sink_->OnExpose(hwnd, RECT{e.xexpose.x, e.xexpose.y, e.xexpose.x + e.xexpose.width, e.xexpose.y + e.xexpose.height});
        break;
    case ConfigureNotify: {
        if (!hwnd || e.xconfigure.serial < windows_[hwnd].configureSerial) break;
        int x = e.xconfigure.x, y = e.xconfigure.y;
        if (!e.xconfigure.send_event) {  // relative to a manager's frame: ask where we are
            XWindow child;
            XTranslateCoordinates(conn_->display(), e.xconfigure.window, conn_->root(), 0, 0, &x, &y, &child);
        }
        const RECT rc{x, y, x + e.xconfigure.width, y + e.xconfigure.height};
        NativeWindow& w = windows_[hwnd];
        if (!EqualRect(&rc, &w.rect)) {
            w.rect = rc;
            sink_->OnNativeGeometry(hwnd, rc);
        }
        break;
    }
    case MotionNotify:
        SyncModifiers(e.xmotion.state);
        sink_->OnMouseMove(ScreenPoint(e.xmotion.window, e.xmotion.x, e.xmotion.y, e.xmotion.x_root, e.xmotion.y_root));
        break;
    case ButtonPress:
    case ButtonRelease: {
        const XButtonEvent& b = e.xbutton;
        SyncModifiers(b.state);
        const POINT pt = ScreenPoint(b.window, b.x, b.y, b.x_root, b.y_root);
        const bool down = e.type == ButtonPress;
        if (b.button >= 4 && b.button <= 7) {
            // Wheel notches come as presses of buttons 4-7; their releases carry nothing.
            if (down) sink_->OnMouseWheel(b.button == 4 || b.button == 7 ? WHEEL_DELTA : -WHEEL_DELTA, b.button >= 6, pt);
            break;
        }
        const MouseButton mb = b.button == 1 ? MouseButton::Left : b.button == 3 ? MouseButton::Right : MouseButton::Middle;
        if (b.button <= 3) {
            sink_->OnMouseMove(pt);
            sink_->OnMouseButton(mb, down, pt);
        }
        break;
    }
    case KeyPress:
    case KeyRelease:
        // Auto-repeat comes as release + press with the same time: keep only the press.
        if (e.type == KeyRelease && XEventsQueued(conn_->display(), QueuedAfterReading)) {
            XEvent next;
            XPeekEvent(conn_->display(), &next);
            if (next.type == KeyPress && next.xkey.time == e.xkey.time && next.xkey.keycode == e.xkey.keycode) break;
        }
        DispatchKey(e.xkey);
        break;
    case FocusIn:
        if (hwnd && e.xfocus.mode != NotifyGrab && e.xfocus.mode != NotifyUngrab) focusIn_ = hwnd;
        break;
    case FocusOut:
        if (hwnd && e.xfocus.mode != NotifyGrab && e.xfocus.mode != NotifyUngrab) focusOut_ = true;
        break;
    case ClientMessage:
        if (hwnd && e.xclient.message_type == conn_->atoms().wmProtocols &&
            static_cast<Atom>(e.xclient.data.l[0]) == conn_->atoms().wmDeleteWindow)
            sink_->OnCloseRequest(hwnd);
        break;
    default: break;
    }
}

}  // namespace qvp::x11
