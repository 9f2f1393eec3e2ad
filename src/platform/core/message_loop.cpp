// Posting, fetching and dispatching messages, and the loops built on them. Fetch order:
// posted messages and input in arrival order, then WM_QUIT, then WM_PAINT for a window
// that needs painting, then due timers; only then does a loop wait for the backend.
#include <algorithm>
#include <cstdio>

#include "platform/backend/backend.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/timer.h"
#include "platform/core/window_api.h"
#include "platform/core/window_internal.h"

namespace qvp {

using detail::Rec;
using detail::WindowRecord;

namespace {

// The pair 0, 0 means no filter, so it accepts every message; any other pair is an inclusive
// range. PeekMessage also uses it to ask whether WM_QUIT, WM_PAINT or WM_TIMER may be answered at
// all.
bool InRange(UINT msg, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (msg >= lo && msg <= hi); }

// A raw item has no message number until it is routed, so this only decides whether routing could
// yield something in range. The mouse test spans from WM_NCMOUSEMOVE to WM_MOUSELAST and is
// coarse: a filter of just WM_TIMER (0x0113) passes it, and TakeQueued then tests the routed
// number exactly. A filter of just WM_PAINT (0x000F) fails, and the item stays raw.
bool WantsInput(UINT lo, UINT hi)
{
    return (lo == 0 && hi == 0) || (lo <= WM_KEYLAST && hi >= WM_KEYFIRST) || (lo <= WM_MOUSELAST && hi >= WM_NCMOUSEMOVE);
}

bool ForWindow(HWND filter, HWND h) { return !filter || h == filter || IsChild(filter, h); }

// Feeds GetMessageTime and GetMessagePos. Callers run it only when a message is really removed, so
// a PM_NOREMOVE peek leaves both answers alone.
void NoteCurrent(const MSG& m)
{
    Core().input.messageTime = m.time;
    Core().input.messagePos = m.pt;
}

// Stamps the tick count and pointer position of this moment: for a posted message that is the time
// of posting, for WM_PAINT, WM_TIMER and WM_QUIT the time of the fetch.
MSG Synthesized(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return MSG{hwnd, msg, wp, lp, GetTickCount(), Core().input.cursor};
}

// Takes queued messages (routing raw input on the way). Routing may send messages whose
// handlers post or pump: the raw item leaves the queue before it is routed.
bool TakeQueued(MSG* out, HWND hwnd, UINT lo, UINT hi, bool remove)
{
    auto& items = Core().queue.items;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].raw) {
            if (!WantsInput(lo, hi)) continue;
            // Copied out because the erase below destroys the item.
            const detail::RawInput raw = *items[i].raw;
            const DWORD time = items[i].msg.time;
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            MSG routed;
            // Routing produced no message, so the next item now sits at this index and the step
            // back cancels the loop's ++i. At index 0 the unsigned value wraps and ++i brings it
            // back to 0.
            if (!detail::RouteInput(raw, time, &routed)) { --i; continue; }
            if (remove && ForWindow(hwnd, routed.hwnd) && InRange(routed.message, lo, hi)) {
                *out = routed;
                NoteCurrent(routed);
                return true;
            }
            // Handlers run by the routing may have shortened the queue, so the index is clamped
            // before the insert. The input goes back as an ordinary message in its old place and
            // is not routed a second time; the test below then treats it like a posted one.
            i = std::min(i, items.size());
            items.insert(items.begin() + static_cast<std::ptrdiff_t>(i), detail::QueueItem{routed, std::nullopt});
        }
        const MSG& m = items[i].msg;
        if (!ForWindow(hwnd, m.hwnd) || !InRange(m.message, lo, hi)) continue;
        *out = m;
        if (remove) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            NoteCurrent(*out);
        }
        return true;
    }
    return false;
}

// WM_PAINT is never stored in the queue. It is made anew on each fetch for as long as a window
// still needs painting, which is why there is no remove flag here.
bool TakePaint(MSG* out, HWND hwnd)
{
    for (;;) {
        HWND h = detail::FindWindowToPaint(hwnd);
        WindowRecord* r = Rec(h);
        if (!r) return false;
        if (IsRectEmpty(&r->update) && !r->internalPaint) {
            detail::PaintNonClient(r);  // only the frame was invalid
            continue;
        }
        *out = Synthesized(h, WM_PAINT, 0, 0);
        return true;
    }
}

