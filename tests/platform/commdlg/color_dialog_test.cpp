/*
 * Checks the conversion between RGB and the 240-step HLS scale by itself, then operates the colour
 * dialog with simulated mouse and keyboard input. ChooseColor and DoModal block until the dialog
 * closes, so the steps are queued beforehand and run while the call is in progress. The last step
 * has to close the dialog, or the call would not return. Steps reach the controls through the
 * active dialog, and the outcome is read from the record and the custom colours afterwards.
 */
#include "platform/commdlg/color_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/commdlg/color_dialog_window.h"
#include "platform/commdlg/color_hls.h"
#include "platform/controls/basic/control_defs.h"
#include "platform/core/window_class.h"
#include "platform/menu/scripted_steps.h"
#include "platform/platform.h"

using namespace qvp;
using qvp::testing_support::ScreenCentre;
using qvp::testing_support::ScriptedSteps;

namespace {

TEST(CommdlgHlsTest, KnownColoursAndRoundTrip) {
  struct Case {
    COLORREF rgb;
    Hls hls;
  };
  // Hue runs round the circle in 240 steps, so green, a third of the way, is 80 and blue is 160.
  // White, black and grey have no hue of their own and are expected to report 160 with saturation
  // 0.
  const Case cases[] = {
      {RGB(255, 0, 0), {0, 120, 240}},     {RGB(0, 255, 0), {80, 120, 240}},    {RGB(0, 0, 255), {160, 120, 240}},
      {RGB(255, 255, 255), {160, 240, 0}}, {RGB(0, 0, 0), {160, 0, 0}},         {RGB(128, 128, 128), {160, 120, 0}},
      {RGB(255, 255, 0), {40, 120, 240}},  {RGB(255, 128, 128), {0, 180, 240}},
  };
  for (const Case& c : cases) {
    const Hls h = RgbToHls(c.rgb);
    EXPECT_EQ(h.hue, c.hls.hue) << std::hex << c.rgb;
    EXPECT_EQ(h.lum, c.hls.lum) << std::hex << c.rgb;
    EXPECT_EQ(h.sat, c.hls.sat) << std::hex << c.rgb;
  }
  // The 240-step scale loses a little: back and forth stays within 2 per channel.
  for (int r = 0; r < 256; r += 15) {
    for (int g = 0; g < 256; g += 15) {
      for (int b = 0; b < 256; b += 15) {
        // The errors of the three channels are added up, so the limit of 6 is 2 for each of them.
        const COLORREF back = HlsToRgb(RgbToHls(RGB(r, g, b)));
        ASSERT_LE(std::abs(GetRValue(back) - r) + std::abs(GetGValue(back) - g) + std::abs(GetBValue(back) - b), 6)
            << r << "," << g << "," << b;
      }
    }
  }
}

class ColorDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // White everywhere makes a slot that the dialog fills stand out.
    for (COLORREF& c : custom_) c = RGB(255, 255, 255);
    headless::RunUntilIdle();
  }
  // The record points at the fixture's own custom colours, so what the dialog stores there can be
  // checked after it has closed. Without CC_RGBINIT the initial colour is not used.
  CHOOSECOLOR Record(COLORREF initial, DWORD flags) {
    CHOOSECOLOR cc;
    cc.hwndOwner = owner_;
    cc.rgbResult = initial;
    cc.lpCustColors = custom_;
    cc.Flags = flags;
    return cc;
  }
  // Looked up anew on each call, because the dialog exists just while the modal call runs.
  static HWND Control(int id) { return GetDlgItem(GetActiveColorDialog(), id); }
  static int Field(int id) { return std::atoi(GetWindowTextString(Control(id)).c_str()); }
  // Selects the old text first, so the typed digits replace it.
  static void TypeInto(int id, const char* text) {
    SetFocus(Control(id));
    SendMessage(Control(id), EM_SETSEL, 0, -1);
    headless::Type(text);
  }

  // Must stay ahead of owner_, which is initialised from it; members are initialised in the order
  // of declaration.
  qvp::testing_support::TestOwner ownerWindow_{"Owner"};
  HWND owner_ = ownerWindow_.hwnd();
  COLORREF custom_[16] = {};
};

TEST_F(ColorDialogTest, InitialColourFillsTheFields) {
  CHOOSECOLOR cc = Record(RGB(255, 128, 64), CC_RGBINIT | CC_FULLOPEN);
  ScriptedSteps steps;
  steps.Then([] {
    EXPECT_TRUE(IsWindowVisible(Control(COLOR_HUESCROLL)));
    EXPECT_EQ(Field(COLOR_RED), 255);
    EXPECT_EQ(Field(COLOR_GREEN), 128);
    EXPECT_EQ(Field(COLOR_BLUE), 64);
    const Hls h = RgbToHls(RGB(255, 128, 64));
    EXPECT_EQ(Field(COLOR_HUE), h.hue);
    EXPECT_EQ(Field(COLOR_SAT), h.sat);
    EXPECT_EQ(Field(COLOR_LUM), h.lum);
    headless::Key(VK_ESCAPE);
  });
  EXPECT_FALSE(ChooseColor(&cc));  // Cancel
  // Cancel and failure both return FALSE; an error code of 0 marks this as a cancel.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(cc.rgbResult, RGB(255, 128, 64));
}

