// CQVBitmapButton in a dialog, driven like a user: the loader on the library's bitmaps, the
// press handler's guard and the parent's answer to the drop-down notification, the state
// that clicks and keys leave behind, the input lock, and the frames of the states.
#include <gtest/gtest.h>

#include "platform/controls/imagelist/image_list.h"
#include "platform/core/message_api.h"
#include "platform/core/virtual_keys.h"
#include "platform/core/window_api.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/sys_color.h"
#include "qvdlg/controls/shared/button_fixture.h"

namespace {

using namespace qvdlg;
using namespace qvdlg::testing;
namespace ext = qvp::ext;

constexpr qvp::UINT kDrop = CQVBitmapButton::kNotifyDropDown, kToggle = CQVBitmapButton::kNotifyToggle;

TEST(SharedBitmapButton, LoadsEveryLibraryBitmapWithItsPaletteAndMask)
{
    struct Case {
        qvp::UINT id;
        int width, height;
    };
    const Case cases[] = {{kIntensityFlipBothBitmapId, 19, 19},  {kIntensityFlipVerticalBitmapId, 19, 19},
                          {kIntensityFlipHorizontalBitmapId, 19, 19}, {kIntensityModeBitmapId, 64, 16},
                          {kHueFlipBothBitmapId, 19, 19},        {kHueModeBitmapId, 64, 16},
                          {kHueFlipVerticalBitmapId, 19, 19},    {kHueFlipHorizontalBitmapId, 19, 19}};
    ButtonHostDialog dialog;
    qa::Script s;
    s.inspect([&] {
        CQVBitmapButton& b = dialog.plain;
        for (const Case& c : cases) {
            ASSERT_EQ(b.LoadBitmap(nullptr, c.id, true, kBitmapMaskGrey), 1) << c.id;
            const qvp::SIZE size = b.GetImageSize();
            EXPECT_EQ(size.cx, c.width) << c.id;
            EXPECT_EQ(size.cy, c.height) << c.id;
            EXPECT_EQ(qvp::ImageList_GetImageCount(b.GetImageList()), 3) << "normal, disabled, highlighted";
            ASSERT_NE(b.GetBitmapPalette(), nullptr);
            EXPECT_EQ(qvp::GetPaletteEntries(b.GetBitmapPalette(), 0, 0, nullptr), 16u) << "1 << 4 bits";
            EXPECT_EQ(qvp::RectWidth(b.GetWindowRect()), c.width + 2 * ext::BitmapButton::kFrame) << "sized to it";
        }
        // The grey corner of the flip picture is transparent: the button face shows.
        ASSERT_EQ(b.LoadBitmap(nullptr, kIntensityFlipBothBitmapId, true, kBitmapMaskGrey), 1);
        qvp::RECT image;
        b.Layout(b.GetClientRect(), &image, nullptr, nullptr);
        EXPECT_EQ(ClientPixel(b.hwnd(), image.left, image.top), qvp::GetSysColor(qvp::COLOR_BTNFACE));
        EXPECT_EQ(ClientPixel(b.hwnd(), image.left + 1, image.top + 1), qvp::RGB(0, 40, 120)) << "the dark-blue arrow";

        // A missing resource answers 0 and leaves no picture behind.
        EXPECT_EQ(b.LoadBitmap(nullptr, 4711, false, CQVBitmapButton::kNoMask), 0);
        EXPECT_EQ(b.GetImageList(), nullptr);
        EXPECT_EQ(b.GetBitmapPalette(), nullptr);
    });
    s.click(qvp::IDOK);
    ASSERT_TRUE(RunButtonHost(dialog, s));
}

TEST(SharedBitmapButton, APressDuringThePressNotificationSendsNothing)
{
    ButtonHostDialog dialog;
    int nested = 0;
    dialog.answer = [&](const qvp::NMHDR& hdr) -> qvp::LRESULT {
        // The parent clicks the button again while it handles the notification (a menu
        // loop that lets a click through, say): the guard swallows it.
        if (hdr.code == kDrop && nested++ == 0) dialog.dropDown.SendMessage(qvp::BM_CLICK);
        return 0;
    };
    qa::Script s;
    s.click(kDropDownId);
    s.snapshot(qa::Target::ActiveDialog(), "/tmp/qvdlg_bitmap_buttons.png");
    s.inspect([&] {
        EXPECT_EQ(dialog.Codes(), std::vector<qvp::UINT>{kDrop});
        EXPECT_EQ(dialog.dropDown.dropDowns, 1);
        EXPECT_FALSE(dialog.dropDown.IsNotifying());
    });
    s.click(kDropDownId);  // the guard is open again
    s.inspect([&] { EXPECT_EQ(dialog.Codes(), (std::vector<qvp::UINT>{kDrop, kDrop})); });
    s.click(qvp::IDOK);
    ASSERT_TRUE(RunButtonHost(dialog, s));
}

TEST(SharedBitmapButton, ANonZeroAnswerToTheDropDownSuppressesTheDefaultAction)
{
    for (qvp::LRESULT answer : {0, 1, -1}) {
        ButtonHostDialog dialog;
        dialog.answer = [&](const qvp::NMHDR&) { return answer; };
        qa::Script s;
        s.click(kDropDownId);
        s.inspect([&] {
            EXPECT_EQ(dialog.dropDown.dropDowns, answer == 0 ? 1 : 0) << answer;
            EXPECT_EQ(dialog.dropDown.GetStateEx(), 0u) << "advanced back after the press";
        });
        s.click(qvp::IDOK);
        ASSERT_TRUE(RunButtonHost(dialog, s));
    }
}

// What clicks and keys leave: the notifications, the state bits during the first one, the
// state at the end.
TEST(SharedBitmapButton, ClicksAndKeysAdvanceTheState)
{
    enum class Input { Click, Space, Enter, SpaceUpOnly };
    struct Case {
        const char* name;
        int id;
        qvp::DWORD style, initialState;
        Input input;
        int times;
        std::vector<qvp::UINT> codes;
        qvp::DWORD stateDuringFirst, finalState;
    };
    const qvp::DWORD three = ext::BBS_TOGGLE | ext::BBS_TOGGLE3STATE;
    const Case cases[] = {
        // A drop-down button looks pushed while its parent handles the press.
        {"drop-down click", kDropDownId, ext::BBS_DROPDOWN, 0, Input::Click, 1, {kDrop}, 1, 0},
        {"drop-down Space", kDropDownId, ext::BBS_DROPDOWN, 0, Input::Space, 1, {kDrop}, 1, 0},
        {"toggle click", kToggleId, ext::BBS_TOGGLE, 0, Input::Click, 1, {kToggle}, 1, 1},
        {"toggle Space", kToggleId, ext::BBS_TOGGLE, 0, Input::Space, 1, {kToggle}, 1, 1},
        {"toggle twice", kToggleId, ext::BBS_TOGGLE, 0, Input::Click, 2, {kToggle, kToggle}, 1, 0},
        {"three-state, three clicks", kToggleId, three, 0, Input::Click, 3, {kToggle, kToggle, kToggle}, 1, 0},
        {"three-state, two clicks", kToggleId, three, 0, Input::Click, 2, {kToggle, kToggle}, 1, 3},
        {"plain click", kPlainId, 0, 0, Input::Click, 1, {}, 0, 0},
        // Enter does not click: it only advances.
        {"Enter on a toggle", kToggleId, ext::BBS_TOGGLE, 0, Input::Enter, 1, {}, 0, 1},
        {"Enter on a drop-down", kDropDownId, ext::BBS_DROPDOWN, 0, Input::Enter, 1, {}, 0, 1},
        // A Space release on a checked drop-down button unchecks it.
        {"Space up on a checked drop-down", kDropDownId, ext::BBS_DROPDOWN, 1, Input::SpaceUpOnly, 1, {}, 0, 0},
        {"Space up on a checked toggle", kToggleId, ext::BBS_TOGGLE, 1, Input::SpaceUpOnly, 1, {}, 0, 1},
    };
    for (const Case& c : cases) {
        ButtonHostDialog dialog;
        dialog.onInit = [&](ButtonHostDialog& d) {
            d.Button(c.id).SetStyleEx(c.style);
            d.Button(c.id).SetStateEx(c.initialState);
        };
        qa::Script s;
        for (int i = 0; i < c.times; ++i) {
            switch (c.input) {
            case Input::Click: s.click(c.id); break;
            case Input::Space:
                s.inspect([&] { qvp::SetFocus(dialog.Button(c.id).hwnd()); });
                s.key(qvp::VK_SPACE);
                break;
            case Input::Enter:
                // The dialog turns Enter into its default button; the button sees it only
                // when it is sent to it.
                s.inspect([&] { dialog.Button(c.id).SendMessage(qvp::WM_KEYDOWN, qvp::VK_RETURN, 0); });
                break;
            case Input::SpaceUpOnly:
                s.inspect([&] { dialog.Button(c.id).SendMessage(qvp::WM_KEYUP, qvp::VK_SPACE, 0); });
                break;
            }
        }
        s.inspect([&] {
            EXPECT_EQ(dialog.Codes(), c.codes) << c.name;
            if (!dialog.notes.empty()) {
                EXPECT_EQ(dialog.notes[0].stateWhenSent, c.stateDuringFirst) << c.name;
            }
            EXPECT_EQ(dialog.Button(c.id).GetStateEx(), c.finalState) << c.name;
        });
        s.click(qvp::IDCANCEL);
        ASSERT_TRUE(RunButtonHost(dialog, s)) << c.name;
    }
}

TEST(SharedBitmapButton, TheInputLockIgnoresKeysAndDisabledButtonsIgnoreThem)
{
    struct Case {
        const char* name;
        bool locked, disabled;
    };
    for (const Case& c : {Case{"locked", true, false}, Case{"disabled", false, true}}) {
        ButtonHostDialog dialog;
        qa::Script s;
        s.inspect([&] {
            qvp::SetFocus(dialog.toggle.hwnd());
            dialog.toggle.SetInputLock(c.locked ? 1 : 0);
            if (c.disabled) dialog.toggle.SetOwnEnable(true, false);
        });
        s.key(qvp::VK_SPACE);
        s.inspect([&] {
            dialog.toggle.SendMessage(qvp::WM_KEYDOWN, qvp::VK_RETURN, 0);
            EXPECT_TRUE(dialog.notes.empty()) << c.name;
            EXPECT_EQ(dialog.toggle.GetStateEx(), 0u) << c.name;
            dialog.toggle.SetInputLock(0);
            dialog.toggle.SetOwnEnable(false, true);
        });
        s.key(qvp::VK_SPACE);
        s.inspect([&] { EXPECT_EQ(dialog.toggle.GetStateEx(), 1u) << c.name << ": unlocked again"; });
        s.click(qvp::IDCANCEL);
        ASSERT_TRUE(RunButtonHost(dialog, s)) << c.name;
    }
}

TEST(SharedBitmapButton, FramesOfTheStates)
{
    // Raised frames start with the highlight at the top-left corner, sunken ones with the
    // dark shadow; a checked face is a dither of highlight and face, a pushed one plain face.
    const qvp::COLORREF highlight = qvp::GetSysColor(qvp::COLOR_BTNHIGHLIGHT);
    const qvp::COLORREF dark = qvp::GetSysColor(qvp::COLOR_3DDKSHADOW);
    struct Case {
        const char* name;
        qvp::DWORD style, state;
        bool flat, focused;
        qvp::COLORREF corner;
        bool dithered;
    };
    const Case cases[] = {
        {"normal", 0, 0, false, false, highlight, false},
        {"focused: dark outline", 0, 0, false, true, qvp::RGB(0, 0, 0), false},
        {"checked drop-down: pushed", ext::BBS_DROPDOWN, 1, false, false, dark, false},
        {"checked toggle: checked", ext::BBS_TOGGLE, 1, false, false, dark, true},
        {"third state: pushed", ext::BBS_TOGGLE | ext::BBS_TOGGLE3STATE, 3, false, false, dark, false},
        {"flat, not hovered: raised inner edge", 0, 0, true, false, highlight, false},
    };
    for (const Case& c : cases) {
        ButtonHostDialog dialog;
        qa::Script s;
        s.inspect([&] {
            CQVBitmapButton& b = dialog.plain;
            b.SetStyleEx(c.style);
            b.SetStateEx(c.state);
            b.SetFlat(c.flat);
            qvp::SetFocus(c.focused ? b.hwnd() : dialog.GetDlgItem(qvp::IDOK));
            EXPECT_EQ(ClientPixel(b.hwnd(), 0, 0), c.corner) << c.name;
            EXPECT_EQ(ClientPixel(b.hwnd(), 2, 2) != ClientPixel(b.hwnd(), 3, 2), c.dithered) << c.name;
        });
        s.click(qvp::IDCANCEL);
        ASSERT_TRUE(RunButtonHost(dialog, s)) << c.name;
    }
}

}  // namespace
