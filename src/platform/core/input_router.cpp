// Routing raw input into window messages, as the fetch of each input event happens:
// the capture window or the deepest visible enabled window under the pointer (asked with
// WM_NCHITTEST, HTTRANSPARENT passing through), activation by click (WM_MOUSEACTIVATE),
// WM_SETCURSOR, double clicks for CS_DBLCLKS classes, the key state, context-help mode,
// and keys to the focus window.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/core/window_internal.h"
#include "platform/system/cursor.h"
#include "platform/system/metrics.h"

namespace qvp::detail {

namespace {

// Bounds the retries in HitTarget: after this many windows answering HTTRANSPARENT, the event
// finds no target.
constexpr int kMaxTransparentSkips = 16;

int ButtonKey(MouseButton b)
{
    switch (b) {
    case MouseButton::Left: return VK_LBUTTON;
    case MouseButton::Right: return VK_RBUTTON;
    default: return VK_MBUTTON;
    }
}

UINT ClientButtonMessage(MouseButton b, bool down)
{
    switch (b) {
    case MouseButton::Left: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case MouseButton::Right: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    default: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    }
}

// Indexes the table without a range check, so callers must pass 0 to 255; RouteKey clamps for this
// reason.
bool Down(int vk) { return (Core().input.keys[static_cast<size_t>(vk)] & 0x80) != 0; }

// Only a change from up to down flips the toggle bit, so auto-repeat leaves it alone. Starting
// from 0, a press gives 0x81, a repeat 0x81, the release 0x01 and the next press 0x80.
void SetKey(int vk, bool down)
{
    uint8_t& k = Core().input.keys[static_cast<size_t>(vk)];
    if (down && !(k & 0x80)) k ^= 1;  // toggles on each press
    k = static_cast<uint8_t>(down ? (k | 0x80) : (k & ~0x80));
}

void SetKeyWithSides(int vk, bool down)
{
    SetKey(vk, down);
    auto generic = [&](int left, int right, int both) {
        // The side-neutral key follows both sides: with both Shift keys held, releasing the left
        // one leaves VK_SHIFT down until the right one is released too.
        if (vk == left || vk == right) SetKey(both, Down(left) || Down(right));
    };
    generic(VK_LSHIFT, VK_RSHIFT, VK_SHIFT);
    generic(VK_LCONTROL, VK_RCONTROL, VK_CONTROL);
    generic(VK_LMENU, VK_RMENU, VK_MENU);
}

// Reads the key table, which RouteMouse updates beforehand, so a button-down message includes its
// own button's flag and a button-up message does not.
WPARAM MouseKeyFlags()
{
    WPARAM f = 0;
    if (Down(VK_LBUTTON)) f |= MK_LBUTTON;
    if (Down(VK_RBUTTON)) f |= MK_RBUTTON;
    if (Down(VK_MBUTTON)) f |= MK_MBUTTON;
    if (Down(VK_SHIFT)) f |= MK_SHIFT;
    if (Down(VK_CONTROL)) f |= MK_CONTROL;
    return f;
}

bool Contains(const WindowRecord* r, POINT screen)
{
    // A child's windowRect is relative to its parent's client area, so it supplies just the size
    // here and the screen origin is computed separately.
    const POINT o = WindowOriginOnScreen(r);
    const RECT rc{o.x, o.y, o.x + RectWidth(r->windowRect), o.y + RectHeight(r->windowRect)};
    return PtInRect(&rc, screen);
}

bool Skipped(const std::vector<HWND>& skip, HWND h) { return std::find(skip.begin(), skip.end(), h) != skip.end(); }

// The deepest visible window under the point whose ancestors are all enabled children
// containing it; disabled children are passed over as if absent.
HWND DeepestAt(HWND start, POINT screen, const std::vector<HWND>& skip)
{
    // `start` must name a live window, since its record is used without a null check.
    HWND found = start;
    for (;;) {
        WindowRecord* r = Rec(found);
        POINT client = screen;
        ScreenToClient(found, &client);
        const RECT cr = ClientRectOf(r);
        // A point on the frame belongs to this window itself, so the descent stops before children
        // are considered.
        if (!PtInRect(&cr, client)) return found;
        HWND next = nullptr;
        for (HWND c : r->children) {
            WindowRecord* ch = Rec(c);
            if (!ch || !(ch->style & WS_VISIBLE) || (ch->style & WS_DISABLED) || Skipped(skip, c)) continue;
            // The first match wins, so the order of `children` decides between overlapping
            // siblings.
            if (PtInRect(&ch->windowRect, client)) { next = c; break; }
        }
        if (!next) return found;
        found = next;
    }
}

// The target of a pointer event without capture, and its hit code.
HWND HitTarget(POINT screen, int* hit)
{
    std::vector<HWND> skip;
    for (int attempt = 0; attempt < kMaxTransparentSkips; ++attempt) {
        HWND top = nullptr;
        for (HWND t : Core().topLevels) {
            WindowRecord* r = Rec(t);
            // Disabled top-level windows are deliberately not passed over. RouteMouse drops the
            // event for them later, so a click on a disabled window does not fall through to the
            // one behind it.
            if (r && (r->style & WS_VISIBLE) && !Skipped(skip, t) && Contains(r, screen)) { top = t; break; }
        }
        if (!top) return nullptr;
        HWND target = DeepestAt(top, screen, skip);
        *hit = static_cast<int>(SendMessage(target, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)));
        // The hit-test handler may have destroyed its own window, so the target is checked before
        // it is returned.
        if (*hit != HTTRANSPARENT) return Rec(target) ? target : nullptr;
        // The next attempt ignores this window and finds a sibling beneath it or its parent; once
        // a top-level window is itself skipped, the search goes on to the next one in z-order.
        skip.push_back(target);
    }
    return nullptr;
}

// Works because both message families are numbered in the same order. WM_LBUTTONDOWN, 0x201,
// becomes 0x201 - 0x200 + 0xA0 = 0xA1, which is WM_NCLBUTTONDOWN. Double-click messages map the
// same way.
UINT ToNonClient(UINT clientMsg) { return clientMsg - WM_MOUSEMOVE + WM_NCMOUSEMOVE; }

// Compares this press with the last one and then records it, so it must be called exactly once per
// press. Frame double clicks do not depend on the class style.
bool IsDoubleClick(HWND target, UINT msg, DWORD time, POINT pt, bool nonClient)
{
    InputState& in = Core().input;
    WindowRecord* r = Rec(target);
    const bool classWants = nonClient || (r && (r->cls->wc.style & CS_DBLCLKS));
    // The unsigned subtraction survives a wrap of the clock: from 0xFFFFFF00 to 0x64 is 356 ms. A
    // press that completed a double click cannot begin another, so three quick presses give down,
    // double, down. The allowed distance is half the metric on either side.
    const bool again = !in.lastDownWasDouble && in.lastDownWindow == target && in.lastDownMessage == msg &&
                       time - in.lastDownTime <= in.doubleClickTime &&
                       std::abs(pt.x - in.lastDownPoint.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                       std::abs(pt.y - in.lastDownPoint.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    const bool dbl = again && classWants;
    in.lastDownWindow = target;
    in.lastDownMessage = msg;
    in.lastDownTime = time;
    in.lastDownPoint = pt;
    in.lastDownWasDouble = dbl;
    return dbl;
}

// A press while in context-help mode asks the control under the pointer for help.
void HelpModePress(const RawInput& in, POINT screen)
{
    InputState& st = Core().input;
    HWND top = st.helpModeWindow;
    // The mode ends with this press whatever the button or place, and before WM_HELP is sent, so a
    // handler may start it afresh.
    st.helpModeWindow = nullptr;
    // The window does not see this press, so the matching release has to be swallowed as well;
    // RouteMouse checks the flag.
    st.eatLeftUp = in.button == MouseButton::Left;
    WindowRecord* t = Rec(top);
    if (!t || in.button != MouseButton::Left) return;
    POINT client = screen;
    ScreenToClient(top, &client);
    const RECT cr = ClientRectOf(t);
    if (!Contains(t, screen) || !PtInRect(&cr, client)) return;
    HWND target = top;
    for (;;) {  // the deepest visible child, disabled ones included: they have help too
        POINT p = screen;
        ScreenToClient(target, &p);
        HWND c = ChildWindowFromPointEx(target, p, CWP_SKIPINVISIBLE);
        if (!c || c == target) break;
        target = c;
    }
    HELPINFO hi{};
    hi.cbSize = sizeof(HELPINFO);
    hi.iContextType = HELPINFO_WINDOW;
    hi.iCtrlId = GetDlgCtrlID(target);
    hi.hItemHandle = target;
    hi.MousePos = screen;
    SendMessage(target, WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
}

// Turns one event into at most one message in `out`; false means that the event is used up without
// one. Handlers run during routing (hit test, activation, cursor) and may destroy windows, which
// is why the target is checked repeatedly.
bool RouteMouse(const RawInput& in, DWORD time, MSG* out)
{
    InputState& st = Core().input;
    const POINT screen = in.pt;
    st.cursor = screen;
    const bool isButton = in.kind == RawInput::Kind::MouseButton;
    // Done before any early return, so the key table stays right even for events that are
    // swallowed.
    if (isButton) SetKeyWithSides(ButtonKey(in.button), in.down);

    if (in.kind == RawInput::Kind::Wheel) {
        HWND target = GetFocus() ? GetFocus() : GetActiveWindow();
        if (!target) return false;
        // The delta travels in the high word as a signed 16-bit number; a larger value would wrap
        // and could reverse the direction of the scroll.
        const int delta = std::clamp(in.value, -32768, 32767);
        *out = MSG{target, in.horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL,
                   MAKEWPARAM(static_cast<int>(MouseKeyFlags()), delta), MAKELPARAM(screen.x, screen.y), time, screen};
        return true;
    }
    if (isButton && in.down && st.helpModeWindow) {
        HelpModePress(in, screen);
        UpdateCursorShape();
        return false;
    }
    if (isButton && !in.down && in.button == MouseButton::Left && st.eatLeftUp) {
        st.eatLeftUp = false;
        return false;
    }

    UINT msg = isButton ? ClientButtonMessage(in.button, in.down) : WM_MOUSEMOVE;
    HWND target;
    int hit = HTCLIENT;
    // With capture there is no hit test, activation or WM_SETCURSOR, and `hit` stays HTCLIENT, so
    // the message is a client one wherever the pointer is.
    if (Rec(st.capture)) {
        target = st.capture;
    } else {
        target = HitTarget(screen, &hit);
        if (!target) return false;
        WindowRecord* top = TopLevelOf(Rec(target));
        if (top->style & WS_DISABLED) return false;  // the owner of a modal window takes no input
        if (isButton && in.down && st.active != top->hwnd) {
            const LRESULT ma = SendMessage(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->hwnd), MAKELPARAM(hit, msg));
            if (ma == MA_ACTIVATE || ma == MA_ACTIVATEANDEAT) Activate(top->hwnd, WA_CLICKACTIVE);
            // The WM_MOUSEACTIVATE and activation handlers may have destroyed the target.
            if (!Rec(target)) return false;
            // The "eat" answers drop the press itself; MA_ACTIVATEANDEAT still activates the
            // window first.
            if (ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT) return false;
        }
        SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, msg));
        if (!Rec(target)) return false;
    }
    const bool nonClient = hit != HTCLIENT;
    if (isButton && in.down && IsDoubleClick(target, msg, time, screen, nonClient)) msg += 2;  // xBUTTONDOWN → xBUTTONDBLCLK
    // Frame messages carry the hit code in wParam and screen coordinates, client messages the key
    // flags and client coordinates. During capture the latter can be negative: a pointer at (90,
    // 60) with the client origin at (100, 50) gives (-10, 10), so receivers must read them as
    // signed.
    if (nonClient) {
        *out = MSG{target, ToNonClient(msg), static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y), time, screen};
    } else {
        POINT client = screen;
        ScreenToClient(target, &client);
        *out = MSG{target, msg, MouseKeyFlags(), MAKELPARAM(client.x, client.y), time, screen};
    }
    return true;
}

