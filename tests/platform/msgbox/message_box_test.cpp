/*
 * Drives modal message boxes from inside their own wait loop and checks the returned answer, the
 * owner's state, and the recorded beeps and boxes. MessageBox blocks the test, so input is queued
 * as steps beforehand; the loop runs one step each time it has nothing else to do, and a box still
 * open after the last step is ended for the test. The records of beeps and shown boxes outlive a
 * single test, so the fixture clears them before each one.
 */
#include "platform/msgbox/message_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/window_class.h"
#include "platform/menu/scripted_steps.h"
#include "platform/platform.h"

using namespace qvp;
using qvp::testing_support::ScreenCentre;
using qvp::testing_support::ScriptedSteps;

namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test opens a box without its
    // owner.
    ASSERT_NE(owner_, nullptr);
    ClearShownMessageBoxes();
    ClearRecordedBeeps();
    headless::RunUntilIdle();
  }
  // Looks the button up in whichever box is open, so it works only from a step, while MessageBox
  // is still waiting. The ASSERT returns from this helper alone: the step then ends without a
  // click.
  static void ClickButton(int id) {
    HWND button = GetDlgItem(GetActiveMessageBox(), id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    headless::Click(MouseButton::Left, ScreenCentre(button));
  }
  // Must stay declared before owner_: members initialise in declaration order, and owner_ reads
  // its handle from this window.
  qvp::testing_support::TestOwner ownerWindow_{"Owner"};
  HWND owner_ = ownerWindow_.hwnd();
};

