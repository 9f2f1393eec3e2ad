/*
 * Runs the open and save dialogs as a program would, through GetOpenFileName, GetSaveFileName and
 * the FileDialog object, on the headless platform. The modal call does not return until the dialog
 * ends, so each test queues its actions in ScriptedSteps first and they run while the dialog is
 * open. Steps find the dialog through GetActiveFileDialog and work its controls or answer it
 * directly. Results are read after the call from the caller's record and buffer, the extended
 * error and the list of message boxes shown.
 */
#include "platform/commdlg/file_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/controls/combobox/combobox_defs.h"
#include "platform/controls/listbox/listbox_defs.h"
#include "platform/core/window_class.h"
#include "platform/menu/scripted_steps.h"
#include "platform/msgbox/message_box.h"
#include "platform/platform.h"

namespace fs = std::filesystem;
using namespace qvp;
using qvp::testing_support::ScreenCentre;
using qvp::testing_support::ScriptedSteps;

namespace {

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/qvp-filedlg-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    fs::create_directory(dir_ / "Sub folder");
    for (const char* n : {"A.qvp", "b.qvp", "notes.txt", "Sub folder/inner.qvp"}) std::ofstream(dir_ / n) << "x";
    // The list of shown boxes outlives a single test, and tests here count its entries or read its
    // last one, so it has to start empty.
    ClearShownMessageBoxes();
    headless::RunUntilIdle();
  }
  void TearDown() override {
    fs::remove_all(dir_);
  }
  std::string Dir() const { return dir_.string(); }
  // Looks the dialog up on each call, so it is of use only inside a step, while a dialog is open.
  static HWND Control(int id) { return GetDlgItem(GetActiveFileDialog(), id); }
  static std::vector<std::string> ListedNames() {
    std::vector<std::string> out;
    HWND list = Control(lst1);
    const int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      // LB_GETTEXT is given no buffer size, so a listed name must fit in 255 characters plus the
      // null. The fixture's names are far shorter.
      char buf[256] = {};
      SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
      out.emplace_back(buf);
    }
    return out;
  }
  static void DoubleClickListItem(int index) {
    HWND list = Control(lst1);
    RECT r{};
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    // The item rectangle is in the list's client coordinates, but the simulated mouse works in
    // screen coordinates, hence the conversion below.
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(list, &p);
    headless::Click(MouseButton::Left, p);
    headless::MouseDown(MouseButton::Left, p);  // the second press within the double-click time
    headless::MouseUp(MouseButton::Left, p);
  }
  // Builds a record that points into the fixture's buffer_ and initialDir_. A later call clears
  // the same buffer, so a test must read one dialog's result before it prepares the next record.
  OPENFILENAME Record(DWORD flags, const char* filter, const char* defExt = nullptr) {
    OPENFILENAME ofn;
    ofn.hwndOwner = owner_;
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = buffer_;
    ofn.nMaxFile = sizeof buffer_;
    ofn.lpstrInitialDir = initialDir_.c_str();
    ofn.Flags = flags;
    ofn.lpstrDefExt = defExt;
    buffer_[0] = '\0';
    initialDir_ = Dir();
    // Must come after the assignment above, which may move the string's storage and leave an
    // earlier pointer dangling.
    ofn.lpstrInitialDir = initialDir_.c_str();
    return ofn;
  }

  fs::path dir_;
  std::string initialDir_;
  qvp::testing_support::TestOwner ownerWindow_{"Owner"};
  // Initialised from ownerWindow_, so it has to stay declared after it.
  HWND owner_ = ownerWindow_.hwnd();
  char buffer_[512] = {};
};

// The literal ends in one written null and the compiler adds another, which gives the double null
// that closes a pair list.
constexpr char kFilter[] = "Palette Files (*.qvp)\0*.qvp\0All Files (*.*)\0*.*\0";
constexpr DWORD kLoad = OFN_EXPLORER | OFN_NOREADONLYRETURN | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
// Differs from kLoad in two flags: a save need not name an existing file, but must ask before
// replacing one.
constexpr DWORD kSave = OFN_EXPLORER | OFN_NOREADONLYRETURN | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

