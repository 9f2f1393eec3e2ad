// Order of messages: creation, destruction, send against post, paint after the queue.
#include "core_fixture.h"

namespace coretest {

// Drives windows through creation, destruction, messaging, painting and subclassing, and compares
// the messages that arrived with an expected sequence. Hooks answer or act on chosen messages from
// inside a handler, while the fixture's log records the traffic; Kinds and Logged filter it
// without changing its order. A test clears the log just before the step it measures, or setup
// messages would be counted too. Sent messages show up in the log at once, but posted ones and
// paints need headless::RunUntilIdle first.
class CoreOrder : public CoreFixture {};

TEST_F(CoreOrder, CreationSendsTheConventionalSequence)
{
    HWND top = Top("t", WS_POPUP | WS_CAPTION | WS_VISIBLE);
    ASSERT_TRUE(top);
    // The log is not cleared after Top, because the messages under test arrive while Top is still
    // creating the window.
    const std::vector<UINT> seen = Kinds(top, {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE,
                                               WM_MOVE, WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS});
    const std::vector<UINT> expected{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE,
                                     WM_MOVE, WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_EQ(GetFocus(), top);
}

TEST_F(CoreOrder, RefusedCreationAnswersNullAndEndsWithNcDestroy)
{
    for (UINT refuse : {WM_NCCREATE, WM_CREATE}) {
        // The hook is installed from WM_NCCREATE on, through a class whose factory sets it.
        WNDCLASS wc;
        const std::string name = "CoreRefuse" + std::to_string(refuse);
        wc.lpszClassName = name.c_str();
        wc.factory = [refuse] {
            auto p = std::make_unique<Probe>();
            p->hook = [refuse](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
                // The two messages refuse in different ways: WM_NCCREATE with 0, WM_CREATE with
                // -1. A 0 from WM_CREATE would let the creation go on.
                if (m == refuse) return refuse == WM_NCCREATE ? 0 : -1;
                return std::nullopt;
            };
            return p;
        };
        ASSERT_NE(RegisterClass(&wc), 0);
        ClearLog();
        EXPECT_EQ(CreateWindowEx(0, name.c_str(), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
        // The caller never received a handle, so the log is read with a null window, which takes
        // in messages of every window.
        const std::vector<UINT> kinds = Kinds(nullptr, {WM_CREATE, WM_DESTROY, WM_NCDESTROY});
        // Stops here on an empty list, since back() on an empty vector is undefined.
        ASSERT_FALSE(kinds.empty());
        EXPECT_EQ(kinds.back(), WM_NCDESTROY);
        EXPECT_TRUE(UnregisterClass(name.c_str(), nullptr));
    }
}

TEST_F(CoreOrder, DestroyGoesDownWithDestroyAndUpWithNcDestroy)
{
    HWND parent = Top("p");
    HWND a = Child(parent, 1, {0, 0, 50, 50});
    HWND b = Child(parent, 2, {60, 0, 110, 50});
    HWND a1 = Child(a, 3, {0, 0, 10, 10});
    HWND owned = Top("owned", WS_POPUP | WS_VISIBLE, {10, 10, 50, 50}, 0, parent);
    ClearLog();
    ASSERT_TRUE(DestroyWindow(parent));
    std::vector<std::pair<HWND, UINT>> order;
    // Handles are kept beside the messages, as the order between windows matters here, not just
    // the order within one.
    for (const LoggedMessage& m : Logged(nullptr, {WM_DESTROY, WM_NCDESTROY})) order.emplace_back(m.hwnd, m.msg);
    // WM_DESTROY reaches a and its child a1 before b; WM_NCDESTROY then runs a1, a, b and leaves
    // the parent for last.
    const std::vector<std::pair<HWND, UINT>> expected{
        {owned, WM_DESTROY}, {owned, WM_NCDESTROY},                // owned windows go first
        {parent, WM_DESTROY}, {a, WM_DESTROY}, {a1, WM_DESTROY}, {b, WM_DESTROY},
        {a1, WM_NCDESTROY}, {a, WM_NCDESTROY}, {b, WM_NCDESTROY}, {parent, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    for (HWND h : {parent, a, b, a1, owned}) EXPECT_FALSE(IsWindow(h));
}

TEST_F(CoreOrder, MessagesDuringDestructionAreSafe)
{
    HWND parent = Top("p");
    HWND child = Child(parent, 1, {0, 0, 10, 10});
    LRESULT answeredDuringDestroy = 0;
    Hook(child, [&](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER + 7) return 42;
        if (m == WM_DESTROY) {
            // This send re-enters the same hook while WM_DESTROY is still being handled, and the
            // branch above answers 42.
            answeredDuringDestroy = SendMessage(child, WM_USER + 7, 0, 0);
            DestroyWindow(child);   // again, from inside its own destruction
            DestroyWindow(parent);  // and the parent that is already on its way
            PostMessage(child, WM_USER, 0, 0);
        }
        return std::nullopt;
    });
    ASSERT_TRUE(DestroyWindow(parent));
    EXPECT_EQ(answeredDuringDestroy, 42);
    // The hook would still answer 42 if it were reached, so 0 shows that the send found no window.
    EXPECT_EQ(SendMessage(child, WM_USER + 7, 0, 0), 0);  // gone: the conventional failure value
    // DestroyWindow was called three times around this child, yet its final message may come only
    // once.
    EXPECT_EQ(Kinds(child, {WM_NCDESTROY}).size(), 1u);
    EXPECT_EQ(headless::RunUntilIdle(), 0);                // the post to the dying window went nowhere
}

TEST_F(CoreOrder, AHandlerMayDestroyItsOwnWindow)
{
    HWND top = Top("t");
    Hook(top, [&](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER) {
            DestroyWindow(top);
            // The handle names nothing now, though this handler runs on to its end.
            EXPECT_EQ(GetWindowObject(top), nullptr);
            return 5;
        }
        return std::nullopt;
    });
    // The 5 must travel back to the sender even though the window ended halfway through the
    // handler.
    EXPECT_EQ(SendMessage(top, WM_USER, 0, 0), 5);
    EXPECT_FALSE(IsWindow(top));
}

TEST_F(CoreOrder, SendIsImmediatePostWaitsForTheLoopAndPaintComesLast)
{
    HWND top = Top("t");
    // Delivers what creation left pending, so that the only paint logged later comes from the
    // InvalidateRect below.
    headless::RunUntilIdle();
    ClearLog();
    // Invalidating before either post shows that a paint waits for an empty queue, whatever the
    // order of the calls.
    InvalidateRect(top, nullptr, FALSE);
    PostMessage(top, WM_USER + 1, 0, 0);
    SendMessage(top, WM_USER + 2, 0, 0);
    PostMessage(top, WM_USER + 3, 0, 0);
    // No loop has run yet, so only the sent message can be in the log.
    EXPECT_EQ(Kinds(top, {WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_PAINT}), std::vector<UINT>{WM_USER + 2});
    headless::RunUntilIdle();
    const std::vector<UINT> expected{WM_USER + 2, WM_USER + 1, WM_USER + 3, WM_PAINT};
    EXPECT_EQ(Kinds(top, {WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_PAINT}), expected);
}

TEST_F(CoreOrder, PaintWaitsForMessagesPostedWhilePainting)
{
    HWND top = Top("t");
    HWND child = Child(top, 1, {10, 10, 60, 60});
    headless::RunUntilIdle();
    Hook(top, [&](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Posts and then returns nullopt, so the paint itself still gets its normal handling.
        if (m == WM_PAINT) PostMessage(top, WM_USER, 0, 0);
        return std::nullopt;
    });
    ClearLog();
    // The invalid area includes the child, so both windows owe a paint when the loop starts.
    InvalidateRect(top, nullptr, TRUE);
    headless::RunUntilIdle();
    std::vector<std::pair<HWND, UINT>> order;
    for (const LoggedMessage& m : Logged(nullptr, {WM_PAINT, WM_USER})) order.emplace_back(m.hwnd, m.msg);
    // The parent paints first; the message it posted comes before its child's paint.
    const std::vector<std::pair<HWND, UINT>> expected{{top, WM_PAINT}, {top, WM_USER}, {child, WM_PAINT}};
    EXPECT_EQ(order, expected);
}

TEST_F(CoreOrder, SubclassFiltersSeeMessagesFirstAndPassThemOn)
{
    HWND top = Top("t");
    // Each filter notes its name on the way in and passes the message on. The one called "inner"
    // also adds 1 to the answer on the way back, which shows that results return through the
    // chain.
    struct Filter : WindowSubclass {
        // Borrowed, not owned: it must be set before the filter is installed, because SubclassProc
        // uses it without a check.
        std::vector<std::string>* trace;
        std::string name;
        LRESULT SubclassProc(HWND h, UINT m, WPARAM wp, LPARAM lp) override
        {
            if (m == WM_USER) trace->push_back(name);
            if (m == WM_USER && name == "inner") return DefSubclassProc(h, m, wp, lp) + 1;
            return DefSubclassProc(h, m, wp, lp);
        }
    };
    std::vector<std::string> trace;
    Filter inner, outer;
    inner.trace = outer.trace = &trace;
    inner.name = "inner";
    outer.name = "outer";
    Hook(top, [&](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER) { trace.push_back("window"); return 10; }
        return std::nullopt;
    });
    ASSERT_TRUE(SetWindowSubclass(top, &inner));
    ASSERT_TRUE(SetWindowSubclass(top, &outer));
    // A filter already on the window is refused a second time; otherwise "outer" would appear
    // twice in the trace.
    EXPECT_FALSE(SetWindowSubclass(top, &outer));
    // The filter installed last runs first. The window answers 10, inner makes it 11 and outer
    // returns that unchanged.
    EXPECT_EQ(SendMessage(top, WM_USER, 0, 0), 11);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer", "inner", "window"}));
    EXPECT_TRUE(RemoveWindowSubclass(top, &inner));
    // Taking inner out from beneath outer must leave the chain joined: outer now reaches the
    // window directly and the answer is 10 again.
    EXPECT_EQ(SendMessage(top, WM_USER, 0, 0), 10);
    // The filters are locals of this test, so both come off the window while they still exist.
    EXPECT_TRUE(RemoveWindowSubclass(top, &outer));
}

}  // namespace coretest

namespace coretest {

TEST_F(CoreOrder, BroadcastsReachEveryTopLevelWindow)
{
    HWND a = Top("a");
    HWND b = Top("b");
    HWND child = Child(a, 1, {0, 0, 5, 5});
    // A sent broadcast answers 1, not the result of any one window.
    EXPECT_EQ(SendMessage(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0), 1);
    EXPECT_TRUE(PostMessage(HWND_BROADCAST, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(a), 0));
    headless::RunUntilIdle();
    // The sent message is logged ahead of the posted one, which had to wait for the loop.
    for (HWND h : {a, b}) EXPECT_EQ(Kinds(h, {WM_SYSCOLORCHANGE, WM_PALETTECHANGED}),
                                    (std::vector<UINT>{WM_SYSCOLORCHANGE, WM_PALETTECHANGED}));
    EXPECT_TRUE(Kinds(child, {WM_SYSCOLORCHANGE}).empty());  // the framework passes it on to children
    SendMessageToDescendants(a, WM_SYSCOLORCHANGE, 0, 0, true);
    // The child had none before, so this single message comes from the explicit pass to
    // descendants.
    EXPECT_EQ(Kinds(child, {WM_SYSCOLORCHANGE}).size(), 1u);
}

}  // namespace coretest
