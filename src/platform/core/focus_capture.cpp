// Activation of top-level windows, keyboard focus, mouse capture and the key state.
#include <algorithm>

#include "platform/backend/backend.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/core/window_internal.h"

namespace qvp {

using detail::Rec;
using detail::WindowRecord;

namespace detail {

// topLevels is kept topmost first while the backend takes the reverse: A, B, C with A on top is
// passed as C, B, A.
void RestackTopLevels()
{
    std::vector<HWND> bottomToTop(Core().topLevels.rbegin(), Core().topLevels.rend());
    CurrentBackend().RestackNativeWindows(bottomToTop);
}

// Deactivates the old window, records the new one, raises it, then notifies it. A null `top`
// leaves no window active. The answer is the previously active window, so null can mean either a
// refusal (unknown handle, child window, desktop) or that nothing was active before.
HWND Activate(HWND top, WORD how)
{
    CoreState& core = Core();
    const HWND old = core.input.active;
    WindowRecord* nr = Rec(top);
    if (top && (!nr || !nr->topLevel() || top == core.desktop)) return nullptr;
    if (top == old) return old;
    if (Rec(old)) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(top));
    }
    // Checked again because the old window's handlers have just run and may have destroyed `top`.
    core.input.active = Rec(top) ? top : nullptr;
    if (!core.input.active) {
        // Without an active window no window may keep the focus, so it is taken away with the
        // usual WM_KILLFOCUS.
        if (core.input.focus) SetFocus(nullptr);
        return old;
    }
    // SWP_NOACTIVATE keeps this raise from asking for activation again while it is still in
    // progress.
    SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessage(top, WM_NCACTIVATE, TRUE, 0);
    SendMessage(top, WM_ACTIVATE, MAKEWPARAM(how, 0), reinterpret_cast<LPARAM>(old));
    return old;
}

// Removes the window and its descendants from the input state. Capture and focus go first, through
// the calls that send messages, then activation moves to another window. The plain assignments at
// the end cover what those calls could not clear.
void ForgetWindowInput(HWND hwnd)
{
    CoreState& core = Core();
    detail::InputState& in = core.input;
    auto within = [&](HWND h) { return h && (h == hwnd || IsChild(hwnd, h)); };
    if (within(in.capture)) ReleaseCapture();
    if (within(in.focus)) SetFocus(nullptr);
    if (within(in.active) || in.active == hwnd) {
        WindowRecord* r = Rec(hwnd);
        HWND next = nullptr;
        // A visible, enabled owner is preferred, so closing a dialog returns to the window that
        // opened it. Failing that, the topmost visible and enabled window is taken; if there is
        // none, `next` stays null and nothing is active.
        if (r && Rec(r->owner) && IsWindowVisible(r->owner) && IsWindowEnabled(r->owner)) next = r->owner;
        if (!next) {
            for (HWND t : core.topLevels) {
                WindowRecord* c = Rec(t);
                if (c && t != hwnd && !c->destroying && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED)) { next = t; break; }
            }
        }
        Activate(next, WA_ACTIVE);
        if (in.active == hwnd) in.active = nullptr;
    }
    // After WM_NCDESTROY nothing can be sent: just drop what still names the window.
    if (in.capture == hwnd) in.capture = nullptr;
    if (in.focus == hwnd) in.focus = nullptr;
    if (in.active == hwnd) in.active = nullptr;
    // With this cleared, the next press cannot pair up with one made on this window into a double
    // click.
    if (in.lastDownWindow == hwnd) in.lastDownWindow = nullptr;
    if (in.helpModeWindow == hwnd) in.helpModeWindow = nullptr;
    if (in.ncPressWindow == hwnd) in.ncPressWindow = nullptr;
}

}  // namespace detail

HWND SetActiveWindow(HWND hwnd)
{
    WindowRecord* r = Rec(hwnd);
    if (!r || !r->topLevel() || (r->style & WS_DISABLED)) return nullptr;
    return detail::Activate(hwnd, WA_ACTIVE);
}

HWND GetActiveWindow() { return Rec(Core().input.active) ? Core().input.active : nullptr; }
// Accepts a child too and activates its top-level window. TRUE says that the handle was valid, not
// that the activation succeeded: SetActiveWindow may still refuse a disabled window.
BOOL SetForegroundWindow(HWND hwnd) { return Rec(hwnd) && (SetActiveWindow(detail::TopLevelOf(Rec(hwnd))->hwnd), TRUE); }
HWND GetForegroundWindow() { return GetActiveWindow(); }

