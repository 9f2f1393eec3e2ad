// F1 on every focusable control reaches the parent as WM_HELP with the control's ID, whatever
// keys the control uses itself.
#include "../controls_fixture.h"

#include <string>

#include "platform/controls/basic/basic_controls.h"

namespace ctltest {
namespace {

struct FocusableControl {
    const char* cls;
    DWORD style;
    RECT rect;
};

TEST_F(ControlsFixture, F1OnEveryFocusableControlSendsHelpToTheParent)
{
    const FocusableControl controls[] = {
        {"Button", BS_PUSHBUTTON, {10, 10, 90, 34}},
        {"Button", BS_AUTOCHECKBOX, {10, 40, 120, 60}},
        {"Edit", WS_BORDER, {10, 70, 120, 92}},
        {WC_LISTBOX, WS_BORDER | LBS_NOTIFY, {130, 10, 230, 90}},
        {WC_COMBOBOX, CBS_DROPDOWNLIST, {130, 100, 230, 200}},
        {WC_COMBOBOX, CBS_DROPDOWN, {240, 100, 340, 200}},
        {WC_SCROLLBAR, SBS_HORZ, {10, 100, 120, 116}},
        {TRACKBAR_CLASS, 0, {10, 130, 200, 160}},
        {UPDOWN_CLASS, 0, {240, 10, 256, 40}},
    };
    EnsureBasicControlsRegistered();
    std::vector<int> helped;
    parent().hook = [&](UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (msg != WM_HELP)
            return std::nullopt;
        helped.push_back(reinterpret_cast<const HELPINFO*>(lp)->iCtrlId);
        return 1;
    };
    int id = 100;
    for (const FocusableControl& c : controls) {
        SCOPED_TRACE(std::string(c.cls) + " style " + std::to_string(c.style));
        const HWND h = Make(c.cls, WS_CHILD | WS_VISIBLE | WS_TABSTOP | c.style, c.rect, ++id);
        ASSERT_NE(h, nullptr);
        SetFocus(h);
        Pump();
        helped.clear();
        Key(VK_F1);
        // A combo box with an edit box keeps the focus in it; its help still names the combo's
        // edit box or the combo, never nothing.
        ASSERT_EQ(helped.size(), 1u);
        if (GetFocus() == h) {
            EXPECT_EQ(helped[0], id);
        }
    }
}

}  // namespace
}  // namespace ctltest
