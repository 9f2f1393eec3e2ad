#include "platform/commdlg/color_dialog.h"

#include <array>
#include <cstdio>
#include <vector>

#include "platform/commdlg/color_dialog_window.h"
#include "platform/commdlg/commdlg_error.h"
#include "platform/msgbox/message_box.h"

namespace qvp {

namespace {

std::vector<ColorDialogWindow*>& OpenDialogs() {
  static std::vector<ColorDialogWindow*> open;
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
  SetExtendedError(0);
  if (cc == nullptr || cc->lStructSize != sizeof(CHOOSECOLOR)) {
    SetExtendedError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  std::array<COLORREF, ColorDialogWindow::kCustomCount> custom{};
  custom.fill(RGB(255, 255, 255));
  if (cc->lpCustColors) std::copy(cc->lpCustColors, cc->lpCustColors + custom.size(), custom.begin());
  ColorDialogWindow window(cc->rgbResult, cc->Flags, custom);
  OpenDialogs().push_back(&window);
  const int result = window.Run(cc->hwndOwner);
  OpenDialogs().pop_back();
  if (result == 0) {
    SetExtendedError(CDERR_INITIALIZATION);
    return FALSE;
  }
  if (result != IDOK) return FALSE;
  cc->rgbResult = window.color();
  if (cc->lpCustColors) std::copy(window.customColors().begin(), window.customColors().end(), cc->lpCustColors);
  return TRUE;
}

ColorDialog::ColorDialog(COLORREF initial, DWORD flags, HWND parent) {
  cc_.hwndOwner = parent;
  cc_.rgbResult = initial;
  cc_.Flags = flags | CC_RGBINIT;
  cc_.lpCustColors = GetSavedCustomColors();
}

int ColorDialog::DoModal() {
  if (ChooseColor(&cc_)) return IDOK;
  return CommDlgExtendedError() != 0 ? 0 : IDCANCEL;
}

void ColorDialog::SetCurrentColor(COLORREF color) { cc_.rgbResult = color; }

COLORREF* ColorDialog::GetSavedCustomColors() {
  static std::array<COLORREF, ColorDialogWindow::kCustomCount> saved = [] {
    std::array<COLORREF, ColorDialogWindow::kCustomCount> a{};
    a.fill(RGB(255, 255, 255));
    return a;
  }();
  return saved.data();
}

HWND GetActiveColorDialog() {
  const auto& open = OpenDialogs();
  return open.empty() ? nullptr : open.back()->hwnd();
}

BOOL AnswerColorDialog(COLORREF color, std::string* error) {
  const auto& open = OpenDialogs();
  if (open.empty() || open.back()->hwnd() == nullptr) {
    if (error) *error = "no colour dialog is open to answer with " + Hex(color);
    return FALSE;
  }
  open.back()->ChooseAndConfirm(color);
  return TRUE;
}

BOOL CancelColorDialog(std::string* error) {
  const auto& open = OpenDialogs();
  if (open.empty() || open.back()->hwnd() == nullptr) {
    if (error) *error = "no colour dialog is open to cancel";
    return FALSE;
  }
  open.back()->End(IDCANCEL);
  return TRUE;
}

}  // namespace qvp
