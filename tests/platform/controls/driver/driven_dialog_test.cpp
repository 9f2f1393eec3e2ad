// The controls in a dialog made from a template, driven by the automation driver as a
// user would: a list box (double click), a drop-down list (open, choose), a track bar
// (keys), an up-down with its edit buddy (arrow clicks and the buddy's Up key), OK.
#include <gtest/gtest.h>

#include <string>

#include "platform/controls/controls.h"
#include "platform/dialog/dialog_manager.h"
#include "platform/platform.h"
#include "platform/resources/resource_types.h"
#include "qvplatform/qvp_automation.h"

namespace ctltest {

using namespace qvp;
namespace au = qvp::automation;

namespace {

constexpr int kList = 101, kCombo = 102, kTrack = 103, kEdit = 104, kSpin = 105;
constexpr const char* kListItems[] = {"Nearest", "Diffusion", "Ordered"};
constexpr const char* kComboItems[] = {"8 bits", "16 bits", "24 bits"};
// Positions are in dialog units. The up-down must directly follow the edit field: UDS_AUTOBUDDY
// takes the control before it as its buddy. The button's id 1 is IDOK.
constexpr DialogItemTemplate kItems[] = {
    {"ListBox", "", kList, 7, 7, 80, 40, WS_VISIBLE | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 0, kListItems},
    {"ComboBox", "", kCombo, 95, 7, 80, 60, WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, kComboItems},
    {"msctls_trackbar32", "", kTrack, 95, 25, 100, 20, WS_VISIBLE | TBS_AUTOTICKS | TBS_TOP | WS_TABSTOP},
    {"Edit", "", kEdit, 7, 52, 40, 12, WS_VISIBLE | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {"msctls_updown32", "", kSpin, 47, 52, 10, 12, WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS},
    {"Button", "OK", 1, 150, 70, 50, 14, WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP},
};
constexpr DialogTemplate kDialog{4711, "Controls", WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME, 0, 0, 0, 210, 90,
                                 "MS Sans Serif", 8, kItems};

// Lives in the test body; its address travels through the dialog's init parameter into DWLP_USER,
// where the procedure picks it up.
struct Seen {
    int dblclks = 0;
    int combo_changes = 0;
    std::vector<int> track_codes;
};

// The dialog's procedure: it counts what the controls tell it.
intptr_t Procedure(HWND dialog, UINT msg, WPARAM wp, LPARAM lp)
{
    // Null until WM_INITDIALOG has stored the pointer, so use it only in messages that come later.
    auto* seen = reinterpret_cast<Seen*>(GetWindowLongPtr(dialog, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        // Stored before the sends below, because a control may notify the dialog while it handles
        // them.
        SetWindowLongPtr(dialog, DWLP_USER, lp);
        SendDlgItemMessage(dialog, kTrack, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
        SendDlgItemMessage(dialog, kSpin, UDM_SETRANGE32, 0, 99);
        SendDlgItemMessage(dialog, kSpin, UDM_SETPOS32, 0, 5);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == kList && HIWORD(wp) == LBN_DBLCLK) ++seen->dblclks;
        if (LOWORD(wp) == kCombo && HIWORD(wp) == CBN_SELCHANGE) ++seen->combo_changes;
        if (LOWORD(wp) == IDOK) EndDialog(dialog, IDOK);
        return TRUE;
    case WM_HSCROLL:
        // A scroll message carries the sender's handle rather than its id, so the handle is
        // compared.
        if (reinterpret_cast<HWND>(lp) == GetDlgItem(dialog, kTrack)) seen->track_codes.push_back(LOWORD(wp));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

TEST(ControlsDriven, AUserWorksEveryControlOfADialog)
{
    ASSERT_TRUE(RegisterControlClasses());
    Seen seen;
    int list_sel = -1, combo_sel = -1, track_pos = -1, spin_pos = -1;
    std::string edit_text;
    au::Script script;
    // Building the script does nothing yet; the steps run inside au::Run while the dialog is open.
    // With 13-pixel rows, y = 20 falls in row 20 / 13 = 1.
    script.doubleClick(au::Target(kList).at(20, 20))       // the second item (13-pixel rows)
        .click(kCombo)                                      // opens the list
        .inspect([](au::Script& s) {
            // The open list is a popup of its own: click its last item.
            HWND list = au::FindByClass("ComboLBox");
            RECT rc;
            GetClientRect(list, &rc);
            // The popup can be found only once the combo has been opened, so this click is added
            // while the script runs. Five pixels above the bottom edge lies the last item, index
            // 2.
            s.click(au::Target::Window(list).at(10, rc.bottom - 5));
        })
        .click(au::Target(kTrack).at(5, 5))
        .key(VK_RIGHT)
        .key(VK_RIGHT)
        .key(VK_END)
        .click(au::Target(kSpin).at(4, 2))                  // the upper arrow
        .click(kEdit)
        .key(VK_UP)
        .inspect([&] {
            // The dialog's handle is not known to the test, so it is reached through one of its
            // controls. The values are read here because the OK click that follows ends the
            // dialog.
            HWND dialog = GetParent(au::FindById(kList));
            list_sel = static_cast<int>(SendDlgItemMessage(dialog, kList, LB_GETCURSEL, 0, 0));
            combo_sel = static_cast<int>(SendDlgItemMessage(dialog, kCombo, CB_GETCURSEL, 0, 0));
            track_pos = static_cast<int>(SendDlgItemMessage(dialog, kTrack, TBM_GETPOS, 0, 0));
            spin_pos = static_cast<int>(SendDlgItemMessage(dialog, kSpin, UDM_GETPOS32, 0, 0));
            edit_text = au::Text(kEdit);
        })
        .click(1);
    intptr_t result = 0;
    au::RunResult run = au::Run(script, [&] {
        // Blocks until EndDialog, whose value it returns.
        result = DialogBoxIndirectParam(nullptr, &kDialog, nullptr, Procedure, reinterpret_cast<LPARAM>(&seen));
    });
    // Checked first, since a script that stopped early may leave the results at -1 and track_codes
    // empty.
    ASSERT_TRUE(run.ok) << run.message();
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(list_sel, 1);
    EXPECT_EQ(seen.dblclks, 1);
    EXPECT_EQ(combo_sel, 2);
    EXPECT_EQ(seen.combo_changes, 1);
    // End goes to the top of the 0 to 10 range, wherever the click and the two Right keys left the
    // thumb.
    EXPECT_EQ(track_pos, 10);
    EXPECT_EQ(seen.track_codes.back(), TB_ENDTRACK);
    // It starts at 5; the arrow click makes 6 and the Up key, which UDS_ARROWKEYS passes on from
    // the edit field, makes 7. UDS_SETBUDDYINT writes the number into the field.
    EXPECT_EQ(spin_pos, 7);
    EXPECT_EQ(edit_text, "7");
}

}  // namespace ctltest
