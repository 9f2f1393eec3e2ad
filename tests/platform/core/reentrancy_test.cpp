// Handlers that destroy, pump or send while painting or being destroyed, and caller-owned
// window objects.
#include <algorithm>

#include "core_fixture.h"

namespace coretest {

class CoreReentrancy : public CoreFixture {};

TEST_F(CoreReentrancy, DestroyingTheWindowInsideItsPaintIsSafe)
{
    HWND top = Top("t");
    HWND child = Child(top, 1, {0, 0, 50, 50});
    headless::RunUntilIdle();
    bool drewAfterDestroy = true;
    Hook(child, [&](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(child, &ps);
        DestroyWindow(top);
        RECT r{0, 0, 10, 10};
        drewAfterDestroy = FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW)) != 0;  // the DC went with the window
        EndPaint(child, &ps);
        return 0;
    });
    InvalidateRect(child, nullptr, TRUE);
    headless::RunUntilIdle();
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(drewAfterDestroy);
}

TEST_F(CoreReentrancy, PumpingInsideDestroyAndPaintHandlersKeepsOrder)
{
    HWND top = Top("t");
    HWND child = Child(top, 1, {0, 0, 50, 50});
    headless::RunUntilIdle();
    int pumped = 0;
    Hook(top, [&](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_DESTROY) {
            PostMessage(child, WM_USER, 0, 0);
            InvalidateRect(child, nullptr, TRUE);
            pumped = headless::RunUntilIdle();  // the child still exists and still answers
        }
        return std::nullopt;
    });
    Hook(child, [&](UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_PAINT) {
            PostMessage(top, WM_USER + 1, 0, 0);
            headless::RunUntilIdle();  // pumping before BeginPaint: this paint is not re-entered
        }
        return std::nullopt;
    });
    ClearLog();
    DestroyWindow(top);
    EXPECT_GE(pumped, 1);
    EXPECT_EQ(Kinds(child, {WM_USER}).size(), 1u);
    EXPECT_LE(Kinds(child, {WM_PAINT}).size(), 1u);  // a window being destroyed is not painted
    EXPECT_EQ(Kinds(child, {WM_NCDESTROY}).size(), 1u);
}

TEST_F(CoreReentrancy, ACallerOwnedObjectDestroysItsWindowWhenItGoes)
{
    struct Owned : Window {
        int* finals;
        std::vector<UINT>* seen;
        LRESULT WindowProc(UINT m, WPARAM wp, LPARAM lp) override
        {
            seen->push_back(m);
            return Window::WindowProc(m, wp, lp);
        }
        void OnFinalMessage() override { ++*finals; }
    };
    int finals = 0;
    std::vector<UINT> seen;
    HWND h;
    {
        Owned object;
        object.finals = &finals;
        object.seen = &seen;
        h = CreateWindowForObject(&object, 0, kProbeClass, "mine", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr);
        ASSERT_TRUE(h);
        EXPECT_EQ(GetWindowObject(h), &object);
        EXPECT_EQ(object.hwnd(), h);
        EXPECT_EQ(CreateWindowForObject(&object, 0, kProbeClass, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr), nullptr);
        EXPECT_NE(std::find(seen.begin(), seen.end(), WM_NCCREATE), seen.end());  // the object saw its creation
        seen.clear();
    }  // the object goes: its window goes too, with messages to the base handler only
    EXPECT_FALSE(IsWindow(h));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(finals, 0);  // the object was gone before the window ended

    Owned second;
    second.finals = &finals;
    second.seen = &seen;
    h = CreateWindowForObject(&second, 0, kProbeClass, "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr);
    DestroyWindow(h);
    EXPECT_EQ(finals, 1);
    EXPECT_EQ(second.hwnd(), nullptr);
    EXPECT_EQ(seen.back(), WM_NCDESTROY);
}

}  // namespace coretest
