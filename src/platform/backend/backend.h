// The interface between the window layer and a display system. The window layer keeps
// every window, message and pixel itself; a backend gives it a clock, input, a place to show
// each top-level window's surface, a pointer shape, a bell and a clipboard.
//
// Backends: headless (backend/headless/, the default without DISPLAY and in every test) and
// X11 (backend/x11/, built where Xlib is found). QV_BACKEND=headless|x11 chooses one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class Surface;
struct CursorShape;

enum class MouseButton { Left, Right, Middle };

// What a backend reports to the window layer, in screen coordinates. Input is queued and
// routed (capture, hit testing, focus) when the program fetches it, as real input is.
// Events are delivered only from inside WaitForEvents and PollEvents, that is while a
// message loop fetches: a safe point for the window changes some of them make.
class BackendEventSink {
public:
    virtual ~BackendEventSink() = default;
    virtual void OnMouseMove(POINT screen) = 0;
    virtual void OnMouseButton(MouseButton button, bool down, POINT screen) = 0;
    virtual void OnMouseWheel(int delta, bool horizontal, POINT screen) = 0;  // WHEEL_DELTA per notch
    virtual void OnKey(int virtualKey, bool down) = 0;
    virtual void OnChar(uint32_t codePoint) = 0;  // text that comes without a key (input methods)
    // The window manager's close button or the like.
    virtual void OnCloseRequest(HWND topLevel) = 0;
    // The display lost the window's pixels: present them again (rect in window coordinates).
    virtual void OnExpose(HWND topLevel, const RECT& rect) = 0;
    // The user moved or sized the window with the window manager.
    virtual void OnNativeGeometry(HWND topLevel, const RECT& screenRect) = 0;
    // The window manager gave a top-level window the keyboard (or took it away: null).
    virtual void OnActivation(HWND topLevelOrNull) = 0;
};

enum class WaitResult {
    Events,       // events were delivered to the sink
    TimedOut,     // the deadline came first
    NoMoreInput,  // nothing can ever arrive (headless): the caller must not wait again
};

class Backend {
public:
    static constexpr uint64_t kNoDeadline = UINT64_MAX;

    virtual ~Backend() = default;
    virtual const char* Name() const = 0;
    virtual void SetEventSink(BackendEventSink* sink) = 0;

    // Screen.
    virtual SIZE ScreenSize() const = 0;
    virtual int ScreenBitsPerPixel() const = 0;

    // Clock: milliseconds since the backend started, monotonic.
    virtual uint64_t Now() const = 0;
    // Lets time pass without delivering anything (headless: moves the virtual clock).
    virtual void Sleep(uint32_t ms) = 0;
    // Delivers pending events to the sink; if there are none, waits for some until the
    // absolute time `deadline` (kNoDeadline: no limit).
    virtual WaitResult WaitForEvents(uint64_t deadline) = 0;
    // Delivers what is pending without waiting; answers whether anything was delivered.
    virtual bool PollEvents() = 0;

    // Top-level windows. `surface` stays valid (and keeps its address) until
    // DestroyNativeWindow; it is resized in place when the window's size changes.
    virtual void CreateNativeWindow(HWND hwnd, const RECT& screenRect, const Surface* surface, bool topmost) = 0;
    virtual void DestroyNativeWindow(HWND hwnd) = 0;
    virtual void MoveNativeWindow(HWND hwnd, const RECT& screenRect) = 0;
    virtual void ShowNativeWindow(HWND hwnd, bool show) = 0;
    virtual void SetNativeTitle(HWND hwnd, const std::string& utf8) = 0;
    // The stacking of every top-level window, bottom first.
    virtual void RestackNativeWindows(const std::vector<HWND>& bottomToTop) = 0;
    // Shows the `dirty` part (window coordinates) of the window's surface.
    virtual void Present(HWND hwnd, const RECT& dirty) = 0;

    // Pointer.
    virtual void SetCursorShape(const CursorShape* shape) = 0;  // null: hidden
    virtual void WarpPointer(POINT screen) = 0;
    virtual void GrabPointer(HWND topLevelOrNull) = 0;          // mouse capture; null releases

    // Services.
    virtual void Beep(UINT type) = 0;
    virtual void SetClipboardText(const std::string& utf8) = 0;
    virtual std::optional<std::string> ClipboardText() = 0;
};

// The backend in use, made on first use: QV_BACKEND=headless|x11; without it X11 when
// DISPLAY is set and X11 was built, headless otherwise. An unknown or unavailable choice
// falls back to headless with a note on stderr.
Backend& CurrentBackend();
// True when the backend in use is the headless one.
bool IsHeadlessBackend();

#if defined(QVP_HAVE_X11)
// Made in backend/x11/; null when the display cannot be opened.
std::unique_ptr<Backend> CreateX11Backend();
#endif

}  // namespace qvp
QVP_EXPORT_END
