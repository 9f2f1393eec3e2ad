/*
 * Runs a modal colour dialog for a CHOOSECOLOR request, with ColorDialog as a wrapper that keeps
 * the request between calls. While the dialog runs, its window is registered in one shared list,
 * through which the free functions at the end find, answer or cancel the top one. Failure and
 * cancelling both return FALSE and differ only in the extended error.
 */
#include "platform/commdlg/color_dialog.h"

#include <array>
#include <cstdio>
#include <vector>

#include "platform/commdlg/color_dialog_window.h"
#include "platform/commdlg/commdlg_error.h"
#include "platform/commdlg/open_dialogs.h"
#include "platform/msgbox/message_box.h"

namespace qvp {

namespace {

commdlg_detail::OpenDialogs<ColorDialogWindow>& Open() {
  static commdlg_detail::OpenDialogs<ColorDialogWindow> open;
  return open;
}

std::string Hex(COLORREF c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%06X", static_cast<unsigned>(c & 0xFFFFFF));
  return buf;
}

}  // namespace

BOOL ChooseColor(CHOOSECOLOR* cc) {
  using commdlg_detail::SetExtendedError;
  // Cleared first, so that a plain cancel leaves 0; DoModal relies on this to tell it from a
  // failure.
  SetExtendedError(0);
  if (cc == nullptr || cc->lStructSize != sizeof(CHOOSECOLOR)) {
    SetExtendedError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  std::array<COLORREF, ColorDialogWindow::kCustomCount> custom{};
  custom.fill(RGB(255, 255, 255));
  // The caller's array must hold kCustomCount entries; without one the dialog starts with white.
  if (cc->lpCustColors) std::copy(cc->lpCustColors, cc->lpCustColors + custom.size(), custom.begin());
  ColorDialogWindow window(cc->rgbResult, cc->Flags, custom);
  int result = 0;
  {
    // The inner block limits the registration to the time Run is active.
    commdlg_detail::OpenDialogs<ColorDialogWindow>::Scope open(Open(), &window);
    result = window.Run(cc->hwndOwner);
  }
  if (result == 0) {
    SetExtendedError(CDERR_INITIALIZATION);
    return FALSE;
  }
  // Cancelling leaves the caller's colour and custom colours as they were, since both are written
  // only below.
  if (result != IDOK) return FALSE;
  cc->rgbResult = window.color();
  if (cc->lpCustColors) std::copy(window.customColors().begin(), window.customColors().end(), cc->lpCustColors);
  return TRUE;
}

ColorDialog::ColorDialog(COLORREF initial, DWORD flags, HWND parent) {
  cc_.hwndOwner = parent;
  cc_.rgbResult = initial;
  // The flag is added so that the initial colour counts even if the caller did not ask for it.
  cc_.Flags = flags | CC_RGBINIT;
  cc_.lpCustColors = GetSavedCustomColors();
}

int ColorDialog::DoModal() {
  if (ChooseColor(&cc_)) return IDOK;
  // Yields 0 for a failed dialog and IDCANCEL for a dismissed one.
  return CommDlgExtendedError() != 0 ? 0 : IDCANCEL;
}

void ColorDialog::SetCurrentColor(COLORREF color) { cc_.rgbResult = color; }

COLORREF* ColorDialog::GetSavedCustomColors() {
  // One array serves every ColorDialog for the life of the process, so custom colours confirmed in
  // one appear in the next.
  static std::array<COLORREF, ColorDialogWindow::kCustomCount> saved = [] {
    std::array<COLORREF, ColorDialogWindow::kCustomCount> a{};
    a.fill(RGB(255, 255, 255));
    return a;
  }();
  return saved.data();
}

HWND GetActiveColorDialog() { return Open().TopWindow(); }

BOOL AnswerColorDialog(COLORREF color, std::string* error) {
  return Open().WithTop("no colour dialog is open to answer with " + Hex(color), error,
                        [&](ColorDialogWindow& w) { w.ChooseAndConfirm(color); });
}

BOOL CancelColorDialog(std::string* error) {
  return Open().WithTop("no colour dialog is open to cancel", error, [](ColorDialogWindow& w) { w.End(IDCANCEL); });
}

}  // namespace qvp
