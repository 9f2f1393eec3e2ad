/*
 * Maps an answer record to the call that operates the open menu, message box, file dialog or
 * colour dialog, and wraps that as a script step. The builder functions fill a CommonAnswer and go
 * through AnswerStep, so they all end in a CommonAnswerStep, whose run hands the record to
 * RunCommonAnswer. A refusal comes back as an error text, which the step joins with its own
 * description and the list of open pieces before it reports to the driver.
 */
#include "platform/automation/commdlg_steps.h"

#include "platform/commdlg/color_dialog.h"
#include "platform/commdlg/file_dialog.h"
#include "platform/core/window_api.h"
#include "platform/menu/menu_tracker.h"
#include "platform/msgbox/message_box.h"

namespace qvp::automation {

BOOL RunCommonAnswer(const CommonAnswer& answer, std::string* error) {
  switch (answer.kind) {
    case CommonAnswer::MenuCommand: return ChooseTrackedMenuCommand(answer.id, error);
    case CommonAnswer::MessageBoxButton: return AnswerMessageBox(static_cast<int>(answer.id), error);
    case CommonAnswer::FilePath: return AnswerFileDialog(answer.path, error);
    case CommonAnswer::FileCancel: return CancelFileDialog(error);
    case CommonAnswer::Color: return AnswerColorDialog(answer.color, error);
    case CommonAnswer::ColorCancel: return CancelColorDialog(error);
  }
  // Reached only when kind holds a value outside the enum, since each enumerator returns above.
  if (error) *error = "unknown answer kind";
  return FALSE;
}

namespace {

class CommonAnswerStep : public Step {
 public:
  explicit CommonAnswerStep(CommonAnswer answer) : answer_(std::move(answer)) {}

  std::string describe() const override {
    switch (answer_.kind) {
      case CommonAnswer::MenuCommand: return "choose menu command " + std::to_string(answer_.id);
      case CommonAnswer::MessageBoxButton: return "answer the message box with " + std::to_string(answer_.id);
      case CommonAnswer::FilePath: return "answer the file dialog with \"" + answer_.path + "\"";
      case CommonAnswer::FileCancel: return "cancel the file dialog";
      case CommonAnswer::Color: return "answer the colour dialog with colour " + std::to_string(answer_.color);
      case CommonAnswer::ColorCancel: return "cancel the colour dialog";
    }
    return "answer";
  }

  bool run(Driver& driver) override {
    std::string error;
    if (RunCommonAnswer(answer_, &error)) return true;
    // Queried after the attempt, so the message shows what is open at the time of the failure, for
    // example a message box in front of the expected file dialog.
    const std::string open = DescribeOpenCommonUi();
    driver.fail(describe() + ": " + error + (open.empty() ? "" : " (open: " + open + ")"));
    // False makes the driver abort the run, and the remaining steps are not performed.
    return false;
  }

 private:
  CommonAnswer answer_;
};

}  // namespace

std::shared_ptr<Step> AnswerStep(CommonAnswer answer) { return std::make_shared<CommonAnswerStep>(std::move(answer)); }

std::shared_ptr<Step> ChooseMenuCommandStep(UINT id) {
  CommonAnswer a;
  a.kind = CommonAnswer::MenuCommand;
  a.id = id;
  return AnswerStep(std::move(a));
}

std::shared_ptr<Step> AnswerMessageBoxStep(int id) {
  CommonAnswer a;
  a.kind = CommonAnswer::MessageBoxButton;
  // The record has one unsigned id for menus and message boxes; RunCommonAnswer casts it back to
  // int for the box.
  a.id = static_cast<UINT>(id);
  return AnswerStep(std::move(a));
}

std::shared_ptr<Step> AnswerFileDialogStep(std::string path) {
  CommonAnswer a;
  a.kind = CommonAnswer::FilePath;
  a.path = std::move(path);
  return AnswerStep(std::move(a));
}

std::shared_ptr<Step> AnswerColorDialogStep(COLORREF color) {
  CommonAnswer a;
  a.kind = CommonAnswer::Color;
  a.color = color;
  return AnswerStep(std::move(a));
}

// Asks for each kind in a fixed order and names at most one piece per kind, so two nested message
// boxes give a single entry.
std::string DescribeOpenCommonUi() {
  std::string out;
  auto add = [&out](const std::string& what) { out += (out.empty() ? "" : ", ") + what; };
  if (HWND box = GetActiveMessageBox()) add("message box \"" + GetWindowTextString(box) + "\"");
  if (GetTrackedMenu()) add("popup menu");
  if (HWND file = GetActiveFileDialog()) add("file dialog \"" + GetWindowTextString(file) + "\"");
  if (GetActiveColorDialog()) add("colour dialog");
  return out;
}

}  // namespace qvp::automation
