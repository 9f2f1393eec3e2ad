// Window timers and the backend's clock.
#include <algorithm>

#include "platform/backend/backend.h"
#include "platform/core/timer.h"
#include "platform/core/window_internal.h"

namespace qvp {

namespace detail {

namespace {
constexpr UINT kMinimumElapse = 10;  // the conventional lower limit of a timer's period
}

// At most one entry exists per (hwnd, id), so setting an existing pair rewrites it in place and
// restarts its period from now. With now at 1000 and elapse 3, the period becomes 10 and the timer
// is due at 1010.
void TimerQueue::Set(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc, uint64_t now)
{
    elapse = std::max(elapse, kMinimumElapse);
    for (Timer& t : timers_) {
        if (t.hwnd == hwnd && t.id == id) {
            t.elapse = elapse;
            t.due = now + elapse;
            // A restarted timer takes a new order number, so it fires after timers already set for
            // the same due time.
            t.order = ++order_;
            t.proc = proc;
            return;
        }
    }
    timers_.push_back(Timer{hwnd, id, elapse, now + elapse, ++order_, proc});
}

bool TimerQueue::Kill(HWND hwnd, UINT_PTR id)
{
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers_.end()) return false;
    timers_.erase(it);
    return true;
}

void TimerQueue::KillAllOf(HWND hwnd)
{
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd; }), timers_.end());
}

// Empty without timers; the answer can lie in the past when a timer is overdue.
std::optional<uint64_t> TimerQueue::NextDue() const
{
    std::optional<uint64_t> next;
    for (const Timer& t : timers_) {
        if (!next || t.due < *next) next = t.due;
    }
    return next;
}

bool TimerQueue::Exists(HWND hwnd, UINT_PTR id) const
{
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

// Counts up from the last ID made, skipping 0 after a wrap and IDs that a null-window timer still
// holds.
UINT_PTR TimerQueue::FreshThreadId()
{
    for (;;) {
        const UINT_PTR id = ++nextThreadId_;
        if (id != 0 && !Exists(nullptr, id)) return id;
    }
}

}  // namespace detail

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc)
{
    CoreState& core = Core();
    if (hwnd && !detail::Rec(hwnd)) return 0;
    // The caller's id is dropped here, so a null-window call adds a new timer and cannot restart
    // an old one.
    if (!hwnd) id = core.timers.FreshThreadId();
    core.timers.Set(hwnd, id, elapseMs, proc, GetTickCount64());
    // With a window, a zero ID is a real ID; conventional callers test the answer for 0.
    return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    if (hwnd && !detail::Rec(hwnd)) return FALSE;
    return Core().timers.Kill(hwnd, id) ? TRUE : FALSE;
}

// The cast keeps the low 32 bits, so this count wraps to 0 after about 49.7 days.
DWORD GetTickCount() { return static_cast<DWORD>(CurrentBackend().Now()); }
uint64_t GetTickCount64() { return CurrentBackend().Now(); }

void WaitMilliseconds(UINT ms) { CurrentBackend().Sleep(ms); }

}  // namespace qvp
