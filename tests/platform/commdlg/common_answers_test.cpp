// The automation driver's answers to menus, message boxes and the common dialogs: armed
// answers, answer steps, and the same dialogs driven through their controls.
#include "platform/automation/commdlg_steps.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/commdlg/color_dialog.h"
#include "platform/commdlg/file_dialog.h"
#include "platform/core/window_class.h"
#include "platform/menu/menu_api.h"
#include "platform/menu/menu_tracker.h"
#include "platform/menu/scripted_steps.h"
#include "platform/msgbox/message_box.h"
#include "platform/platform.h"

namespace fs = std::filesystem;
using namespace qvp;
namespace qa = qvp::automation;

namespace {

constexpr MenuItemTemplate kItems[] = {
    {MF_STRING, 9667, "At the &End"},
    {MF_STRING | MF_GRAYED, 9668, "&After Selection"},
    {MF_STRING, 9669, "&Before Selection"},
};
constexpr MenuItemTemplate kBar[] = {{MF_POPUP, 0, "_PopUp", kItems}};
constexpr MenuTemplate kMenu{9603, kBar};

class CommonAnswersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bar_ = LoadMenuIndirect(&kMenu);
    char tmpl[] = "/tmp/qvp-answers-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    std::ofstream(dir_ / "old.qvp") << "x";
  }
  void TearDown() override {
    DestroyMenu(bar_);
    fs::remove_all(dir_);
  }
  UINT TrackMenu() {
    return static_cast<UINT>(TrackPopupMenu(GetSubMenu(bar_, 0), TPM_RETURNCMD, 100, 100, 0, owner_, nullptr));
  }
  qvp::testing_support::TestOwner ownerWindow_{"Palette"};
  HWND owner_ = ownerWindow_.hwnd();
  HMENU bar_ = nullptr;
  fs::path dir_;
};

TEST_F(CommonAnswersTest, ArmedAnswersAreTakenAsThePiecesOpen) {
  qa::Script script;
  qa::Answer yes;
  yes.code = IDYES;
  qa::Answer before;
  before.code = 9669;
  qa::Answer colour;
  colour.colour = RGB(10, 20, 30);
  // The box is open before the script starts: it takes its answer when its loop next goes
  // idle (after the Shift key's messages); the menu and the colour dialog open after the
  // answers were armed and take them as they show.
  script.answer("messagebox", yes).answer("menu", before).answer("colour", colour).key(0x10);
  int box = 0;
  UINT command = 0;
  CHOOSECOLOR cc;
  cc.hwndOwner = owner_;
  BOOL chosen = FALSE;
  const qa::RunResult result = qa::Run(script, [&] {
    box = MessageBox(owner_, "Apply?", "Palette", MB_YESNO | MB_ICONQUESTION);
    command = TrackMenu();
    chosen = ChooseColor(&cc);
  });
  EXPECT_TRUE(result) << result.message();
  EXPECT_EQ(box, IDYES);
  EXPECT_EQ(command, 9669u);
  EXPECT_TRUE(chosen);
  EXPECT_EQ(cc.rgbResult, RGB(10, 20, 30));
  ASSERT_EQ(qa::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(qa::MessageBoxesShown()[0].text, "Apply?");
  EXPECT_EQ(qa::MessageBoxesShown()[0].answer, IDYES);
}

TEST_F(CommonAnswersTest, FileAnswerStepKeepsTheOverwriteCheck) {
  const std::string target = (dir_ / "old").string();
  qa::Script script;
  script.add(qa::AnswerFileDialogStep(target))  // "old" + ".qvp" exists: the dialog asks
      .add(qa::AnswerMessageBoxStep(IDYES));
  FileDialog dlg(false, "qvp", nullptr, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                 "Palette Files (*.qvp)|*.qvp||", owner_);
  int answer = 0;
  const qa::RunResult result = qa::Run(script, [&] { answer = dlg.DoModal(); });
  EXPECT_TRUE(result) << result.message();
  EXPECT_EQ(answer, IDOK);
  EXPECT_EQ(dlg.GetPathName(), target + ".qvp");
  ASSERT_EQ(qa::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(qa::MessageBoxesShown()[0].text, target + ".qvp already exists.\nDo you want to replace it?");
}

TEST_F(CommonAnswersTest, DialogsDrivenThroughTheirControls) {
  qa::Script script;
  script.click(qa::Target(edt1))
      .typeText("fresh")
      .click(qa::Target(IDOK))              // the save dialog accepts a new name
      .click(qa::Target(COLOR_MIX))         // then the colour dialog: open the custom part
      .click(qa::Target(COLOR_RED))
      .key(0x41, qa::kCtrl)                 // Ctrl+A selects the field's text
      .typeText("77")
      .key(0x0D);                           // Enter: OK
  FileDialog save(false, "qvp", nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, nullptr, owner_);
  save.ofn().lpstrInitialDir = nullptr;
  const std::string folder = dir_.string();
  save.ofn().lpstrInitialDir = folder.c_str();
  ColorDialog colour(RGB(0, 0, 0), 0, owner_);
  int saved = 0, coloured = 0;
  const qa::RunResult result = qa::Run(script, [&] {
    saved = save.DoModal();
    coloured = colour.DoModal();
  });
  EXPECT_TRUE(result) << result.message();
  EXPECT_EQ(saved, IDOK);
  EXPECT_EQ(save.GetPathName(), folder + "/fresh.qvp");
  EXPECT_EQ(coloured, IDOK);
  EXPECT_EQ(colour.GetColor(), RGB(77, 0, 0));
}

TEST_F(CommonAnswersTest, StepsFailClearlyWhenTheirPieceIsNotOpen) {
  qa::Script script;
  script.add(qa::AnswerMessageBoxStep(IDOK));  // a menu is open, not a box
  UINT command = 1;
  const qa::RunResult result = qa::Run(script, [&] { command = TrackMenu(); });
  EXPECT_FALSE(result);
  EXPECT_NE(result.message().find("no message box is open to answer 1 (open: popup menu)"), std::string::npos)
      << result.message();
  EXPECT_EQ(command, 0u);  // the menu ended as dismissed
}

TEST_F(CommonAnswersTest, GreyMenuCommandsCannotBeChosen) {
  UINT command = 1;
  qa::Script grey;
  grey.add(qa::ChooseMenuCommandStep(9668));
  const qa::RunResult greyResult = qa::Run(grey, [&] { command = TrackMenu(); });
  EXPECT_FALSE(greyResult);
  EXPECT_NE(greyResult.message().find("menu command 9668 is disabled"), std::string::npos) << greyResult.message();
}

}  // namespace
