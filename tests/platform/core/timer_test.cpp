// Timers in virtual time: order, rescheduling, no pile-up, killing, bad handles.
#include "core_fixture.h"

namespace coretest {

class CoreTimer : public CoreFixture {};

TEST_F(CoreTimer, DueTimersFireInTimeOrderEachAtItsOwnTime)
{
    // a's window is made first and gets the longer period, so the expected list below can't simply
    // follow creation order.
    HWND a = Top("a");
    HWND b = Top("b");
    std::vector<std::tuple<HWND, UINT_PTR, uint64_t>> fired;
    auto record = [&](HWND h) {
        // h is captured by copy because record's parameter is gone once record returns, while the
        // hook lives on; fired is captured by reference.
        return [&, h](UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
            if (m == WM_TIMER) fired.emplace_back(h, wp, GetTickCount64());
            return std::nullopt;
        };
    };
    Hook(a, record(a));
    Hook(b, record(b));
    const uint64_t t0 = headless::Now();
    SetTimer(a, 7, 30, nullptr);
    SetTimer(b, 9, 20, nullptr);
    headless::AdvanceClock(60);
    // Periods 20 and 30 meet at t0 + 60. There a, rescheduled at t0 + 30, comes before b,
    // rescheduled at t0 + 40.
    const std::vector<std::tuple<HWND, UINT_PTR, uint64_t>> expected{
        {b, 9, t0 + 20}, {a, 7, t0 + 30}, {b, 9, t0 + 40}, {a, 7, t0 + 60}, {b, 9, t0 + 60}};
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(headless::Now(), t0 + 60);

    fired.clear();
    EXPECT_TRUE(KillTimer(b, 9));
    EXPECT_FALSE(KillTimer(b, 9));
    // Runs to t0 + 90, where a is due once more; b would have ticked at t0 + 80 had it not been
    // killed.
    headless::AdvanceClock(30);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(std::get<0>(fired[0]), a);
    KillTimer(a, 7);
}

TEST_F(CoreTimer, ALateTimerDoesNotPileUpTicks)
{
    HWND top = Top("t");
    int ticks = 0;
    Hook(top, [&](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_TIMER) ++ticks;
        return std::nullopt;
    });
    SetTimer(top, 1, 10, nullptr);
    headless::MoveClock(95);  // nine periods pass while nothing runs
    headless::RunUntilIdle();
    EXPECT_EQ(ticks, 1);
    // The late tick ran at 95, so by 105 one more is due whether the next falls at 100 or at 105.
    headless::AdvanceClock(10);
    EXPECT_EQ(ticks, 2);
    KillTimer(top, 1);
}

TEST_F(CoreTimer, WaitingInsideAHandlerMovesTheClockWithoutDispatching)
{
    HWND top = Top("t");
    std::vector<uint64_t> seen;
    Hook(top, [&](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER) {
            const uint64_t before = GetTickCount64();
            // The 15 ms timer comes due during these 40 ms, yet its message must wait until the
            // handler has returned.
            WaitMilliseconds(40);
            seen.push_back(GetTickCount64() - before);
            seen.push_back(Kinds(top, {WM_TIMER}).size());  // nothing was dispatched meanwhile
        }
        return std::nullopt;
    });
    SetTimer(top, 1, 15, nullptr);
    SendMessage(top, WM_USER, 0, 0);
    EXPECT_EQ(seen, (std::vector<uint64_t>{40, 0}));
    headless::RunUntilIdle();
    EXPECT_EQ(Kinds(top, {WM_TIMER}).size(), 1u);
    KillTimer(top, 1);
}

TEST_F(CoreTimer, CallbacksThreadTimersAndBadHandles)
{
    // A lambda passed as a plain callback can't capture, so the counter is static; it is reset
    // because a static outlives a repeated run.
    static int calls;
    calls = 0;
    // Without a window the ID argument isn't used as given: the returned ID is the one KillTimer
    // needs.
    const UINT_PTR id = SetTimer(nullptr, 0, 25, [](HWND, UINT, UINT_PTR, DWORD) { ++calls; });
    ASSERT_NE(id, 0u);
    headless::AdvanceClock(50);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(KillTimer(nullptr, id));

    HWND gone = Top("gone");
    SetTimer(gone, 3, 10, nullptr);
    DestroyWindow(gone);
    EXPECT_EQ(SetTimer(gone, 3, 10, nullptr), 0u);
    EXPECT_FALSE(KillTimer(gone, 3));
    headless::AdvanceClock(30);  // the dead window's timer went with it: nothing to dispatch
    EXPECT_TRUE(Kinds(gone, {WM_TIMER}).empty());
}

}  // namespace coretest