TEST_F(FileDialogTest, ListFollowsTheChosenFilterAndFolders) {
  OPENFILENAME ofn = Record(kLoad, kFilter);
  ScriptedSteps steps;
  steps.Then([] {
        EXPECT_EQ(GetWindowTextString(GetActiveFileDialog()), "Open");
        // The list box shows folders in brackets and ahead of the files. notes.txt is missing
        // because the first filter is in force.
        EXPECT_EQ(ListedNames(), (std::vector<std::string>{"[Sub folder]", "A.qvp", "b.qvp"}));
        EXPECT_FALSE(IsWindowVisible(Control(chx1)));  // OFN_HIDEREADONLY
        // Choose "All Files" in the filter list with the keyboard.
        SetFocus(Control(cmb1));
        // With the focus in the filter list, Down moves to the second entry. The effect is checked
        // in the next step, once the dialog has handled the key.
        headless::Key(VK_DOWN);
      })
      .Then([] {
        EXPECT_EQ(ListedNames(), (std::vector<std::string>{"[Sub folder]", "A.qvp", "b.qvp", "notes.txt"}));
        DoubleClickListItem(0);  // into the sub-folder
      })
      .Then([] {
        EXPECT_EQ(ListedNames(), std::vector<std::string>{"inner.qvp"});
        headless::Click(MouseButton::Left, ScreenCentre(Control(psh1)));  // and up again
      })
      .Then([] {
        // The filter chosen earlier survives both folder changes: one folder and three files are
        // listed again, so index 3 is notes.txt.
        EXPECT_EQ(ListedNames().size(), 4u);
        DoubleClickListItem(3);  // a file: chosen at once
      });
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_TRUE(steps.AllRan());
  EXPECT_EQ(std::string(buffer_), Dir() + "/notes.txt");
  // Filters are counted from 1, so 2 is "All Files".
  EXPECT_EQ(ofn.nFilterIndex, 2u);
  // Both offsets count from the start of the full path: one leads to the file name, the other to
  // the character after the dot.
  EXPECT_EQ(std::string(buffer_ + ofn.nFileOffset), "notes.txt");
  EXPECT_EQ(std::string(buffer_ + ofn.nFileExtension), "txt");
}

TEST_F(FileDialogTest, OverwritePromptAsksAndNoKeepsTheDialogOpen) {
  OPENFILENAME ofn = Record(kSave, kFilter, "qvp");
  ScriptedSteps steps;
  steps.Then([] { EXPECT_TRUE(AnswerFileDialog("A", nullptr)); })  // the default extension makes it A.qvp
      .Then([this] {
        ASSERT_NE(GetActiveMessageBox(), nullptr);
        EXPECT_EQ(ShownMessageBoxes().back().text, Dir() + "/A.qvp already exists.\nDo you want to replace it?");
        EXPECT_EQ(ShownMessageBoxes().back().caption, "Save As");
        EXPECT_EQ(ShownMessageBoxes().back().type, MB_YESNO | MB_ICONEXCLAMATION);
        // Answering No refuses only this name. The modal call goes on, which lets the next step
        // type another one.
        EXPECT_TRUE(AnswerMessageBox(IDNO, nullptr));
      })
      .Then([] {
        EXPECT_NE(GetActiveFileDialog(), nullptr);  // No: back to the dialog
        SetFocus(Control(edt1));
        // The name already ends in the default extension, so none is added. The file exists, which
        // brings up a second question for the last step to answer with Y.
        headless::Type("b.qvp");
        headless::Key(VK_RETURN);
      })
      .Then([] { headless::Key('Y'); });  // replace it
  ASSERT_TRUE(GetSaveFileName(&ofn));
  EXPECT_TRUE(steps.AllRan());
  EXPECT_EQ(std::string(buffer_), Dir() + "/b.qvp");
  // One box for A.qvp, answered No, and one for b.qvp, answered Yes.
  EXPECT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(ofn.Flags & OFN_EXTENSIONDIFFERENT, 0u);
}

