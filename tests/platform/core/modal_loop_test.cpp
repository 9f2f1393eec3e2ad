// Nested modal loops, the quit message, idle notices and a loop that starves.
#include "core_fixture.h"

namespace coretest {

// Runs message loops inside one another and checks what ends them and with which result.
// RunModalLoop answers 1 when its done condition holds, 0 when WM_QUIT ends it and -1 when it
// starves with nothing left to wait for. Hooks change the flags that the done conditions read, so
// each loop ends through messages it dispatches itself. A starvation handler can keep a loop alive
// by moving the virtual clock.
class CoreModal : public CoreFixture {
protected:
    void TearDown() override
    {
        // A handler set by a test refers to that test's locals, which are gone by now, so it is
        // removed before the base class tears down.
        SetStarvationHandler(nullptr);
        CoreFixture::TearDown();
    }
};

TEST_F(CoreModal, NestedLoopsEndInnermostFirstAndQuitEndsThemAll)
{
    HWND top = Top("t");
    std::vector<std::string> trace;
    bool innerDone = false, outerDone = false;
    Hook(top, [&](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER + 1) {  // opens a nested loop from inside a handler
            // Posted before the nested loop starts, so it is the inner loop that delivers it and
            // thereby meets its own done condition.
            PostMessage(top, WM_USER + 2, 0, 0);
            const int r = RunModalLoop(ModalLoopOptions{nullptr, nullptr, [&] { return innerDone; }, nullptr});
            trace.push_back("inner ended " + std::to_string(r));
            // Set only after the inner loop has returned, so the outer loop cannot finish first.
            outerDone = true;
        }
        if (m == WM_USER + 2) innerDone = true;
        return std::nullopt;
    });
    PostMessage(top, WM_USER + 1, 0, 0);
    EXPECT_EQ(RunModalLoop(ModalLoopOptions{nullptr, nullptr, [&] { return outerDone; }, nullptr}), 1);
    EXPECT_EQ(trace, std::vector<std::string>{"inner ended 1"});

    // WM_QUIT ends the inner loop and is posted again so that the outer one ends too.
    outerDone = false;
    Hook(top, [&](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER + 1) {
            PostQuitMessage(3);
            // Default options give no done condition, so only the quit message can end this loop.
            trace.push_back("inner " + std::to_string(RunModalLoop(ModalLoopOptions{})));
        }
        return std::nullopt;
    });
    PostMessage(top, WM_USER + 1, 0, 0);
    // outerDone stays false in this half, so the outer loop too can end only through the quit
    // message.
    EXPECT_EQ(RunModalLoop(ModalLoopOptions{nullptr, nullptr, [&] { return outerDone; }, nullptr}), 0);
    EXPECT_EQ(trace.back(), "inner 0");
    MSG m;  // still there for the loop outside this one
    // Taking the message out checks that it survived both loops with its exit code 3, and keeps it
    // from ending a later loop.
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(m.wParam, 3u);
}

TEST_F(CoreModal, QuitComesAfterPostedMessagesAndEndsTheMainLoopWithItsCode)
{
    HWND top = Top("t");
    // Quit is requested first, yet the message posted after it must still be delivered before the
    // loop returns 7.
    PostQuitMessage(7);
    PostMessage(top, WM_USER, 0, 0);
    EXPECT_EQ(RunMessageLoop(), 7);
    EXPECT_EQ(Kinds(top, {WM_USER}).size(), 1u);
}

TEST_F(CoreModal, IdleNoticesGoOutOncePerIdlePeriod)
{
    HWND owner = Top("owner");
    HWND dialog = Top("dialog", WS_POPUP | WS_VISIBLE, {0, 0, 50, 50}, 0, owner);
    int kicks = 0;
    Hook(dialog, [&](UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_KICKIDLE) {
            EXPECT_EQ(wp, MSGF_DIALOGBOX);
            // Kicks 1 and 2 each post a message that ends the idle period; the third posts nothing
            // and meets the done condition, which makes three periods.
            if (++kicks < 3) PostMessage(dialog, WM_USER, 0, 0);  // work, then idle again
        }
        return std::nullopt;
    });
    headless::RunUntilIdle();
    ClearLog();
    ModalLoopOptions opt;
    opt.owner = owner;
    opt.modalWindow = dialog;
    opt.done = [&] { return kicks >= 3; };
    EXPECT_EQ(RunModalLoop(opt), 1);
    EXPECT_EQ(kicks, 3);
    const std::vector<LoggedMessage> idle = Logged(owner, {WM_ENTERIDLE});
    // Each idle period also sends the owner one WM_ENTERIDLE. The count is asserted because
    // idle[0] is read next.
    ASSERT_EQ(idle.size(), 3u);
    EXPECT_EQ(reinterpret_cast<HWND>(idle[0].lp), dialog);
}

TEST_F(CoreModal, AStarvedLoopGivesUpUnlessTheHandlerMovesOn)
{
    testing::internal::CaptureStderr();
    // With no starvation handler, an empty queue and a condition that stays false, the loop has to
    // give up.
    EXPECT_EQ(RunModalLoop(ModalLoopOptions{nullptr, nullptr, [] { return false; }, nullptr}), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("waits for input"), std::string::npos);

    // A handler that lets virtual time pass: the timer fires and ends the loop.
    HWND top = Top("t");
    bool fired = false;
    Hook(top, [&](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_TIMER) fired = true;
        return std::nullopt;
    });
    SetTimer(top, 1, 250, nullptr);
    int calls = 0;
    SetStarvationHandler([&] {
        ++calls;
        headless::MoveClock(100);
        // True tells the loop to look for messages again instead of giving up.
        return true;
    });
    EXPECT_EQ(RunModalLoop(ModalLoopOptions{nullptr, nullptr, [&] { return fired; }, nullptr}), 1);
    // The clock moves to 100, 200 and then 300 ms, so the 250 ms timer is due only after the third
    // call.
    EXPECT_EQ(calls, 3);
    KillTimer(top, 1);
}

}  // namespace coretest
