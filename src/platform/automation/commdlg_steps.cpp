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
  if (error) *error = "unknown answer kind";
  return FALSE;
}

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