TEST_F(FileDialogTest, RefusalsShowAMessageAndCancelAnswersFalse) {
  OPENFILENAME ofn = Record(kLoad, kFilter);
  ScriptedSteps steps;
  steps.Then([] { AnswerFileDialog("missing.qvp", nullptr); })
      .Then([this] {
        EXPECT_EQ(ShownMessageBoxes().back().text,
                  Dir() + "/missing.qvp\nFile not found.\nPlease verify the correct file name was given.");
        // Return closes the message box only. The file dialog stays open for the next step.
        headless::Key(VK_RETURN);
      })
      .Then([] { AnswerFileDialog("no folder/x.qvp", nullptr); })
      .Then([] {
        EXPECT_NE(ShownMessageBoxes().back().text.find("Path does not exist."), std::string::npos);
        headless::Key(VK_RETURN);
      })
      .Then([] { headless::Key(VK_ESCAPE); });
  EXPECT_FALSE(GetOpenFileName(&ofn));
  // A return of FALSE with error 0 means the user cancelled; a real failure leaves a non-zero
  // code.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_TRUE(steps.AllRan());
  // The owner is disabled while a modal dialog runs, and must be usable again even after Cancel.
  EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(FileDialogTest, FrameworkObjectWithBarFilterTitleAndDefaultExtension) {
  FileDialog dlg(false, "qri", nullptr, kSave, "Intensity Curves (*.qri)|*.qri|All Files (*.*)|*.*||", owner_);
  dlg.SetTitle("Save");
  dlg.ofn().lpstrInitialDir = nullptr;
  // An absolute name, so the folder the dialog starts in does not matter. The blanks and umlauts
  // check that the name comes back unharmed with ".qri" added.
  const std::string target = Dir() + "/Kurve für Grün";
  ScriptedSteps steps;
  steps.Then([&] {
    EXPECT_EQ(GetWindowTextString(GetActiveFileDialog()), "Save");
    EXPECT_EQ(SendMessage(Control(cmb1), CB_GETCOUNT, 0, 0), 2);
    AnswerFileDialog(target, nullptr);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetPathName(), target + ".qri");
  EXPECT_EQ(dlg.GetFileName(), "Kurve für Grün.qri");
  EXPECT_EQ(dlg.GetFileExt(), "qri");
  EXPECT_EQ(dlg.GetFileTitle(), "Kurve für Grün");
}

TEST_F(FileDialogTest, BadRecordsAndSmallBuffers) {
  OPENFILENAME bad;
  // A size other than the structure's real one is rejected before any dialog opens, so this call
  // needs no steps.
  bad.lStructSize = 12;
  EXPECT_FALSE(GetOpenFileName(&bad));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
  EXPECT_FALSE(GetOpenFileName(nullptr));

  OPENFILENAME ofn = Record(kLoad, kFilter);
  // Only the stated size is small; the buffer itself has 512 bytes. The dialog accepts A.qvp, but
  // its full path cannot fit in 4, so the call fails after the choice was made.
  ofn.nMaxFile = 4;
  ScriptedSteps steps;
  steps.Then([] { AnswerFileDialog("A.qvp", nullptr); });
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);

  std::string error;
  // The previous dialog has ended, so there is nothing to answer, and the error text quotes the
  // name that was offered.
  EXPECT_FALSE(AnswerFileDialog("x", &error));
  EXPECT_EQ(error, "no file dialog is open to answer with \"x\"");
  // No script: the dialog ends as Cancel would instead of waiting for ever.
  OPENFILENAME idle = Record(kLoad, kFilter);
  EXPECT_FALSE(GetOpenFileName(&idle));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

}  // namespace
