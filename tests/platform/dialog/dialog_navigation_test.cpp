// Keyboard navigation, the default button and context help, driven like a user would.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dialog/dialog_manager.h"
#include "platform/dialog/dialog_navigation.h"
#include "platform/dialog/sample_templates.h"
#include "platform/platform.h"
#include "qvplatform/qvp_automation.h"

namespace {

using namespace qvp;
using namespace qvp::testing;
namespace qa = qvp::automation;

// Button presses and help requests in order of arrival. The fixture owns it, so entries pile up
// over several RunSample calls within one test.
struct Seen {
    std::vector<int> commands;
    std::vector<int> helpIds;
};
// Lets the captureless dialog procedure reach the fixture's record; valid between SetUp and
// TearDown.
Seen* g_seen = nullptr;

// Records first and acts afterwards, so the ID that closes the dialog is the last entry of its
// run. It uses g_seen unchecked and therefore needs the fixture around it.
intptr_t RecordingProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        // Other notifications, such as those an edit sends while text is typed, are left out so
        // that the list holds presses alone.
        if (HIWORD(wp) != BN_CLICKED) return FALSE;
        g_seen->commands.push_back(LOWORD(wp));
        // Help and the check boxes are recorded but leave the dialog open, so a script must finish
        // with OK or Cancel.
        if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) EndDialog(h, LOWORD(wp));
        return TRUE;
    case WM_HELP:
        // For WM_HELP lParam points to a HELPINFO, whose iCtrlId names the control the help is
        // asked for.
        g_seen->helpIds.push_back(reinterpret_cast<const HELPINFO*>(lp)->iCtrlId);
        return TRUE;
    default: return FALSE;
    }
}

class DialogNavigation : public ::testing::Test {
protected:
    void SetUp() override { g_seen = &seen; }
    void TearDown() override { g_seen = nullptr; }

    // Runs the sample dialog modally under the script and returns the ID that ended it. Script
    // failures are reported here, so callers check only the result.
    intptr_t RunSample(qa::Script& s)
    {
        intptr_t result = 0;
        const qa::RunResult r = qa::Run(s, [&] {
            result = DialogBoxIndirectParam(nullptr, &kSampleDialog, nullptr, RecordingProc, 0);
        });
        EXPECT_TRUE(r.ok) << r.message();
        return result;
    }

    // Meaningful only inside a script step, while the dialog is up and holds the focus.
    static int FocusId() { return GetDlgCtrlID(GetFocus()); }
    Seen seen;
};

TEST_F(DialogNavigation, TabVisitsTabStopsInTemplateOrderAndShiftTabGoesBack)
{
    std::vector<int> forward, backward;
    qa::Script s;
    // Takes the starting focus before any key is sent, so the list has one entry more than there
    // are Tab presses.
    s.inspect([&] { forward.push_back(FocusId()); });
    // The dialog has seven tab stops, so the seventh Tab is the one that wraps back to the name
    // edit.
    for (int i = 0; i < 7; ++i) s.key(VK_TAB).inspect([&] { forward.push_back(FocusId()); });
    // The focus is on the name edit again, so the first step back wraps to Help and the second
    // reaches Cancel.
    s.key(VK_TAB, qa::kShift).inspect([&] { backward.push_back(FocusId()); });
    s.key(VK_TAB, qa::kShift).inspect([&] { backward.push_back(FocusId()); });
    s.key(VK_ESCAPE);
    EXPECT_EQ(RunSample(s), IDCANCEL);
    // Labels, the group box and the second radio button (no WS_TABSTOP) are skipped; Tab wraps.
    const std::vector<int> expected{kNameEdit, kValueEdit, kCheck, kRadioA, IDOK, IDCANCEL, IDHELP, kNameEdit};
    EXPECT_EQ(forward, expected);
    EXPECT_EQ(backward, (std::vector<int>{IDHELP, IDCANCEL}));
}

