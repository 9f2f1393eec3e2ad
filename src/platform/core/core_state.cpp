// The layer's state, made on first use, and the bridge from backend events to the queue.
#include "platform/core/core_state.h"

#include "platform/backend/backend.h"
#include "platform/core/message_api.h"
#include "platform/core/paint.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"
#include "platform/core/window_internal.h"
#include "platform/system/metrics.h"

namespace qvp {

namespace {

constexpr const char* kDesktopClass = "#32769";  // the conventional name of the desktop's class

// Backend events become raw input in the queue (routed when fetched) or window changes.
class QueueSink final : public BackendEventSink {
public:
    // The RawInput fields are, in order: kind, button, down, horizontal, value and pt. The value
    // field holds a wheel delta, a key code or a code point depending on the kind, so a reader
    // must test the kind first.
    void OnMouseMove(POINT screen) override { Push(detail::RawInput{detail::RawInput::Kind::MouseMove, {}, false, false, 0, screen}); }
    void OnMouseButton(MouseButton b, bool down, POINT screen) override
    {
        Push(detail::RawInput{detail::RawInput::Kind::MouseButton, b, down, false, 0, screen});
    }
    void OnMouseWheel(int delta, bool horizontal, POINT screen) override
    {
        Push(detail::RawInput{detail::RawInput::Kind::Wheel, {}, false, horizontal, delta, screen});
    }
    void OnKey(int vk, bool down) override { Push(detail::RawInput{detail::RawInput::Kind::Key, {}, down, false, vk, {}}); }
    void OnChar(uint32_t cp) override { Push(detail::RawInput{detail::RawInput::Kind::Char, {}, false, false, static_cast<int>(cp), {}}); }
    void OnCloseRequest(HWND top) override
    {
        // Posted rather than sent, so the close waits its turn in the queue; by default it then
        // passes through SysCommand, where CS_NOCLOSE can refuse it.
        if (detail::Rec(top)) PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    void OnExpose(HWND top, const RECT& rect) override
    {
        if (detail::WindowRecord* r = detail::Rec(top)) detail::Present(r, rect);
    }
    void OnNativeGeometry(HWND top, const RECT& rc) override
    {
        // Geometry that the record already holds is dropped, so a report of an unchanged rectangle
        // does not go through SetWindowPos again.
        if (detail::WindowRecord* r = detail::Rec(top); r && !EqualRect(&r->windowRect, &rc))
            SetWindowPos(top, nullptr, rc.left, rc.top, RectWidth(rc), RectHeight(rc), SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void OnActivation(HWND top) override
    {
        // A null handle is let through because Activate reads it as "no window is active"; any
        // other handle must still name a window.
        if (!top || detail::Rec(top)) detail::Activate(top, WA_ACTIVE);
    }

private:
    static void Push(const detail::RawInput& in)
    {
        detail::QueueItem item;
        // Time and position are taken on arrival, since the item may wait in the queue before it
        // is routed.
        item.msg.time = static_cast<DWORD>(CurrentBackend().Now());
        item.msg.pt = in.pt;
        item.raw = in;
        Core().queue.items.push_back(item);
    }
};

// Takes the state as a parameter because it runs inside the initializer of the static in Core().
// Calling Core() from here would re-enter that initialization, which C++ leaves undefined.
void MakeDesktop(CoreState& core)
{
    WNDCLASS wc;
    wc.lpszClassName = kDesktopClass;
    core.classes.Register(wc);
    detail::WindowRecord* r = core.windows.Add();
    r->cls = core.classes.Find(kDesktopClass);
    ++r->cls->liveWindows;
    r->owned = std::make_unique<Window>();
    r->object = r->owned.get();
    WindowTable::Attach(r->object, r->hwnd);
    r->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    const SIZE s = CurrentBackend().ScreenSize();
    r->windowRect = RECT{0, 0, s.cx, s.cy};
    r->clientRect = r->windowRect;
    r->created = true;
    core.desktop = r->hwnd;
}

}  // namespace

CoreState& Core()
{
    static CoreState* state = [] {
        auto* s = new CoreState();  // lives for the whole program: handlers may run during exit
        // Static, so the pointer given to the backend stays valid after this lambda returns.
        static QueueSink sink;
        CurrentBackend().SetEventSink(&sink);
        MakeDesktop(*s);
        return s;
    }();
    return *state;
}

}  // namespace qvp
