// Window timers and the clock. Time comes from the backend: real milliseconds with a
// display, a virtual clock in the headless backend that moves only when told
// (qvp::headless::AdvanceClock, or WaitMilliseconds from inside a handler).
#pragma once

#include "platform/core/styles.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// Starts or restarts the timer (window, id); answers id (nonzero), or 0 for a bad window.
// With a null window a fresh ID is made and answered. Elapse below 10 ms counts as 10 ms.
// WM_TIMER is generated when the queue is empty and the timer is due; due timers come in
// time order (then in the order they were set). One WM_TIMER per timer is pending at a
// time: a late timer does not pile up ticks.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Milliseconds since the backend started.
DWORD GetTickCount();
uint64_t GetTickCount64();

// Lets `ms` milliseconds pass inside a handler (smooth scrolling, animations) without
// dispatching anything: timers that fall due meanwhile fire from the queue afterwards, and a
// handler that wants its steps seen calls UpdateWindow between waits. In the headless
// backend this moves the virtual clock; with a display it sleeps.
void WaitMilliseconds(UINT ms);

}  // namespace qvp
QVP_EXPORT_END
