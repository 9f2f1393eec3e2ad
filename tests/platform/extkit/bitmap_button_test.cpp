// The kit's bitmap button: pictures in three forms, sizing to content, the press handler
// with its notifications and state advance (drop-down, toggle, three-state), the parent
// refusing the default drop-down action, flat look with hover, and its tool tip.
#include "../controls/framework_fixture.h"
#include "platform/controls/basic/basic_controls.h"
#include "platform/controls/gdi_helpers.h"
#include "platform/controls/imagelist/image_list.h"
#include "platform/controls/tooltip/tool_tip.h"
#include "platform/extkit/bitmap_button.h"

namespace ctltest {

namespace {

// A 16 × 16 picture: a red square inside a magenta (masked) border.
HBITMAP MakePicture()
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 16;
    // A negative height makes the rows run from top to bottom, so y * 16 + x addresses the pixel
    // as seen on screen.
    info.bmiHeader.biHeight = -16;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Pixels are 0xRRGGBB. The border is three pixels wide, leaving red where x and y run from 3
    // to 12.
    auto* px = static_cast<uint32_t*>(bits);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) px[y * 16 + x] = (x < 3 || x > 12 || y < 3 || y > 12) ? 0xFF00FF : 0xFF0000;
    return bm;
}

// Replaces the default drop-down action with a counter, so a test can tell whether the button went
// on to it after notifying the parent.
class CountingButton : public ext::BitmapButton {
public:
    int drop_downs = 0;
    void OnDropDown() override { ++drop_downs; }
};

}  // namespace

// Attaches the button object to an existing plain Button window and gives it a picture, so each
// test begins with a painted button and empty records.
class ExtkitBitmapButton : public FrameworkFixture {
protected:
    void SetUp() override
    {
        FrameworkFixture::SetUp();
        EnsureBasicControlsRegistered();
        HWND h = Make("Button", BS_PUSHBUTTON | WS_TABSTOP, {40, 40, 100, 80}, 7121);
        ASSERT_NE(h, nullptr);
        ASSERT_TRUE(button_.SubclassWindow(h));  // as data exchange attaches it
        picture_ = MakePicture();
        ASSERT_TRUE(button_.SetBitmap(picture_, true, RGB(255, 0, 255)));
        // Messages from the set-up are handled and then forgotten, so tests see only what they
        // cause themselves.
        Pump();
        ClearRecords();
    }
    void TearDown() override
    {
        // The object lets go of the window before the base class tears down, and the picture is
        // deleted last, when the button no longer uses it.
        button_.UnsubclassWindow();
        FrameworkFixture::TearDown();
        DeleteObject(AsGdiObj(picture_));
    }
    void ClickButton()
    {
        // A second of waiting is longer than the usual double-click time, so repeated calls count
        // as separate single clicks.
        Wait(1000);
        Click(button_.hwnd(), {5, 5});
    }
    // Pumps first so that pending painting is on the screen, then returns the colour as 0xRRGGBB.
    // Without a screen image the answer is 0, the same as black.
    uint32_t ScreenPixel(POINT client)
    {
        Pump();
        std::optional<Surface> screen = headless::ScreenImage();
        POINT at = ScreenAt(button_.hwnd(), client);
        return screen ? screen->pixel(at.x, at.y) & 0xFFFFFF : 0;
    }
    CountingButton button_;
    HBITMAP picture_ = nullptr;
};

