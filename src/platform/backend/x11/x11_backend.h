// The X11 backend: each top-level window of the layer is an X window showing its surface;
// X input becomes the layer's input; the clock is the real monotonic one and waits poll
// the X connection until the next timer is due.
#pragma once

#include "platform/backend/x11/x11_xlib.h"

#include <chrono>
#include <map>
#include <memory>

#include "platform/backend/backend.h"
#include "platform/backend/x11/x11_clipboard.h"
#include "platform/backend/x11/x11_cursors.h"
#include "platform/backend/x11/x11_display.h"
#include "platform/backend/x11/x11_image.h"
#include "platform/backend/x11/x11_input_method.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::x11 {

class X11Backend final : public Backend {
public:
    explicit X11Backend(std::unique_ptr<Connection> connection);
    ~X11Backend() override;

    const char* Name() const override { return "x11"; }
    void SetEventSink(BackendEventSink* sink) override { sink_ = sink; }
    SIZE ScreenSize() const override { return screenSize_; }
    int ScreenBitsPerPixel() const override { return screenBpp_; }
    uint64_t Now() const override;
    void Sleep(uint32_t ms) override;
    WaitResult WaitForEvents(uint64_t deadline) override;
    bool PollEvents() override;

    void CreateNativeWindow(HWND hwnd, const RECT& screenRect, const Surface* surface, bool topmost) override;
    void DestroyNativeWindow(HWND hwnd) override;
    void MoveNativeWindow(HWND hwnd, const RECT& screenRect) override;
    void ShowNativeWindow(HWND hwnd, bool show) override;
    void SetNativeTitle(HWND hwnd, const std::string& utf8) override;
    void RestackNativeWindows(const std::vector<HWND>& bottomToTop) override;
    void Present(HWND hwnd, const RECT& dirty) override;

    void SetCursorShape(const CursorShape* shape) override;
    void WarpPointer(POINT screen) override;
    void GrabPointer(HWND topLevelOrNull) override;

    void Beep(UINT type) override;
    void SetClipboardText(const std::string& utf8) override { clipboard_.SetText(utf8); }
    std::optional<std::string> ClipboardText() override { return clipboard_.Text(); }

    // For hosts and tests: the X window of a top-level window (0 when it has none), and
    // the next window made stands for the foreign X window `xid` (see native_parent.h).
    XWindow NativeWindowOf(HWND hwnd) const;
    void AdoptNextAsForeign(XWindow xid) { nextForeign_ = xid; }
    bool usesSharedMemory() const;
    const Connection& connection() const { return *conn_; }

private:
    struct NativeWindow {
        XWindow xid = 0;
        bool foreign = false;        // a host's window we only point to, never map or draw
        bool popup = false;          // override-redirect: menus, drop-downs, tool tips
        bool mapped = false;
        bool hintsSet = false;
        RECT rect{};
        unsigned long configureSerial = 0;  // our last move or resize: older echoes are stale
        const Surface* surface = nullptr;
        std::unique_ptr<WindowImage> image;
    };

    NativeWindow* Find(HWND hwnd);
    HWND FindByXid(XWindow xid) const;
    void SetHintsBeforeMap(HWND hwnd, NativeWindow& w);
    void SyncFocus();
    bool DeliverPending();
    void Dispatch(XEvent& e);
    void DispatchKey(XKeyEvent& e);
    void SyncModifiers(unsigned int state);
    POINT ScreenPoint(XWindow xid, int x, int y, int rootX, int rootY) const;
    void WindDown();

    std::unique_ptr<Connection> conn_;
    BackendEventSink* sink_ = nullptr;
    std::chrono::steady_clock::time_point start_;
    SIZE screenSize_{};
    int screenBpp_ = 24;
    GC gc_ = nullptr;
    Clipboard clipboard_;
    CursorCache cursors_;
    InputMethod im_;
    Cursor cursor_ = 0;
    std::map<HWND, NativeWindow> windows_;
    std::vector<HWND> stack_;  // bottom first
    XWindow nextForeign_ = 0;
    HWND grab_ = nullptr;
    XWindow focusAsked_ = 0;  // the window we last gave (or asked the manager for) the focus
    bool shift_ = false, ctrl_ = false, alt_ = false;
    bool woundDown_ = false;
    // Focus changes seen in one batch of events, reported once at its end.
    HWND focusIn_ = nullptr;
    bool focusOut_ = false;
};

// The X11 backend in use, or null when another backend runs.
X11Backend* CurrentX11();

}  // namespace qvp::x11
QVP_EXPORT_END