bool RouteKey(const RawInput& in, DWORD time, MSG* out)
{
    InputState& st = Core().input;
    // Clamped for use as a table index. A character keeps the full in.value instead, since code
    // points go beyond 255: U+20AC arrives in WM_CHAR as 8364.
    const int vk = std::clamp(in.value, 0, 255);
    if (in.kind == RawInput::Kind::Char) {
        HWND target = GetFocus() ? GetFocus() : GetActiveWindow();
        if (!target) return false;
        *out = MSG{target, WM_CHAR, static_cast<WPARAM>(in.value), 1, time, st.cursor};
        return true;
    }
    // Read before the table changes; afterwards a first press would look like a repeat.
    const bool wasDown = Down(vk);
    SetKeyWithSides(vk, in.down);
    if (in.down && vk == VK_ESCAPE && st.helpModeWindow) {
        st.helpModeWindow = nullptr;
        UpdateCursorShape();
        return false;
    }
    HWND target = GetFocus();
    const bool alt = Down(VK_MENU);
    if (!target) target = GetActiveWindow();
    if (!target) return false;
    // Keys count as system keys with Alt held, for F10, or when no window has the focus and the
    // active window receives them instead. Alt+F4 thus reaches DefWindowProc as WM_SYSKEYDOWN with
    // the Alt bit set.
    const bool sys = alt || vk == VK_F10 || !GetFocus();
    UINT msg = in.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    LPARAM lp = 1;
    if (alt) lp |= KF_ALTDOWN_BIT;
    if (wasDown) lp |= KF_REPEAT_BIT;
    // A released key was down before by definition, so its repeat bit is set regardless of the
    // table. A first press without Alt has lp equal to 1, the repeat count.
    if (!in.down) lp |= KF_UP_BIT | KF_REPEAT_BIT;
    *out = MSG{target, msg, static_cast<WPARAM>(vk), lp, time, st.cursor};
    return true;
}

}  // namespace

// `out` is written only when the result is true; on false the caller has no message to deliver
// from this event.
bool RouteInput(const RawInput& in, DWORD time, MSG* out)
{
    if (in.kind == RawInput::Kind::Key || in.kind == RawInput::Kind::Char) return RouteKey(in, time, out);
    return RouteMouse(in, time, out);
}

// Asks for the cursor again without any mouse movement, for use when help mode ends and the shape
// under a resting pointer must change. WM_MOUSEMOVE stands in as the triggering message.
void UpdateCursorShape()
{
    InputState& st = Core().input;
    if (st.helpModeWindow) {
        SetCursor(LoadCursor(nullptr, IDC_HELP));
        return;
    }
    int hit = HTCLIENT;
    HWND target = Rec(st.capture) ? st.capture : HitTarget(st.cursor, &hit);
    if (target) SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, WM_MOUSEMOVE));
}

}  // namespace qvp::detail
