// Window and client rectangles, the non-client layout and hit codes, coordinate mapping,
// finding windows, z-order and relations.
#include "core_fixture.h"

namespace coretest {

class CoreGeometry : public CoreFixture {};

// Each window is 200 by 100 at (50, 60), and the table gives the client area left after its frame.
// Edges add up: a static edge takes 1 pixel per side and a client edge 2, so both together give
// {3, 3, 197, 97}.
TEST_F(CoreGeometry, FramesTakeTheirRoomFromTheClientArea)
{
    struct Case {
        DWORD style, exStyle;
        RECT client;  // in window coordinates
    };
    const int cap = GetSystemMetrics(SM_CYCAPTION), dlg = GetSystemMetrics(SM_CXDLGFRAME);
    const int sb = GetSystemMetrics(SM_CXVSCROLL);
    const Case cases[] = {
        {WS_POPUP, 0, {0, 0, 200, 100}},
        {WS_POPUP | WS_BORDER, 0, {1, 1, 199, 99}},
        {WS_POPUP | WS_CAPTION, 0, {dlg, dlg + cap, 200 - dlg, 100 - dlg}},
        {WS_POPUP, WS_EX_CLIENTEDGE, {2, 2, 198, 98}},
        {WS_POPUP, WS_EX_STATICEDGE | WS_EX_CLIENTEDGE, {3, 3, 197, 97}},
        {WS_POPUP | WS_VSCROLL | WS_HSCROLL, 0, {0, 0, 200 - sb, 100 - sb}},
    };
    for (const Case& c : cases) {
        HWND h = Top("f", c.style, {50, 60, 250, 160}, c.exStyle);
        RECT wr, cr;
        GetWindowRect(h, &wr);
        GetClientRect(h, &cr);
        EXPECT_EQ(wr.left, 50);
        EXPECT_EQ(wr.top, 60);
        EXPECT_EQ(RectWidth(cr), RectWidth(c.client)) << std::hex << c.style << " " << c.exStyle;
        EXPECT_EQ(RectHeight(cr), RectHeight(c.client)) << std::hex << c.style << " " << c.exStyle;
        // GetClientRect starts at (0, 0) and so shows only the size. Mapping the client origin to
        // the screen reveals the left and top insets: with WS_BORDER it lands on (51, 61).
        POINT origin{0, 0};
        ClientToScreen(h, &origin);
        EXPECT_EQ(origin.x, 50 + c.client.left);
        EXPECT_EQ(origin.y, 60 + c.client.top);
        // AdjustWindowRectEx is the inverse for everything but the scroll bars.
        if (!(c.style & (WS_VSCROLL | WS_HSCROLL))) {
            // Starts from the client size and grows it back. For WS_BORDER, {0, 0, 198, 98}
            // becomes {-1, -1, 199, 99}, which is 200 by 100 again.
            RECT want = cr;
            AdjustWindowRectEx(&want, c.style, FALSE, c.exStyle);
            EXPECT_EQ(RectWidth(want), 200);
            EXPECT_EQ(RectHeight(want), 100);
        }
        DestroyWindow(h);
    }
}

TEST_F(CoreGeometry, HitCodesOfTheNonClientParts)
{
    HWND h = Top("h", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VSCROLL, {0, 0, 300, 200},
                 WS_EX_CONTEXTHELP);
    RECT wr;
    GetWindowRect(h, &wr);
    // WM_NCHITTEST takes screen coordinates. The window sits at (0, 0), so the numbers below are
    // also offsets inside the window.
    auto hit = [&](int x, int y) { return static_cast<int>(SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(x, y))); };
    EXPECT_EQ(hit(150, 100), HTCLIENT);
    EXPECT_EQ(hit(60, 10), HTCAPTION);
    EXPECT_EQ(hit(0, 100), HTLEFT);
    EXPECT_EQ(hit(299, 199), HTBOTTOMRIGHT);
    // Eight pixels in from the right edge is past the sizing frame and on the vertical scroll bar.
    EXPECT_EQ(hit(wr.right - 8, 100), HTVSCROLL);
    EXPECT_EQ(hit(400, 100), HTNOWHERE);
    // Caption buttons, right to left: close, then help.
    int close = -1, help = -1;
    // Walks one row of the caption from right to left and keeps the first hit of each code, which
    // is the rightmost pixel of that button. A button that is not found stays at -1, and then one
    // of the two checks below fails.
    for (int x = wr.right - 1; x > wr.left; --x) {
        const int code = hit(x, 12);
        if (code == HTCLOSE && close < 0) close = x;
        if (code == HTHELP && help < 0) help = x;
    }
    EXPECT_GT(close, help);
    EXPECT_GT(help, 0);
}