bool TakeTimer(MSG* out, HWND hwnd, bool remove)
{
    CoreState& core = Core();
    const uint64_t now = GetTickCount64();
    // A null filter also accepts timers that have no window.
    auto accept = [&](const detail::Timer& t) { return !hwnd || ForWindow(hwnd, t.hwnd); };
    std::optional<detail::Timer> t;
    if (remove) {
        t = core.timers.TakeDue(now, accept);
    } else {
        // TakeDue changes the queue it works on, so a peek without removal asks a copy and the
        // real timer stays due.
        detail::TimerQueue copy = core.timers;
        t = copy.TakeDue(now, accept);
    }
    if (!t) return false;
    *out = Synthesized(t->hwnd, WM_TIMER, t->id, reinterpret_cast<LPARAM>(t->proc));
    if (remove) NoteCurrent(*out);
    return true;
}

// Waits for the backend; false when nothing can ever come and no starvation handler helped.
bool WaitForInput()
{
    CoreState& core = Core();
    const std::optional<uint64_t> next = core.timers.NextDue();
    const WaitResult w = CurrentBackend().WaitForEvents(next ? *next : Backend::kNoDeadline);
    if (w != WaitResult::NoMoreInput) return true;
    if (core.starvationHandler && core.starvationHandler()) return true;
    std::fprintf(stderr,
                 "qvp: a message loop waits for input, but the %s backend has none left and no timer can fire "
                 "(script exhausted?); the loop gives up\n",
                 CurrentBackend().Name());
    return false;
}

}  // namespace

uint32_t CharForVirtualKey(int vk, bool shift, bool ctrl, bool caps)
{
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl wins over Shift and Caps Lock: Ctrl+C gives 'C' - 'A' + 1 = 3.
        if (ctrl) return static_cast<uint32_t>(vk - 'A' + 1);
        // Shift and Caps Lock cancel each other: with both or neither, 'A' (65) becomes 'a' (97).
        return static_cast<uint32_t>((shift != caps) ? vk : vk + ('a' - 'A'));
    }
    if (vk >= '0' && vk <= '9') {
        static const char shifted[] = ")!@#$%^&*(";
        // Indexed by digit, so Shift+2 picks shifted[2], which is '@'.
        return shift ? static_cast<uint32_t>(shifted[vk - '0']) : static_cast<uint32_t>(vk);
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<uint32_t>('0' + vk - VK_NUMPAD0);
    switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 0x1B;
    case VK_OEM_MINUS: return shift ? '_' : '-';
    case VK_OEM_PLUS: return shift ? '+' : '=';
    case VK_OEM_COMMA: return shift ? '<' : ',';
    case VK_OEM_PERIOD: return shift ? '>' : '.';
    case VK_DECIMAL: return '.';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_MULTIPLY: return '*';
    case VK_DIVIDE: return '/';
    default: return 0;
    }
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (hwnd == HWND_BROADCAST) {
        for (HWND t : Core().topLevels) PostMessage(t, msg, wp, lp);
        return TRUE;
    }
    if (hwnd && !Rec(hwnd)) return FALSE;
    Core().queue.items.push_back(detail::QueueItem{Synthesized(hwnd, msg, wp, lp), std::nullopt});
    return TRUE;
}

// Sets a flag instead of queueing an item, so matching messages posted even after this call are
// still fetched before WM_QUIT. A second call before the fetch replaces the exit code.
void PostQuitMessage(int exitCode)
{
    Core().queue.quitPending = true;
    Core().queue.quitCode = exitCode;
}

BOOL PeekMessage(MSG* out, HWND hwnd, UINT lo, UINT hi, UINT flags)
{
    if (!out) return FALSE;
    CoreState& core = Core();
    // Runs before the queue is searched, so a message the hook posts can be found by this same
    // peek.
    if (core.peekHook && !core.inPeekHook) {
        core.inPeekHook = true;
        core.peekHook();
        core.inPeekHook = false;
    }
    CurrentBackend().PollEvents();
    const bool remove = (flags & PM_REMOVE) != 0;
    if (TakeQueued(out, hwnd, lo, hi, remove)) return TRUE;
    detail::MessageQueue& q = Core().queue;
    // The window filter is not consulted: a loop that fetches for one window still sees the quit.
    if (q.quitPending && InRange(WM_QUIT, lo, hi)) {
        *out = Synthesized(nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0);
        if (remove) {
            q.quitPending = false;
            NoteCurrent(*out);
        }
        return TRUE;
    }
    if (InRange(WM_PAINT, lo, hi) && TakePaint(out, hwnd)) {
        if (remove) NoteCurrent(*out);
        return TRUE;
    }
    if (InRange(WM_TIMER, lo, hi) && TakeTimer(out, hwnd, remove)) return TRUE;
    return FALSE;
}

