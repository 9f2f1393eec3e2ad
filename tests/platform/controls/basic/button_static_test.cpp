// Buttons: clicks by mouse (with capture tracking) and Space, the state word, auto check
// boxes and radio groups, owner draw; statics: notification and dialog codes.
#include "platform/controls/basic/basic_control_fixture.h"

namespace {

using namespace qvp;
using namespace qvp::testing;
namespace hl = qvp::headless;

using ButtonControlTest = BasicControlTest;

// The click is decided at the release, so a press that is dragged away must send nothing. A full
// click and the Space key must then each send one BN_CLICKED.
TEST_F(ButtonControlTest, MouseClickNotifiesOnlyWhenReleasedOverTheButton)
{
    HWND b = Make(kButtonClass, "Push", BS_PUSHBUTTON, 7);
    const POINT c = Centre(b);
    hl::MouseDown(MouseButton::Left, c);
    hl::RunUntilIdle();
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
    EXPECT_EQ(GetCapture(), b);
    // The button is 150 wide, so 300 to the right of its centre is well outside. It still hears of
    // the move because it holds the capture.
    hl::MouseMove(POINT{c.x + 300, c.y});  // dragged off: shown released
    hl::RunUntilIdle();
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    hl::MouseUp(MouseButton::Left, POINT{c.x + 300, c.y});
    hl::RunUntilIdle();
    EXPECT_EQ(hostObject.Count(BN_CLICKED), 0);
    // The capture must be given up even when the release makes no click, or later mouse input
    // would keep going to this button.
    EXPECT_EQ(GetCapture(), nullptr);

    hl::Click(MouseButton::Left, c);
    hl::RunUntilIdle();
    ASSERT_EQ(hostObject.Count(BN_CLICKED), 1);
    EXPECT_EQ(hostObject.notifications.back().id, 7);
    EXPECT_EQ(GetFocus(), b);
    // Compares the whole state word, so any leftover pushed or checked bit would fail here too.
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), BST_FOCUS);

    hl::Key(VK_SPACE);
    hl::RunUntilIdle();
    EXPECT_EQ(hostObject.Count(BN_CLICKED), 2);
}

TEST_F(ButtonControlTest, AutoCheckBoxesToggleAndAutoRadiosKeepOneCheckedPerGroup)
{
    HWND check = Make(kButtonClass, "Check", BS_AUTOCHECKBOX, 1, {10, 10, 150, 30});
    HWND three = Make(kButtonClass, "Three", BS_AUTO3STATE, 2, {10, 40, 150, 60});
    // WS_GROUP opens a group that runs until the next control with that style, in creation order.
    // A and B therefore belong together, and "Other group" starts a new one.
    HWND a = Make(kButtonClass, "A", BS_AUTORADIOBUTTON | WS_GROUP, 3, {200, 10, 300, 30});
    HWND b = Make(kButtonClass, "B", BS_AUTORADIOBUTTON, 4, {200, 40, 300, 60});
    HWND other = Make(kButtonClass, "Other group", BS_AUTORADIOBUTTON | WS_GROUP, 5, {200, 70, 300, 90});
    // Sets the mark directly, which sends no BN_CLICKED and so does not enter the count at the
    // end.
    SendMessage(other, BM_SETCHECK, BST_CHECKED, 0);

    // Starting unchecked, each click moves one place through checked, indeterminate and back to
    // unchecked.
    const LRESULT expectedThree[] = {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED};
    for (LRESULT want : expectedThree) {
        SendMessage(three, BM_CLICK, 0, 0);
        EXPECT_EQ(SendMessage(three, BM_GETCHECK, 0, 0), want);
    }
    SendMessage(check, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessage(check, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);

    hl::Click(MouseButton::Left, Centre(a));
    hl::RunUntilIdle();
    hl::Click(MouseButton::Left, Centre(b));
    hl::RunUntilIdle();
    EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessage(other, BM_GETCHECK, 0, 0), BST_CHECKED) << "another group is left alone";
    // Three clicks on the three-state box, two on the check box and one on each of A and B make 7.
    EXPECT_EQ(hostObject.Count(BN_CLICKED), 7);
}