namespace {

// How deep SetFocus calls are nested right now: WM_KILLFOCUS and WM_SETFOCUS handlers run
// while the window that asked for the focus has not yet finished handling what made it ask
// (a press, a key), so work that pumps messages there can overtake that window.
int g_focusChangeDepth = 0;

// Tied to scope because SetFocus has many return paths; copying is forbidden since a copy would
// lower the count twice.
struct FocusChangeScope {
    FocusChangeScope() { ++g_focusChangeDepth; }
    ~FocusChangeScope() { --g_focusChangeDepth; }
    FocusChangeScope(const FocusChangeScope&) = delete;
    FocusChangeScope& operator=(const FocusChangeScope&) = delete;
};

}  // namespace

bool InFocusChange() { return g_focusChangeDepth > 0; }

HWND SetFocus(HWND hwnd)
{
    const FocusChangeScope scope;
    detail::InputState& in = Core().input;
    HWND old = in.focus;
    if (!hwnd) {
        if (!old) return nullptr;
        SendMessage(old, WM_KILLFOCUS, 0, 0);
        // Cleared only if the WM_KILLFOCUS handler has not given the focus to another window
        // meanwhile.
        if (in.focus == old) in.focus = nullptr;
        return old;
    }
    WindowRecord* r = Rec(hwnd);
    if (!r || r->destroying || hwnd == Core().desktop) return nullptr;
    for (WindowRecord* a = r; a; a = a->topLevel() ? nullptr : Rec(a->parent)) {
        if (a->style & WS_DISABLED) return nullptr;  // a disabled window or one inside a disabled parent
    }
    if (old == hwnd) return old;
    HWND top = detail::TopLevelOf(r)->hwnd;
    // Activation comes first and may itself move the focus, hence the fresh read of `old`. For an
    // edit in an inactive dialog, the default WM_ACTIVATE focuses the dialog; `old` then becomes
    // the dialog, which gets WM_KILLFOCUS before the edit gets WM_SETFOCUS.
    if (in.active != top) {
        detail::Activate(top, WA_ACTIVE);
        if (!Rec(hwnd)) return nullptr;
        old = in.focus;
        if (old == hwnd) return old;
    }
    if (old) {
        SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
        if (in.focus != old) return old;  // the handler moved the focus elsewhere: that wins
    }
    // The target was destroyed by the WM_KILLFOCUS handler. The old window has already been told
    // that it lost the focus, so it cannot stay recorded as the owner.
    if (!Rec(hwnd)) {
        in.focus = nullptr;
        return old;
    }
    in.focus = hwnd;
    SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus() { return Rec(Core().input.focus) ? Core().input.focus : nullptr; }

HWND SetCapture(HWND hwnd)
{
    detail::InputState& in = Core().input;
    WindowRecord* r = Rec(hwnd);
    if (!r || hwnd == Core().desktop) return nullptr;
    const HWND old = in.capture;
    // Stored before the old window is notified, so its WM_CAPTURECHANGED handler already sees the
    // new owner through GetCapture. Capturing again for the same window sends nothing.
    in.capture = hwnd;
    CurrentBackend().GrabPointer(detail::TopLevelOf(r)->hwnd);
    if (old && old != hwnd) SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return Rec(old) ? old : nullptr;
}

BOOL ReleaseCapture()
{
    detail::InputState& in = Core().input;
    const HWND old = in.capture;
    // Cleared before the message goes out, so a handler that calls ReleaseCapture again finds no
    // capture and the calls do not recurse.
    in.capture = nullptr;
    if (old) {
        CurrentBackend().GrabPointer(nullptr);
        SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCapture() { return Rec(Core().input.capture) ? Core().input.capture : nullptr; }

int16_t GetKeyState(int virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255) return 0;
    const uint8_t k = Core().input.keys[static_cast<size_t>(virtualKey)];
    // The table keeps "down" in bit 7 and the toggle in bit 0, and the result moves the former to
    // bit 15. 0x81 becomes 0x8001, which is negative as int16_t, so callers may test for less than
    // zero.
    return static_cast<int16_t>(((k & 0x80) ? 0x8000 : 0) | (k & 1));
}

int16_t GetAsyncKeyState(int virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255) return 0;
    return static_cast<int16_t>((Core().input.keys[static_cast<size_t>(virtualKey)] & 0x80) ? 0x8000 : 0);
}

BOOL GetCursorPos(POINT* out)
{
    if (!out) return FALSE;
    *out = Core().input.cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    // Updated at once, so GetCursorPos gives the new position without waiting for an event from
    // the backend.
    Core().input.cursor = POINT{x, y};
    CurrentBackend().WarpPointer(POINT{x, y});
    return TRUE;
}

UINT GetDoubleClickTime() { return Core().input.doubleClickTime; }

BOOL SetDoubleClickTime(UINT ms)
{
    Core().input.doubleClickTime = ms ? ms : 500;
    return TRUE;
}

}  // namespace qvp