// Three nested windows with different frames, so that each level adds its own offset and a skipped
// level or frame shows up in the sums.
TEST_F(CoreGeometry, MappingBetweenNestedClientAreasAndTheScreen)
{
    HWND top = Top("t", WS_POPUP | WS_BORDER | WS_VISIBLE, {100, 50, 500, 350});
    HWND mid = Child(top, 1, {20, 30, 220, 230}, WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE);
    HWND leaf = Child(mid, 2, {5, 7, 55, 57});
    POINT p{3, 4};
    ASSERT_TRUE(ClientToScreen(leaf, &p));
    // top client at (101, 51); mid window at +20,+30, its client +2,+2; leaf at +5,+7.
    EXPECT_EQ(p.x, 101 + 20 + 2 + 5 + 3);
    EXPECT_EQ(p.y, 51 + 30 + 2 + 7 + 4);
    ASSERT_TRUE(ScreenToClient(leaf, &p));
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 4);
    RECT r{0, 0, 10, 10};
    // A RECT is passed as two points, hence the count of 2. From leaf to top the shift is 20 + 2 +
    // 5 = 27 across and 30 + 2 + 7 = 39 down.
    const int offset = MapWindowPoints(leaf, top, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 27);
    EXPECT_EQ(r.top, 39);
    // The return value packs the horizontal shift into the low word. It is signed, so it goes
    // through int16_t before the comparison.
    EXPECT_EQ(static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(offset))), 27);
    POINT s{0, 0};
    MapWindowPoints(nullptr, top, &s, 1);  // from the screen
    EXPECT_EQ(s.x, -101);
    RECT lr;
    GetWindowRect(leaf, &lr);
    EXPECT_EQ(lr.left, 101 + 27);

    // One pixel inside the leaf, whose client origin is at (128, 90) on the screen.
    POINT screen{101 + 27 + 1, 51 + 39 + 1};
    EXPECT_EQ(WindowFromPoint(screen), leaf);
    // In client coordinates of top, the leaf covers (27, 39) to (77, 89), so this point lies in
    // the leaf as well. The answer is still mid, because ChildWindowFromPoint looks at direct
    // children only.
    POINT inTop{30, 40};
    EXPECT_EQ(ChildWindowFromPoint(top, inTop), mid);
    POINT outside{1000, 1000};
    EXPECT_EQ(ChildWindowFromPoint(top, outside), nullptr);
    // Hidden windows are passed over, so the same screen point now finds the window behind.
    ShowWindow(leaf, SW_HIDE);
    EXPECT_EQ(WindowFromPoint(screen), mid);
}

TEST_F(CoreGeometry, RelationsZOrderAndEnumeration)
{
    HWND owner = Top("owner");
    HWND top = Top("t", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, 0, owner);
    HWND a = Child(top, 10, {0, 0, 10, 10});
    HWND b = Child(top, 20, {0, 0, 10, 10});
    HWND a1 = Child(a, 11, {0, 0, 5, 5});
    EXPECT_EQ(GetParent(a1), a);
    // For an owned popup GetParent answers the owner, while GetAncestor with GA_PARENT below
    // ignores ownership and answers the desktop.
    EXPECT_EQ(GetParent(top), owner);
    EXPECT_EQ(GetWindow(top, GW_OWNER), owner);
    EXPECT_EQ(GetAncestor(a1, GA_ROOT), top);
    EXPECT_EQ(GetAncestor(top, GA_ROOTOWNER), owner);
    EXPECT_EQ(GetAncestor(top, GA_PARENT), GetDesktopWindow());
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);  // children in creation order, as dialog navigation expects
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
    EXPECT_EQ(GetDlgItem(top, 20), b);
    EXPECT_EQ(GetDlgItem(top, 11), nullptr);  // direct children only
    EXPECT_EQ(GetDlgCtrlID(a1), 11);
    EXPECT_TRUE(IsChild(top, a1));
    EXPECT_FALSE(IsChild(a, b));
    std::vector<HWND> all;
    EnumChildWindows(top, [&](HWND h) { all.push_back(h); return TRUE; });
    // The enumeration goes depth first: a, then its child a1, then its sibling b.
    EXPECT_EQ(all, (std::vector<HWND>{a, a1, b}));

    // The flags keep position and size, so the zeros are ignored and only the z-order changes.
    // GW_CHILD answers the topmost child, which is now b instead of a.
    SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), b);
    // A topmost window stays above the others.
    HWND pinned = Top("pinned", WS_POPUP | WS_VISIBLE, {0, 0, 10, 10}, WS_EX_TOPMOST);
    BringWindowToTop(owner);
    EXPECT_EQ(GetTopWindow(nullptr), pinned);
    EXPECT_EQ(GetWindow(pinned, GW_HWNDNEXT), owner);

    EXPECT_EQ(GetWindowTextString(top), "t");
    SetWindowText(top, "renamed ü");
    EXPECT_EQ(GetWindowTextString(top), "renamed ü");
    char small[4];
    // Four bytes hold three characters and the terminator, so "renamed" is cut to "ren" and the
    // count leaves out the terminator.
    EXPECT_EQ(GetWindowText(top, small, sizeof small), 3);
    EXPECT_STREQ(small, "ren");
    SetWindowLongPtr(a, GWLP_USERDATA, 99);
    EXPECT_EQ(GetWindowLongPtr(a, GWLP_USERDATA), 99);
    EXPECT_EQ(GetWindowLongPtr(a, GWLP_ID), 10);
    EXPECT_NE(GetWindowLongPtr(a, GWL_STYLE) & WS_CHILD, 0);
}

