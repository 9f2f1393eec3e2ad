// The colour dialog: the classic function over CHOOSECOLOR, and the framework's colour
// dialog object, whose 16 custom colours are kept for the program's lifetime.
#pragma once

#include <string>

#include "platform/commdlg/commdlg_defs.h"
#include "platform/dialog/dialog_defs.h"  // IDOK, IDCANCEL
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// TRUE after OK with rgbResult (and lpCustColors, when given) filled; FALSE after Cancel
// (CommDlgExtendedError 0) or on failure (CDERR_STRUCTSIZE, CDERR_INITIALIZATION).
BOOL ChooseColor(CHOOSECOLOR* cc);

class ColorDialog {
 public:
  explicit ColorDialog(COLORREF initial = 0, DWORD flags = 0, HWND parent = nullptr);
  // IDOK or IDCANCEL (0 when the dialog could not be shown).
  int DoModal();
  COLORREF GetColor() const { return cc_.rgbResult; }
  void SetCurrentColor(COLORREF color);
  // The custom colours shared by every colour dialog object.
  static COLORREF* GetSavedCustomColors();
  CHOOSECOLOR& cc() { return cc_; }

 private:
  CHOOSECOLOR cc_;
};

// For the automation driver and tests.
HWND GetActiveColorDialog();
BOOL AnswerColorDialog(COLORREF color, std::string* error);
BOOL CancelColorDialog(std::string* error);

}  // namespace qvp
QVP_EXPORT_END
