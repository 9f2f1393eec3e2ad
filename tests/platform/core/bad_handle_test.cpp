// Handles that name no window get the conventional failure value, never a crash.
#include <cstring>

#include "core_fixture.h"

namespace coretest {

class CoreBadHandle : public CoreFixture {};

// Each failure is checked on three kinds of bad handle: null, one that was valid until
// DestroyWindow, and one that never came from CreateWindowEx.
TEST_F(CoreBadHandle, EveryCallAnswersItsFailureValue)
{
    HWND destroyed = Top("gone");
    DestroyWindow(destroyed);
    HWND forged = reinterpret_cast<HWND>(static_cast<uintptr_t>(0xDEADBEEF));
    // A new window may reuse the slot: the old handle must still name nothing.
    HWND reuse = Top("new");
    // Fatal on purpose: if the new window had the old handle value, the loop would run its failure
    // checks on a live window.
    ASSERT_NE(reuse, destroyed);
    for (HWND bad : {HWND{nullptr}, destroyed, forged}) {
        RECT r{1, 2, 3, 4};
        POINT p{5, 6};
        PAINTSTRUCT ps{};
        // The buffer starts as "x", so the empty string checked below shows that a failing
        // GetWindowText still writes a terminator.
        char text[8] = "x";
        EXPECT_FALSE(IsWindow(bad));
        EXPECT_EQ(SendMessage(bad, WM_USER, 0, 0), 0);
        // Null is left out because PostMessage with a null window posts to the calling thread's
        // queue instead of failing.
        if (bad) {
            EXPECT_FALSE(PostMessage(bad, WM_USER, 0, 0));
        }
        EXPECT_FALSE(DestroyWindow(bad));
        EXPECT_FALSE(GetWindowRect(bad, &r));
        EXPECT_FALSE(GetClientRect(bad, &r));
        EXPECT_FALSE(ClientToScreen(bad, &p));
        EXPECT_FALSE(MoveWindow(bad, 0, 0, 1, 1, TRUE));
        EXPECT_FALSE(ShowWindow(bad, SW_SHOW));
        EXPECT_FALSE(EnableWindow(bad, TRUE));
        EXPECT_FALSE(SetWindowText(bad, "t"));
        EXPECT_EQ(GetWindowText(bad, text, sizeof text), 0);
        EXPECT_STREQ(text, "");
        EXPECT_EQ(GetParent(bad), nullptr);
        EXPECT_EQ(GetDlgItem(bad, 1), nullptr);
        EXPECT_EQ(GetWindowLongPtr(bad, GWL_STYLE), 0);
        EXPECT_EQ(SetCapture(bad), nullptr);
        if (bad) {  // a null window means something here: a thread timer, all windows, no focus
            EXPECT_EQ(SetTimer(bad, 1, 10, nullptr), 0u);
            EXPECT_EQ(SetFocus(bad), nullptr);
            EXPECT_FALSE(InvalidateRect(bad, nullptr, TRUE));
        }
        EXPECT_FALSE(UpdateWindow(bad));
        EXPECT_EQ(BeginPaint(bad, &ps), nullptr);
        // GetDC with null yields the device context of the whole screen, so only the non-null
        // handles must fail.
        if (bad) {
            EXPECT_EQ(GetDC(bad), nullptr);
        }
        EXPECT_EQ(ScrollWindowEx(bad, 0, 1, nullptr, nullptr, nullptr, nullptr, 0), ERROR);
        EXPECT_FALSE(SetWindowSubclass(bad, nullptr));
        EXPECT_EQ(GetWindowObject(bad), nullptr);
        EXPECT_EQ(GetClassName(bad, text, sizeof text), 0);
    }
}

TEST_F(CoreBadHandle, ClassesAndCreationRefuseBadArguments)
{
    EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    // The class exists here, so the refusal comes from WS_CHILD combined with a null parent.
    EXPECT_EQ(CreateWindowEx(0, kProbeClass, "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    WNDCLASS wc;
    EXPECT_EQ(RegisterClass(&wc), 0);  // no name
    // SetUp has already registered "CoreTestProbe", which makes this a duplicate.
    wc.lpszClassName = "coretestprobe";  // names compare without case
    EXPECT_EQ(RegisterClass(&wc), 0);
    HWND h = Top("t");
    EXPECT_FALSE(UnregisterClass(kProbeClass, nullptr));  // windows of it are alive
    char name[32];
    // The result counts characters without the terminator, 13 for "CoreTestProbe", and the
    // spelling is the registered one.
    EXPECT_EQ(GetClassName(h, name, sizeof name), static_cast<int>(std::strlen(kProbeClass)));
    EXPECT_STREQ(name, kProbeClass);
    EXPECT_FALSE(UnregisterClass("NoSuchClass", nullptr));
}

}  // namespace coretest
