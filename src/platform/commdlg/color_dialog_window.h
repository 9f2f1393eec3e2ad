// The window of the colour dialog: 48 basic colours and 16 custom colours on the left,
// and, once "Define Custom Colors >>" is pressed (or with CC_FULLOPEN), the hue ×
// saturation field, the luminance bar, the preview swatch, the Hue/Sat/Lum and
// Red/Green/Blue fields and "Add to Custom Colors" on the right.
#pragma once

#include <array>

#include "platform/commdlg/color_grid.h"
#include "platform/commdlg/color_hls.h"
#include "platform/commdlg/common_dialog_window.h"
#include "platform/commdlg/hls_picker.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class ColorDialogWindow : public CommonDialogWindow {
 public:
  static constexpr int kCustomCount = 16;

  ColorDialogWindow(COLORREF initial, DWORD flags, const std::array<COLORREF, kCustomCount>& custom);

  // IDOK, IDCANCEL, or 0 when the dialog could not be made.
  int Run(HWND owner);
  COLORREF color() const { return color_; }
  const std::array<COLORREF, kCustomCount>& customColors() const { return custom_; }
  bool expanded() const { return expanded_; }
  // Sets the colour as typing it into the RGB fields would, then presses OK (posted).
  void ChooseAndConfirm(COLORREF color);

  // The basic colours, row by row.
  static const std::array<COLORREF, 48>& BasicColors();

 protected:
  HWND CreateCustomItem(const DialogItem& item, const RECT& rect) override;
  bool OnInit() override;
  bool OnCommand(int id, int code, HWND control) override;
  void OnOk() override;
  void OnIdle() override;
  void OnPaint(HDC dc) const override;

 private:
  void Expand();
  void ShowCustomPart(bool show);
  // Makes `color` current and shows it everywhere but in `source` (the control it came from).
  void SetColor(COLORREF color, const Hls& hls, int source);
  void ReadField(int id);
  RECT SwatchRect() const;

  COLORREF color_;
  Hls hls_;
  DWORD flags_;
  std::array<COLORREF, kCustomCount> custom_;
  ColorGrid basic_;
  ColorGrid customGrid_;
  HlsPicker field_{HlsPicker::Kind::HueSaturation};
  HlsPicker lumBar_{HlsPicker::Kind::Luminance};
  bool expanded_ = false;
  bool updating_ = false;  // set while the dialog writes its own fields
  int nextCustom_ = 0;
};

}  // namespace qvp
QVP_EXPORT_END
