// Window timers (internal): each (window, id) pair at most once, due in time order.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/timer.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::detail {

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT elapse = 0;
    uint64_t due = 0;
    uint64_t order = 0;    // ties on `due` fire in the order the timers were set
    TIMERPROC proc = nullptr;
};

class TimerQueue {
public:
    void Set(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc, uint64_t now);
    bool Kill(HWND hwnd, UINT_PTR id);
    void KillAllOf(HWND hwnd);
    // The earliest timer due at `now` (optionally of `hwnd` and its children, by `accept`),
    // rescheduled to now + elapse. Empty when none is due.
    template <typename Accept>
    std::optional<Timer> TakeDue(uint64_t now, Accept accept);
    std::optional<uint64_t> NextDue() const;
    bool Exists(HWND hwnd, UINT_PTR id) const;
    UINT_PTR FreshThreadId();

private:
    std::vector<Timer> timers_;
    uint64_t order_ = 0;
    UINT_PTR nextThreadId_ = 0x7FF0;
};

template <typename Accept>
std::optional<Timer> TimerQueue::TakeDue(uint64_t now, Accept accept)
{
    Timer* best = nullptr;
    for (Timer& t : timers_) {
        if (t.due > now || !accept(t)) continue;
        if (!best || t.due < best->due || (t.due == best->due && t.order < best->order)) best = &t;
    }
    if (!best) return std::nullopt;
    Timer fired = *best;
    best->due = now + best->elapse;
    best->order = ++order_;
    return fired;
}

}  // namespace qvp::detail
QVP_EXPORT_END