TEST_F(ExtkitBitmapButton, PicturesAndSizeToContent)
{
    EXPECT_EQ(ImageList_GetImageCount(button_.GetImageList()), 3) << "normal, disabled, highlighted";
    RECT rc = button_.GetWindowRect();
    // The window was made 100 × 80, so this size shows that it was fitted to the picture during
    // set-up.
    EXPECT_EQ(RectWidth(rc), 16 + 2 * ext::BitmapButton::kFrame);
    EXPECT_EQ(RectHeight(rc), 16 + 2 * ext::BitmapButton::kFrame);
    EXPECT_EQ(button_.GetButtonStyle(), static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_EQ(ScreenPixel({12, 12}), 0xFF0000u) << "the picture in the middle";
    button_.EnableWindow(false);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    // A COLORREF keeps red in its low byte while screen pixels keep it in the high one, so the
    // ends are swapped: RGB(128, 0, 64) becomes 0x800040.
    EXPECT_EQ(ScreenPixel({12, 12}), (static_cast<uint32_t>(GetRValue(shadow)) << 16) | (GetGValue(shadow) << 8) | GetBValue(shadow))
        << "the disabled form";
    button_.EnableWindow(true);

    button_.SetStyleEx(ext::BBS_DROPDOWN);
    button_.SetFaceText("Insert");
    button_.SizeToContent();
    rc = button_.GetWindowRect();
    // Only a lower bound is checked, because the width of the text depends on the font.
    EXPECT_GT(RectWidth(rc), 16 + 2 * ext::BitmapButton::kFrame + ext::BitmapButton::kDropDownStrip);
}

TEST_F(ExtkitBitmapButton, PressNotifiesAndAdvancesTheState)
{
    // One entry in states for each click, holding the state expected after it; codes lists the
    // notifications of all clicks together.
    struct Case { const char* what; DWORD style; std::vector<DWORD> states; std::vector<UINT> codes; };
    const Case cases[] = {
        {"plain: no state", 0, {0, 0}, {}},
        {"drop-down", ext::BBS_DROPDOWN, {1, 0}, {ext::BBN_DROPDOWN, ext::BBN_DROPDOWN}},
        {"toggle", ext::BBS_TOGGLE, {1, 0}, {ext::BBN_TOGGLE, ext::BBN_TOGGLE}},
        {"three-state toggle", ext::BBS_TOGGLE | ext::BBS_TOGGLE3STATE, {1, 3, 0},
         {ext::BBN_TOGGLE, ext::BBN_TOGGLE, ext::BBN_TOGGLE}},
    };
    // Style, state and records are reset for each case. The three-state toggle steps 0, 1, 3 and
    // back to 0, without passing through 2, while the plain button stays at 0 and notifies nobody.
    for (const Case& c : cases) {
        button_.SetStyleEx(c.style);
        button_.SetStateEx(0);
        ClearRecords();
        std::vector<DWORD> states;
        for (size_t i = 0; i < c.states.size(); ++i) {
            ClickButton();
            states.push_back(button_.GetStateEx());
        }
        EXPECT_EQ(states, c.states) << c.what;
        EXPECT_EQ(NotifyCodes(7121), c.codes) << c.what;
        EXPECT_EQ(CommandCodes(7121).size(), c.states.size()) << c.what << ": the parent still hears BN_CLICKED";
    }
}

TEST_F(ExtkitBitmapButton, ParentMayRefuseTheDropDownAction)
{
    button_.SetStyleEx(ext::BBS_DROPDOWN);
    // With no hook yet the parent doesn't object, so the default action runs and the count becomes
    // 1.
    ClickButton();
    EXPECT_EQ(button_.drop_downs, 1);
    // A nonzero answer to the notification refuses the action; nullopt leaves other messages to
    // their normal handling.
    parent().hook = [](UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lp)->code == ext::BBN_DROPDOWN) return 1;
        return std::nullopt;
    };
    ClickButton();
    EXPECT_EQ(button_.drop_downs, 1);
    // The first click took the state from 0 to 1, so 0 now means that the refused click moved it
    // on as well.
    EXPECT_EQ(button_.GetStateEx(), 0u) << "the state still advances";
}

TEST_F(ExtkitBitmapButton, FlatLookShowsItsFrameWhileHoveredAndHasATip)
{
    button_.SetFlat(true);
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Converted to the screen's byte order, so it can be compared with ScreenPixel directly.
    uint32_t face_px = (static_cast<uint32_t>(GetRValue(face)) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    EXPECT_EQ(ScreenPixel({0, 0}), face_px) << "no frame while the pointer is away";
    button_.SetToolTipText("Insert after the selection");
    Move(button_.hwnd(), {12, 12});
    EXPECT_TRUE(button_.IsHovering());
    EXPECT_NE(ScreenPixel({0, 0}), face_px) << "a raised frame while hovered";
    // Gives the tip's delay time to run out while the pointer rests on the button.
    Wait(600);
    HWND tip = nullptr;
    // The tip is a top-level window of its own, so it is looked up by class name among the visible
    // ones; the result travels through the LPARAM as the callback can't capture.
    EnumWindows([](HWND h, LPARAM out) -> BOOL {
        char cls[32] = {};
        GetClassName(h, cls, sizeof cls);
        if (std::string(cls) == TOOLTIPS_CLASS && IsWindowVisible(h)) *reinterpret_cast<HWND*>(out) = h;
        return TRUE;
    }, reinterpret_cast<LPARAM>(&tip));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(dynamic_cast<ToolTip*>(GetWindowObject(tip))->shown_text(), "Insert after the selection");
    // Moving onto the parent takes the pointer off the button; the wait lets the button notice
    // this before its state and its frame are checked.
    Move(parent_hwnd(), {300, 300});
    Wait(200);
    EXPECT_FALSE(button_.IsHovering());
    EXPECT_EQ(ScreenPixel({0, 0}), face_px);
}

}  // namespace ctltest