TEST_F(ButtonControlTest, DialogCodesTellNavigationWhatEachControlIs)
{
    struct Case {
        const char* cls;
        DWORD style;
        LRESULT code;
    };
    // Dialog navigation relies on these answers. A group box is a button by class but answers as a
    // static, and an owner-drawn button claims neither push-button code. The edit asks for
    // characters and arrow keys, so navigation leaves those to it.
    const Case cases[] = {
        {kButtonClass, BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {kButtonClass, BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {kButtonClass, BS_AUTOCHECKBOX, DLGC_BUTTON},
        {kButtonClass, BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {kButtonClass, BS_GROUPBOX, DLGC_STATIC},
        {kButtonClass, BS_OWNERDRAW, DLGC_BUTTON},
        {kStaticClass, SS_LEFT, DLGC_STATIC},
        {kEditClass, ES_AUTOHSCROLL, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS},
    };
    int id = 100;
    for (const Case& c : cases) {
        // The controls all take the same default rectangle and cover each other, which does no
        // harm because they are only sent messages.
        HWND h = Make(c.cls, "x", c.style, id++);
        EXPECT_EQ(SendMessage(h, WM_GETDLGCODE, 0, 0), c.code) << c.cls << " style " << c.style;
    }
}

TEST_F(ButtonControlTest, OwnerDrawnButtonsAskTheParentWithTheirState)
{
    HWND b = Make(kButtonClass, "", BS_OWNERDRAW, 9);
    hl::RunUntilIdle();
    ASSERT_FALSE(hostObject.drawStates.empty());
    // The first painting already asks the parent to draw, with no state bits set.
    EXPECT_EQ(hostObject.drawStates.back(), 0u);
    hl::MouseDown(MouseButton::Left, Centre(b));
    hl::RunUntilIdle();
    // A press both selects the button and gives it the focus, and the button is drawn again at
    // once, before the release.
    EXPECT_EQ(hostObject.drawStates.back(), ODS_SELECTED | ODS_FOCUS);
    hl::MouseUp(MouseButton::Left, Centre(b));
    hl::RunUntilIdle();
    EXPECT_EQ(hostObject.Count(BN_CLICKED), 1);
    hl::MouseDown(MouseButton::Left, Centre(b));
    hl::RunUntilIdle();
    EnableWindow(b, FALSE);  // a press in progress is dropped
    // The release comes after the button was disabled, so the click count must stay at 1. The last
    // drawing shows the button disabled and no longer pressed in.
    hl::MouseUp(MouseButton::Left, Centre(b));
    hl::RunUntilIdle();
    EXPECT_EQ(hostObject.drawStates.back() & ODS_DISABLED, ODS_DISABLED);
    EXPECT_EQ(hostObject.drawStates.back() & ODS_SELECTED, 0u);
    EXPECT_EQ(hostObject.Count(BN_CLICKED), 1);
}

TEST_F(ButtonControlTest, NotifyingStaticsReportClicksAndPlainOnesLetThemThrough)
{
    HWND label = Make(kStaticClass, "&Label", SS_LEFT, 11, {10, 10, 100, 30});
    HWND notify = Make(kStaticClass, "Notify", SS_LEFT | SS_NOTIFY, 12, {10, 40, 100, 60});
    hl::Click(MouseButton::Left, Centre(label));
    hl::Click(MouseButton::Left, Centre(notify));
    hl::RunUntilIdle();
    // Only the static with SS_NOTIFY reports. The click on the plain label leaves no STN_CLICKED,
    // so the single entry must carry id 12.
    ASSERT_EQ(hostObject.Count(STN_CLICKED), 1);
    EXPECT_EQ(hostObject.notifications.back().id, 12);
}

TEST_F(ButtonControlTest, EtchedLinesAndFramesUseTheShadowAndHighlightColours)
{
    HWND line = Make(kStaticClass, "", SS_ETCHEDHORZ, 20, {10, 100, 200, 102});
    HWND frame = Make(kStaticClass, "", SS_BLACKFRAME, 21, {220, 100, 260, 140});
    hl::RunUntilIdle();
    // Pixels are read through the host's DC, so the window positions, which are in screen
    // coordinates, are first turned into the host's client coordinates.
    HDC dc = GetDC(host);
    RECT lr{};
    GetWindowRect(line, &lr);
    POINT p{lr.left + 5, lr.top};
    ScreenToClient(host, &p);
    EXPECT_EQ(GetPixel(dc, p.x, p.y), GetSysColor(COLOR_3DSHADOW));
    // The line is two pixels high: the upper row is the shadow colour and the lower one the
    // highlight, which gives the etched look.
    EXPECT_EQ(GetPixel(dc, p.x, p.y + 1), GetSysColor(COLOR_3DHILIGHT));
    RECT fr{};
    GetWindowRect(frame, &fr);
    POINT q{fr.left, fr.top + 10};
    ScreenToClient(host, &q);
    EXPECT_EQ(GetPixel(dc, q.x, q.y), GetSysColor(COLOR_WINDOWFRAME));
    // Five pixels in from the left edge the face colour shows, so only the outline is drawn and
    // the inside is not filled.
    EXPECT_EQ(GetPixel(dc, q.x + 5, q.y), GetSysColor(COLOR_3DFACE));
    ReleaseDC(host, dc);
}

}  // namespace
