// The headless backend's hooks: screen configuration, running the loop in virtual time,
// input injection and snapshots.
#include "platform/backend/headless/headless.h"

#include "platform/backend/headless/headless_backend.h"
#include "platform/core/message_api.h"
#include "platform/core/timer.h"
#include "platform/core/virtual_keys.h"
#include "platform/core/window_internal.h"
#include "platform/gdi/png_io.h"

namespace qvp::headless {

namespace {

constexpr int kMaxScreenSide = 16384;

// Null on any other backend, which is why the injection functions test it and then do nothing.
BackendEventSink* Sink()
{
    Core();  // connects the sink on first use
    HeadlessBackend* h = CurrentHeadless();
    return h ? h->sink() : nullptr;
}

// Leaves out a move to where the pointer already is, so a Click injects one move at most: the
// button-up finds the pointer placed by the button-down.
void MoveIfNeeded(POINT screen)
{
    const POINT at = Core().input.cursor;
    if (at.x != screen.x || at.y != screen.y) MouseMove(screen);
}

// Decodes one UTF-8 sequence; malformed bytes come out as U+FFFD one at a time.
uint32_t NextCodePoint(const unsigned char*& p)
{
    const unsigned c = *p++;
    if (c < 0x80) return c;
    // The lead byte tells how many continuation bytes follow; a stray continuation byte (0x80 to
    // 0xBF) gives -1. The mask below then keeps the lead's payload bits. For E2 82 AC, extra is 2
    // and cp goes from 0x2 to 0x82 to 0x20AC.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    uint32_t cp = c & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks the sequence is not consumed, so it is decoded on its own next. The
        // terminating zero fails this test too, which keeps a cut-off sequence from reading past
        // the end of the string.
        if ((*p & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (*p++ & 0x3F);
    }
    return cp;
}

}  // namespace

BOOL ConfigureScreen(int width, int height, int bitsPerPixel)
{
    HeadlessBackend* h = CurrentHeadless();
    // All checks come before the first change, so a refused call leaves the screen as it was.
    if (!h || width < 1 || height < 1 || width > kMaxScreenSide || height > kMaxScreenSide) return FALSE;
    if (bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) return FALSE;
    h->Configure(width, height, bitsPerPixel);
    // The desktop window has its own record of the screen size and must be changed along with the
    // backend.
    if (detail::WindowRecord* desk = detail::Rec(Core().desktop)) {
        desk->windowRect = RECT{0, 0, width, height};
        desk->clientRect = desk->windowRect;
    }
    return TRUE;
}

int RunUntilIdle()
{
    int count = 0;
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));  // left for the loop that owns it
            // Without leaving the loop here, the reposted quit message would be fetched again and
            // again. It is not counted as dispatched.
            break;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
        ++count;
    }
    return count;
}

void AdvanceClock(uint32_t ms)
{
    HeadlessBackend* h = CurrentHeadless();
    if (!h) return;
    // The end time is fixed before any handler runs. From 1000 with 250 ms, if NextDue reports
    // 1100, 1200 and then 1300, the queue runs at 1100 and 1200, and the clock ends at 1250.
    const uint64_t target = h->Now() + ms;
    // Finishes what is already pending at the present time before the clock moves, so it does not
    // see a later one.
    RunUntilIdle();
    for (;;) {
        const std::optional<uint64_t> next = Core().timers.NextDue();
        if (!next || *next > target) break;
        h->SetClock(*next);
        RunUntilIdle();
    }
    h->SetClock(target);
    // Handles whatever falls due once the clock stands at the end time.
    RunUntilIdle();
}

void MoveClock(uint32_t ms)
{
    if (HeadlessBackend* h = CurrentHeadless()) h->Sleep(ms);
}

uint64_t Now() { return GetTickCount64(); }

void MouseMove(POINT screen)
{
    if (BackendEventSink* s = Sink()) s->OnMouseMove(screen);
    Core().input.cursor = screen;  // where the next injection starts from; routing sets it again
}

void MouseDown(MouseButton button, POINT screen)
{
    MoveIfNeeded(screen);
    if (BackendEventSink* s = Sink()) s->OnMouseButton(button, true, screen);
}

void MouseUp(MouseButton button, POINT screen)
{
    MoveIfNeeded(screen);
    if (BackendEventSink* s = Sink()) s->OnMouseButton(button, false, screen);
}

void Click(MouseButton button, POINT screen)
{
    MouseDown(button, screen);
    MouseUp(button, screen);
}

void Wheel(int delta, POINT screen)
{
    MoveIfNeeded(screen);
    if (BackendEventSink* s = Sink()) s->OnMouseWheel(delta, false, screen);
}

void KeyDown(int virtualKey)
{
    if (BackendEventSink* s = Sink()) s->OnKey(virtualKey, true);
}

void KeyUp(int virtualKey)
{
    if (BackendEventSink* s = Sink()) s->OnKey(virtualKey, false);
}

void Key(int virtualKey)
{
    KeyDown(virtualKey);
    KeyUp(virtualKey);
}

void Char(uint32_t codePoint)
{
    if (BackendEventSink* s = Sink()) s->OnChar(codePoint);
}

void Type(const char* utf8)
{
    if (!utf8) return;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        const uint32_t cp = NextCodePoint(p);
        if (cp >= 'a' && cp <= 'z') {
            // Virtual-key codes of letters are their capital ASCII codes, so 'c' (99) becomes 67,
            // the code of 'C'.
            Key(static_cast<int>(cp - 'a' + 'A'));
        } else if (cp >= 'A' && cp <= 'Z') {
            KeyDown(VK_SHIFT);
            Key(static_cast<int>(cp));
            KeyUp(VK_SHIFT);
        } else if (cp >= '0' && cp <= '9') {
            Key(static_cast<int>(cp));
        } else if (cp == ' ') {
            Key(VK_SPACE);
        } else {
            // Punctuation, line breaks, accented letters and U+FFFD go in as bare characters,
            // without key messages.
            Char(cp);
        }
    }
}

std::optional<Surface> ScreenImage()
{
    HeadlessBackend* h = CurrentHeadless();
    if (!h) return std::nullopt;
    return h->ComposeScreen();
}

std::optional<Surface> WindowImage(HWND topLevel)
{
    HeadlessBackend* h = CurrentHeadless();
    detail::WindowRecord* r = detail::Rec(topLevel);
    // Child windows are refused: the backend holds surfaces for top-level windows only.
    if (!h || !r || !r->topLevel()) return std::nullopt;
    const Surface* s = h->WindowSurface(topLevel);
    if (!s) return std::nullopt;
    return *s;
}

BOOL SaveScreenPng(const char* path)
{
    std::optional<Surface> s = ScreenImage();
    // The image and the path are both checked before SavePng runs, so a failed snapshot writes
    // nothing.
    return s && path && SavePng(*s, path) ? TRUE : FALSE;
}

BOOL SaveWindowPng(HWND topLevel, const char* path)
{
    std::optional<Surface> s = WindowImage(topLevel);
    return s && path && SavePng(*s, path) ? TRUE : FALSE;
}

}  // namespace qvp::headless