int GetMessage(MSG* out, HWND hwnd, UINT lo, UINT hi)
{
    if (!out) return -1;
    for (;;) {
        if (PeekMessage(out, hwnd, lo, hi, PM_REMOVE)) return out->message == WM_QUIT ? 0 : 1;
        if (!WaitForInput()) return -1;
    }
}

BOOL WaitMessage()
{
    MSG m;
    for (;;) {
        if (PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE)) return TRUE;
        if (!WaitForInput()) return FALSE;
    }
}

// The key message itself is left unchanged and must still be dispatched. The character copies its
// window, lParam, time and position.
BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
    const uint32_t ch = CharForVirtualKey(static_cast<int>(msg->wParam), shift, ctrl, caps);
    if (!ch) return FALSE;
    // The character comes next, before any later input.
    MSG c = *msg;
    c.message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    c.wParam = ch;
    Core().queue.items.push_front(detail::QueueItem{c, std::nullopt});
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        // The timer may have been killed between fetch and dispatch; its callback must not run
        // then.
        if (Core().timers.Exists(msg->hwnd, msg->wParam)) proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    WindowRecord* r = Rec(msg->hwnd);
    if (!r) return 0;
    if (msg->message != WM_PAINT) return detail::CallHandler(r, msg->message, msg->wParam, msg->lParam);
    const int before = Core().paintsBegun;
    const HWND hwnd = msg->hwnd;
    // The handler may destroy the window, so the record is looked up again by handle afterwards
    // instead of reusing r.
    const LRESULT result = detail::CallHandler(r, WM_PAINT, 0, 0);
    // A handler that paints without BeginPaint would be asked forever: count it as done.
    if ((r = Rec(hwnd)) && Core().paintsBegun == before) detail::ValidateClient(r, nullptr);
    return result;
}

LONG GetMessageTime() { return static_cast<LONG>(Core().input.messageTime); }

DWORD GetMessagePos()
{
    const POINT p = Core().input.messagePos;
    // Each coordinate keeps its low 16 bits, so -5 is stored as 0xFFFB and callers must
    // sign-extend the halves.
    return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

BOOL GetInputState()
{
    for (const auto& item : Core().queue.items) {
        const UINT m = item.msg.message;
        // Raw items count without a range test, since their message number is not set yet.
        if (item.raw || (m >= WM_KEYFIRST && m <= WM_KEYLAST) || (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST)) return TRUE;
    }
    return FALSE;
}

int RunModalLoop(const ModalLoopOptions& options)
{
    bool idleSent = false;
    LPARAM idleCount = 0;
    for (;;) {
        // Checked before every fetch, so a handler that satisfies done() ends the loop without
        // another message being needed.
        if (options.done && options.done()) return 1;
        MSG m;
        // The peek also covers paints and due timers, so idle notices wait until those are handled
        // too.
        if (!idleSent && !PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE)) {
            idleSent = true;
            if (options.owner) SendMessage(options.owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(options.modalWindow));
            // The count runs on over the whole loop (0, 1, 2, ...) and does not restart with each
            // idle period.
            if (options.modalWindow) SendMessage(options.modalWindow, WM_KICKIDLE, MSGF_DIALOGBOX, idleCount++);
            continue;  // the idle handlers may have ended the loop or posted something
        }
        const int got = GetMessage(&m, nullptr, 0, 0);
        if (got == 0) {
            // The fetch cleared the quit flag, so it has to be set again with the same code.
            PostQuitMessage(static_cast<int>(m.wParam));  // outer loops end too
            return 0;
        }
        if (got < 0) return -1;
        // Any fetched message, even one preTranslate consumes, opens a new idle period.
        idleSent = false;
        if (options.preTranslate && options.preTranslate(m)) continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
}

int RunMessageLoop()
{
    MSG m;
    for (;;) {
        const int got = GetMessage(&m, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(m.wParam);
        if (got < 0) return -1;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
}

void SetStarvationHandler(std::function<bool()> handler) { Core().starvationHandler = std::move(handler); }

void SetPeekHook(std::function<void()> hook) { Core().peekHook = std::move(hook); }

}  // namespace qvp
