// Answer steps of the automation driver for the modal pieces this part of the layer owns:
// choosing a command of the open popup menu, pressing a button of the open message box,
// answering the open file dialog with a path (its flags' checks still apply, so a refusal
// or an overwrite question appears as a message box the script then answers) or with
// Cancel, and answering the open colour dialog with a colour or with Cancel.
//
// Each acts on the innermost open piece of its kind, as a user would, and fails with a
// reason naming what was missing. As script steps (AnswerStep) they run when a loop of
// that piece waits for input; a script can instead arm an answer before the piece opens
// (Script::answer with "menu", "messagebox", "file" or "colour"), which the piece takes
// as it appears.
#pragma once

#include <memory>
#include <string>

#include "platform/types.h"
#include "qvplatform/qvp_automation.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::automation {

struct CommonAnswer {
  enum Kind {
    MenuCommand,       // `id`: a command at any depth of the tracked menu
    MessageBoxButton,  // `id`: IDOK, IDCANCEL, IDYES, IDNO, ...
    FilePath,          // `path`: typed into the name box, then OK
    FileCancel,
    Color,             // `color`: set in the fields, then OK
    ColorCancel,
  };
  Kind kind = MenuCommand;
  UINT id = 0;
  std::string path;
  COLORREF color = 0;
};

// Performs the answer; FALSE with a reason in *error when nothing of its kind is open or
// the answer does not fit (a disabled command, a button the box lacks).
BOOL RunCommonAnswer(const CommonAnswer& answer, std::string* error);

// The answer as a script step: script.add(AnswerStep({CommonAnswer::MenuCommand, 9674})).
// When nothing of its kind is open the step fails the run with the reason.
std::shared_ptr<Step> AnswerStep(CommonAnswer answer);
std::shared_ptr<Step> ChooseMenuCommandStep(UINT id);
std::shared_ptr<Step> AnswerMessageBoxStep(int id);
std::shared_ptr<Step> AnswerFileDialogStep(std::string path);
std::shared_ptr<Step> AnswerColorDialogStep(COLORREF color);

// A short description of the menus, message boxes and common dialogs open now, innermost
// first, for the driver's failure messages ("" when none is).
std::string DescribeOpenCommonUi();

}  // namespace qvp::automation
QVP_EXPORT_END
