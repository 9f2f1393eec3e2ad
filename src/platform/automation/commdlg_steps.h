// Answer steps of the automation driver for the modal pieces this part of the layer owns:
// choosing a command of the open popup menu, pressing a button of the open message box,
// answering the open file dialog with a path (its flags' checks still apply, so a refusal
// or an overwrite question appears as a message box the script then answers) or with
// Cancel, and answering the open colour dialog with a colour or with Cancel.
//
// Each acts on the innermost open piece of its kind, as a user would, and fails with a
// reason naming what was missing. The driver runs them as script steps; tests may call
// them directly from a starvation handler.
#pragma once

#include <string>

#include "platform/types.h"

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

// A short description of the menus, message boxes and common dialogs open now, innermost
// first, for the driver's failure messages ("" when none is).
std::string DescribeOpenCommonUi();

}  // namespace qvp::automation