TEST_F(MessageBoxTest, AnswersByMouseAndKeyboard) {
  struct Case {
    const char* name;
    UINT type;
    std::function<void()> act;
    int answer;
  };
  // Each act has to end the box within its single step. In the Tab row the focus starts on Yes, so
  // one Tab and Enter give No; in the Space row, Right moves from OK to Cancel.
  const Case cases[] = {
      {"OK by click", MB_OK, [] { ClickButton(IDOK); }, IDOK},
      {"OK by Enter", MB_OK | MB_ICONINFORMATION, [] { headless::Key(VK_RETURN); }, IDOK},
      {"OK alone answers Esc too", MB_OK, [] { headless::Key(VK_ESCAPE); }, IDOK},
      {"Cancel by click", MB_OKCANCEL, [] { ClickButton(IDCANCEL); }, IDCANCEL},
      {"Esc is Cancel", MB_OKCANCEL | MB_ICONQUESTION, [] { headless::Key(VK_ESCAPE); }, IDCANCEL},
      {"Yes by click", MB_YESNO, [] { ClickButton(IDYES); }, IDYES},
      {"No by its letter", MB_YESNO | MB_ICONEXCLAMATION, [] { headless::Key('N'); }, IDNO},
      {"Enter takes the second default", MB_YESNO | MB_DEFBUTTON2, [] { headless::Key(VK_RETURN); }, IDNO},
      {"Tab moves to No", MB_YESNOCANCEL, [] { headless::Key(VK_TAB); headless::Key(VK_RETURN); }, IDNO},
      {"Cancel of three", MB_YESNOCANCEL | MB_ICONHAND, [] { ClickButton(IDCANCEL); }, IDCANCEL},
      {"Space on the focused button", MB_OKCANCEL, [] { headless::Key(VK_RIGHT); headless::Key(VK_SPACE); }, IDCANCEL},
      {"the close box is Cancel", MB_YESNOCANCEL, [] { PostMessage(GetActiveMessageBox(), WM_CLOSE, 0, 0); }, IDCANCEL},
      {"the driver's answer", MB_YESNO, [] { EXPECT_TRUE(AnswerMessageBox(IDNO, nullptr)); }, IDNO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each row, because its destructor removes the handler that points at this step
    // queue.
    ScriptedSteps steps;
    steps.Then(c.act);
    EXPECT_EQ(MessageBox(owner_, "Replace the palette?", "Palette", c.type), c.answer);
    EXPECT_TRUE(steps.AllRan());
    EXPECT_EQ(GetActiveMessageBox(), nullptr);
  }
}

TEST_F(MessageBoxTest, YesNoIgnoresEscAndTheCloseBox) {
  ScriptedSteps steps;
  // Separate steps matter here: the next one runs only when the loop is idle again, so Esc and
  // WM_CLOSE have both been handled before the third step looks for the box.
  steps.Then([] { headless::Key(VK_ESCAPE); })
      .Then([] { PostMessage(GetActiveMessageBox(), WM_CLOSE, 0, 0); })
      .Then([] {
        EXPECT_NE(GetActiveMessageBox(), nullptr);  // still waiting for Yes or No
        headless::Key('Y');
      });
  EXPECT_EQ(MessageBox(owner_, "Overwrite?", "Save As", MB_YESNO | MB_ICONEXCLAMATION), IDYES);
  EXPECT_TRUE(steps.AllRan());
}

TEST_F(MessageBoxTest, OwnerModalWithBeepAndRecord) {
  ScriptedSteps steps;
  // The modal state is visible only from inside the step; by the time MessageBox returns, the
  // owner is enabled and active again.
  steps.Then([&] {
    EXPECT_FALSE(IsWindowEnabled(owner_));
    HWND box = GetActiveMessageBox();
    EXPECT_EQ(GetWindowTextString(box), "Curve File Error");
    EXPECT_EQ(GetParent(box), owner_);  // owned by the dialog
    EXPECT_EQ(GetActiveWindow(), box);
    // Centred over the owner.
    RECT o{}, b{};
    GetWindowRect(owner_, &o);
    GetWindowRect(box, &b);
    // Integer halving drops half a pixel from an odd sum, hence the tolerance of one.
    EXPECT_NEAR((b.left + b.right) / 2, (o.left + o.right) / 2, 1);
    EXPECT_NEAR((b.top + b.bottom) / 2, (o.top + o.bottom) / 2, 1);
    ClickButton(IDOK);
  });
  EXPECT_EQ(MessageBox(owner_, "/tmp/x.qri was not found.", "Curve File Error", MB_OK | MB_ICONHAND), IDOK);
  EXPECT_TRUE(IsWindowEnabled(owner_));
  EXPECT_EQ(GetActiveWindow(), owner_);
  // Fatal on a wrong count, since the next line indexes the first element.
  ASSERT_EQ(RecordedBeeps().size(), 1u);
  EXPECT_EQ(RecordedBeeps()[0], MB_ICONHAND);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  const MessageBoxRecord& r = ShownMessageBoxes()[0];
  EXPECT_EQ(r.text, "/tmp/x.qri was not found.");
  EXPECT_EQ(r.caption, "Curve File Error");
  EXPECT_EQ(r.type, MB_OK | MB_ICONHAND);
  EXPECT_EQ(r.answer, IDOK);
}

TEST_F(MessageBoxTest, LongTextWrapsWithinTheWidthLimit) {
  RECT shortBox{}, longBox{};
  const std::string longText(40, 'x');
  std::string words;
  // Sixty repeats of eight characters make 480, far more than fits on one line within the limit
  // checked below.
  for (int i = 0; i < 60; ++i) words += "palette ";
  for (const auto& box : {std::pair{std::string("Short."), &shortBox}, std::pair{words, &longBox}}) {
    const std::string& text = box.first;
    RECT* rect = box.second;  // a named pointer: clang 14 captures no structured binding
    ScriptedSteps steps;
    // The box no longer exists once MessageBox returns, so its rectangle is read before Enter
    // closes it.
    steps.Then([rect] {
      GetWindowRect(GetActiveMessageBox(), rect);
      headless::Key(VK_RETURN);
    });
    MessageBox(owner_, text.c_str(), "Wrap", MB_OK | MB_ICONINFORMATION);
  }
  EXPECT_GT(RectHeight(longBox), RectHeight(shortBox) + 20);  // several lines
  EXPECT_LT(RectWidth(longBox), 520);                          // wrapped, not one long line
}

TEST_F(MessageBoxTest, NoAnswerAndBadAnswers) {
  std::string error;
  EXPECT_FALSE(AnswerMessageBox(IDOK, &error));
  // The message carries the numeric ID: IDOK is 1, and IDYES below is 6.
  EXPECT_EQ(error, "no message box is open to answer 1");
  ScriptedSteps steps;
  steps.Then([&] {
    // A refused answer leaves the box open, so MessageBox goes on waiting after this step.
    EXPECT_FALSE(AnswerMessageBox(IDYES, &error));
    EXPECT_EQ(error, "the message box has no button 6");
  });
  // The script runs dry: the box ends as its close box would (Cancel), never hanging.
  EXPECT_EQ(MessageBox(owner_, "Remove?", nullptr, MB_OKCANCEL), IDCANCEL);
  // The null caption passed above is recorded as the default title.
  EXPECT_EQ(ShownMessageBoxes().back().caption, "Error");
  EXPECT_TRUE(IsWindowEnabled(owner_));
}

}  // namespace