TEST_F(DialogNavigation, ArrowsMoveInsideTheRadioGroupAndCheckAutoRadios)
{
    int afterDown = 0, afterUp = 0;
    UINT checkedB = 0;
    qa::Script s;
    // The group begins at the first radio button, which has WS_GROUP, and ends before OK, which
    // has the next one. Down therefore goes from A to B and then back to A.
    s.click(kRadioA)
        .key(VK_DOWN)
        .inspect([&] {
            afterDown = FocusId();
            // Read during the run because the control no longer exists afterwards, as the last
            // check of this test shows.
            checkedB = qa::CheckState(kRadioB);
        })
        .key(VK_DOWN)  // wraps inside the group
        .inspect([&] { afterUp = FocusId(); })
        .click(IDCANCEL);
    RunSample(s);
    EXPECT_EQ(afterDown, kRadioB);
    EXPECT_EQ(checkedB, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(afterUp, kRadioA);
    EXPECT_EQ(qa::CheckState(kRadioB), -1) << "the dialog is gone";
}

TEST_F(DialogNavigation, EnterPressesTheDefaultButtonOrTheFocusedPushButton)
{
    {
        qa::Script s;
        // An edit has no press of its own, so Enter falls to the default button.
        s.click(kValueEdit).typeText("5").key(VK_RETURN);
        EXPECT_EQ(RunSample(s), IDOK);
    }
    {
        qa::Script s;
        s.key(VK_TAB, qa::kShift).key(VK_TAB, qa::kShift)  // Help, then Cancel
            .inspect([&] {
                // The focused push button looks default; OK lost the look for now.
                EXPECT_EQ(SendMessage(qa::FindById(IDCANCEL), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, DLGC_DEFPUSHBUTTON);
                EXPECT_EQ(SendMessage(qa::FindById(IDOK), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, 0);
            })
            .key(VK_RETURN);
        // Cancel instead of OK as the result proves that Enter went to the focused push button and
        // not to the template's default.
        EXPECT_EQ(RunSample(s), IDCANCEL);
    }
    {
        // The look moves with the focus, the default stays: back in an edit, Enter is OK again.
        qa::Script s;
        s.key(VK_TAB, qa::kShift).key(VK_TAB, qa::kShift).click(kNameEdit)
            .inspect([&] {
                EXPECT_EQ(SendMessage(qa::FindById(IDOK), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, DLGC_DEFPUSHBUTTON);
                EXPECT_EQ(SendMessage(qa::FindById(IDCANCEL), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, 0);
            })
            .key(VK_RETURN);
        EXPECT_EQ(RunSample(s), IDOK);
    }
    {
        // DM_SETDEFID moves the default to Help; Enter in an edit then presses Help.
        qa::Script s;
        // The focus stays in the name edit, so the Enter that follows depends on the new default
        // alone.
        s.inspect([&] { SendMessage(qa::Target::ActiveDialog().find(), DM_SETDEFID, IDHELP, 0); })
            .key(VK_RETURN)
            .inspect([&] {
                HWND d = qa::Target::ActiveDialog().find();
                // The reply carries the ID in its low word and a flag in its high word, so only
                // the low word is compared.
                EXPECT_EQ(LOWORD(static_cast<uintptr_t>(SendMessage(d, DM_GETDEFID, 0, 0))), IDHELP);
            })
            .key(VK_ESCAPE);
        EXPECT_EQ(RunSample(s), IDCANCEL);
        // The list spans all four runs: OK, Cancel and OK from the first three, then Help, which
        // leaves the dialog open, and the Cancel that Escape sends.
        EXPECT_EQ(seen.commands, (std::vector<int>{IDOK, IDCANCEL, IDOK, IDHELP, IDCANCEL}));
    }
}

TEST_F(DialogNavigation, AltMnemonicsFocusLabelledControlsAndPressButtons)
{
    int afterAltV = 0;
    int checkAfterAltS = -1;
    qa::Script s;
    // V belongs to the "&Value:" label, S to the check box and H to the Help button. The focus is
    // in an edit at first, so the keys must work from any control.
    s.key('V', qa::kAlt)
        .inspect([&] { afterAltV = FocusId(); })
        .key('S', qa::kAlt)
        .inspect([&] { checkAfterAltS = qa::CheckState(kCheck); })
        .key('H', qa::kAlt)
        .key(VK_ESCAPE);
    EXPECT_EQ(RunSample(s), IDCANCEL);
    EXPECT_EQ(afterAltV, kValueEdit) << "a label hands the focus to the control after it";
    EXPECT_EQ(checkAfterAltS, BST_CHECKED);
    // Moving the focus by a label sends no command, so Alt+V leaves no entry; the check box and
    // Help each leave one.
    EXPECT_EQ(seen.commands, (std::vector<int>{kCheck, IDHELP, IDCANCEL}));
}

TEST_F(DialogNavigation, ContextHelpModeSendsHelpForTheClickedControlAndF1ForTheFocusedOne)
{
    qa::Script s;
    // This step receives the script so that it can add a click whose position is known only once
    // the dialog is on screen.
    s.inspect([&](qa::Script& more) {
         // The caption's "?" button: 2 pixels inside the right end of the caption, left of the close box.
         HWND d = qa::Target::ActiveDialog().find();
         RECT wr{};
         GetWindowRect(d, &wr);
         const int cap = GetSystemMetrics(SM_CYCAPTION);
         const int button = GetSystemMetrics(SM_CXSIZE);
         // Counts leftwards from the window's right edge: the frame, one whole button for the
         // close box, then half a button to reach the middle of the next. With a right edge of 400
         // and 18-pixel buttons, x is 400 - 3 - 18 - 9 - 2 = 368.
         POINT help{wr.right - 3 - button - button / 2 - 2, wr.top + 3 + cap / 2};
         // The caption lies above the client area, so y becomes negative here.
         ScreenToClient(d, &help);
         more.click(qa::Target::Window(d).at(help.x, help.y));
     })
        .inspect([&] { EXPECT_EQ(qa::CurrentCursor(), LoadCursor(nullptr, IDC_HELP)); })
        .click(kCheck)
        .click(kValueEdit)
        .key(VK_F1)
        .key(VK_ESCAPE);
    EXPECT_EQ(RunSample(s), IDCANCEL);
    // The check box comes from the click in help mode. That mode lasts for one click, so the next
    // click just focuses the value edit, and F1 then reports that edit.
    EXPECT_EQ(seen.helpIds, (std::vector<int>{kCheck, kValueEdit}));
    // The click that asked for help did not also click the check box.
    EXPECT_EQ(seen.commands, (std::vector<int>{IDCANCEL}));
}

}  // namespace
