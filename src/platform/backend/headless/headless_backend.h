// The headless backend: a virtual screen in memory and a virtual clock that moves only
// when told. Top-level windows keep their pixels in their own surfaces; the screen image is
// composed from them on demand.
#pragma once

#include <map>

#include "platform/backend/backend.h"
#include "platform/gdi/surface.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class HeadlessBackend final : public Backend {
public:
    static constexpr int kDefaultWidth = 1024;
    static constexpr int kDefaultHeight = 768;
    static constexpr int kDefaultBitsPerPixel = 24;

    HeadlessBackend();

    const char* Name() const override { return "headless"; }
    void SetEventSink(BackendEventSink* sink) override { sink_ = sink; }
    SIZE ScreenSize() const override { return size_; }
    int ScreenBitsPerPixel() const override { return bpp_; }
    uint64_t Now() const override { return now_; }
    void Sleep(uint32_t ms) override { now_ += ms; }
    WaitResult WaitForEvents(uint64_t) override { return WaitResult::NoMoreInput; }
    bool PollEvents() override { return false; }

    void CreateNativeWindow(HWND hwnd, const RECT& screenRect, const Surface* surface, bool topmost) override;
    void DestroyNativeWindow(HWND hwnd) override;
    void MoveNativeWindow(HWND hwnd, const RECT& screenRect) override;
    void ShowNativeWindow(HWND hwnd, bool show) override;
    void SetNativeTitle(HWND hwnd, const std::string& utf8) override;
    void RestackNativeWindows(const std::vector<HWND>& bottomToTop) override { stack_ = bottomToTop; }
    void Present(HWND, const RECT&) override {}  // the surfaces are the display

    void SetCursorShape(const CursorShape* shape) override { cursor_ = shape; }
    void WarpPointer(POINT) override {}
    void GrabPointer(HWND hwnd) override { grab_ = hwnd; }

    void Beep(UINT) override {}
    void SetClipboardText(const std::string& utf8) override { clipboard_ = utf8; }
    std::optional<std::string> ClipboardText() override { return clipboard_; }

    // Hooks for tests and the automation driver (see headless.h).
    void Configure(int width, int height, int bitsPerPixel);
    void SetClock(uint64_t now) { if (now > now_) now_ = now; }
    BackendEventSink* sink() const { return sink_; }
    const CursorShape* cursor() const { return cursor_; }
    Surface ComposeScreen() const;
    const Surface* WindowSurface(HWND hwnd) const;
    std::string Title(HWND hwnd) const;

private:
    struct NativeWindow {
        RECT rect{};
        const Surface* surface = nullptr;
        bool visible = false;
        std::string title;
    };
    BackendEventSink* sink_ = nullptr;
    SIZE size_{kDefaultWidth, kDefaultHeight};
    int bpp_ = kDefaultBitsPerPixel;
    uint64_t now_ = 0;
    std::map<HWND, NativeWindow> windows_;
    std::vector<HWND> stack_;  // bottom first
    const CursorShape* cursor_ = nullptr;
    HWND grab_ = nullptr;
    std::optional<std::string> clipboard_;
};

// The headless backend in use, or null when another backend runs.
HeadlessBackend* CurrentHeadless();

}  // namespace qvp
QVP_EXPORT_END