TEST_F(CoreGeometry, MovingAndShowingSendTheirNotices)
{
    HWND top = Top("t");
    // Created without WS_VISIBLE, so that the first ShowWindow below is a real change.
    HWND c = Child(top, 1, {0, 0, 10, 10}, WS_CHILD);
    ClearLog();
    // Both the position and the size change, from 10 by 10 to 30 by 40; otherwise one of WM_MOVE
    // and WM_SIZE would have no cause.
    ASSERT_TRUE(MoveWindow(c, 5, 6, 30, 40, TRUE));
    const std::vector<LoggedMessage> sizes = Logged(c, {WM_SIZE});
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(LOWORD(static_cast<uintptr_t>(sizes[0].lp)), 30);
    EXPECT_EQ(HIWORD(static_cast<uintptr_t>(sizes[0].lp)), 40);
    // The filter only selects kinds. The order of the result is that of the log, so WM_SIZE comes
    // before WM_MOVE here although the filter lists them the other way round.
    EXPECT_EQ(Kinds(c, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}));
    EXPECT_FALSE(IsWindowVisible(c));
    // ShowWindow answers whether the window was visible before the call, not whether the call
    // worked.
    EXPECT_FALSE(ShowWindow(c, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(c));
    const std::vector<LoggedMessage> shown = Logged(c, {WM_SHOWWINDOW});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].wp, static_cast<WPARAM>(TRUE));
    ShowWindow(top, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(c));  // hidden with its parent, style bit kept
    EXPECT_NE(GetWindowLongPtr(c, GWL_STYLE) & WS_VISIBLE, 0);
    ClearLog();
    const LONG_PTR style = GetWindowLongPtr(c, GWL_STYLE);
    // The return value is the previous style.
    EXPECT_EQ(SetWindowLongPtr(c, GWL_STYLE, style | WS_TABSTOP), style);
    EXPECT_EQ(Kinds(c, {WM_STYLECHANGING, WM_STYLECHANGED}), (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
    EXPECT_NE(GetWindowLongPtr(c, GWL_STYLE) & WS_TABSTOP, 0);
    // EnableWindow answers whether the window was disabled before, so FALSE is right for an
    // enabled one.
    EXPECT_FALSE(EnableWindow(c, FALSE));
    EXPECT_EQ(Logged(c, {WM_ENABLE}).back().wp, static_cast<WPARAM>(FALSE));
    EXPECT_FALSE(IsWindowEnabled(c));
}

}  // namespace coretest

namespace coretest {

// The window follows the pointer by the distance from the press: (150, 110) to (180, 130) is 30
// across and 20 down, which takes the corner from (100, 100) to (130, 120).
TEST_F(CoreGeometry, DraggingTheCaptionMovesTheWindow)
{
    HWND h = Top("drag", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, {100, 100, 300, 250});
    headless::RunUntilIdle();
    ClearLog();
    headless::MouseDown(MouseButton::Left, {150, 110});
    headless::MouseMove({170, 125});
    headless::MouseMove({180, 130});
    headless::MouseUp(MouseButton::Left, {180, 130});
    headless::RunUntilIdle();
    RECT wr;
    GetWindowRect(h, &wr);
    EXPECT_EQ(wr.left, 130);
    EXPECT_EQ(wr.top, 120);
    EXPECT_EQ(RectWidth(wr), 200);
    const std::vector<UINT> kinds = Kinds(h, {WM_ENTERSIZEMOVE, WM_MOVE, WM_EXITSIZEMOVE});
    // Only a minimum, since the number of WM_MOVE messages in between is not fixed; the checks
    // below pin the first and the last.
    ASSERT_GE(kinds.size(), 3u);
    EXPECT_EQ(kinds.front(), WM_ENTERSIZEMOVE);
    EXPECT_EQ(kinds.back(), WM_EXITSIZEMOVE);
    // The drag must not leave the mouse captured after the release.
    EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace coretest