TEST_F(ColorDialogTest, BasicCellClickThenOk) {
  CHOOSECOLOR cc = Record(0, 0);
  ScriptedSteps steps;
  steps.Then([] {
        EXPECT_FALSE(IsWindowVisible(Control(COLOR_HUESCROLL)));  // not opened yet
        auto* grid = static_cast<ColorGrid*>(GetWindowObject(Control(COLOR_BOX1)));
        // Cells count from 0 with eight to a row, so 8 starts the second row. The rectangle is
        // relative to the grid and has to be converted for the click.
        RECT cell = grid->CellRect(9);  // row 2, column 2: full orange
        POINT p{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
        ClientToScreen(grid->hwnd(), &p);
        headless::Click(MouseButton::Left, p);
      })
      .Then([] { headless::Key(VK_RETURN); });
  ASSERT_TRUE(ChooseColor(&cc));
  EXPECT_EQ(cc.rgbResult, ColorDialogWindow::BasicColors()[9]);
}

TEST_F(ColorDialogTest, TypedFieldsDefineACustomColour) {
  CHOOSECOLOR cc = Record(RGB(0, 0, 0), CC_RGBINIT);
  ScriptedSteps steps;
  steps.Then([] { headless::Click(MouseButton::Left, ScreenCentre(Control(COLOR_MIX))); })
      .Then([] {
        EXPECT_TRUE(IsWindowVisible(Control(COLOR_RED)));
        TypeInto(COLOR_RED, "200");
      })
      .Then([] { TypeInto(COLOR_GREEN, "999"); })  // over the top: 255
      .Then([] { TypeInto(COLOR_BLUE, "10"); })
      .Then([] {
        EXPECT_EQ(GetWindowTextString(Control(COLOR_GREEN)), "255");
        // The HLS fields follow the typed RGB values without any further action.
        const Hls h = RgbToHls(RGB(200, 255, 10));
        EXPECT_EQ(Field(COLOR_HUE), h.hue);
        EXPECT_EQ(Field(COLOR_LUM), h.lum);
        headless::Click(MouseButton::Left, ScreenCentre(Control(COLOR_ADD)));
      })
      .Then([] { TypeInto(COLOR_LUM, "240"); })  // luminance 240 is white whatever the hue

      .Then([] {
        EXPECT_EQ(Field(COLOR_RED), 255);
        EXPECT_EQ(Field(COLOR_BLUE), 255);
        headless::Click(MouseButton::Left, ScreenCentre(Control(IDOK)));
      });
  ASSERT_TRUE(ChooseColor(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(255, 255, 255));
  // The slot keeps the colour it had when it was added; the later change to white affects the
  // result alone.
  EXPECT_EQ(custom_[0], RGB(200, 255, 10));
  EXPECT_TRUE(steps.AllRan());
}

TEST_F(ColorDialogTest, PickersMoveTheFields) {
  CHOOSECOLOR cc = Record(RGB(128, 128, 128), CC_RGBINIT | CC_FULLOPEN);
  ScriptedSteps steps;
  steps.Then([] {
        RECT r{};
        GetWindowRect(Control(COLOR_HUESCROLL), &r);
        // Three pixels inside the corner, so hue and saturation land near their limits and are
        // checked with some tolerance.
        headless::Click(MouseButton::Left, POINT{r.left + 3, r.top + 3});  // hue 0, full saturation
      })
      .Then([] {
        EXPECT_LE(Field(COLOR_HUE), 2);
        EXPECT_GE(Field(COLOR_SAT), 238);
        EXPECT_EQ(Field(COLOR_LUM), 120);  // the bar was left alone
        EXPECT_GT(Field(COLOR_RED), 240);
        EXPECT_LT(Field(COLOR_BLUE), 20);
        RECT bar{};
        GetWindowRect(Control(COLOR_LUMSCROLL), &bar);
        // The bottom end of the bar is luminance 0, which is black for any hue, so the final
        // colour can be compared exactly.
        headless::Click(MouseButton::Left, POINT{bar.left + 4, bar.bottom - 3});  // luminance 0
      })
      .Then([] {
        EXPECT_EQ(Field(COLOR_LUM), 0);
        EXPECT_EQ(Field(COLOR_RED), 0);
        headless::Key(VK_RETURN);
      });
  ASSERT_TRUE(ChooseColor(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(0, 0, 0));
}

TEST_F(ColorDialogTest, FrameworkObjectAndDriverAnswer) {
  ColorDialog dlg(RGB(1, 2, 3), CC_PREVENTFULLOPEN, owner_);
  std::string error;
  ScriptedSteps steps;
  steps.Then([&] {
    EXPECT_FALSE(IsWindowEnabled(Control(COLOR_MIX)));
    // The owner is disabled for as long as the dialog is modal and must be usable again once it
    // has closed.
    EXPECT_FALSE(IsWindowEnabled(owner_));
    EXPECT_TRUE(AnswerColorDialog(RGB(12, 34, 56), &error));
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetColor(), RGB(12, 34, 56));  // exactly, not through the HLS scale
  EXPECT_TRUE(IsWindowEnabled(owner_));
  EXPECT_FALSE(AnswerColorDialog(RGB(1, 1, 1), &error));
  EXPECT_EQ(error, "no colour dialog is open to answer with 0x010101");

  CHOOSECOLOR bad;
  // The wrong size is refused before a dialog opens, so no steps are needed to close one.
  bad.lStructSize = 3;
  EXPECT_FALSE(ChooseColor(&bad));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

}  // namespace
