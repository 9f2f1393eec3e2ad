// The colour dialog's two pickers on the HLS scale of color_hls.h:
//  - the hue × saturation field (hue grows to the right, saturation upward, shown at
//    the middle luminance) with a cross-hair at the current pair;
//  - the luminance bar (240 at the top, 0 at the bottom, for the current hue and
//    saturation) with a pointer beside it at the current luminance.
// Clicks and drags (and the arrow keys) move the value and tell the parent with
// WM_COMMAND (MAKEWPARAM(id, kChanged), window).
#pragma once

#include <vector>

#include "platform/commdlg/color_hls.h"
#include "platform/core/window.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class HlsPicker : public Window {
 public:
  enum class Kind { HueSaturation, Luminance };
  static constexpr const char* kClassName = "QvpHlsPicker";
  static constexpr WORD kChanged = 1;
  static constexpr int kPointerWidth = 8;  // the luminance pointer's strip at the right

  explicit HlsPicker(Kind kind) : kind_(kind) {}
  ~HlsPicker() override;

  BOOL Create(HWND parent, int id, const RECT& rect);
  const Hls& value() const { return value_; }
  // Moves the marks (and, for the bar, repaints its colours); never notifies.
  void SetValue(const Hls& value);

  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  RECT FieldRect() const;  // where the colours are, client coordinates
  void TrackPoint(POINT client);
  void Paint(HDC dc) const;
  void PaintColors(HDC dc, const RECT& field) const;
  void Notify() const;

  Kind kind_;
  Hls value_{0, 120, 240};
  bool tracking_ = false;
};

}  // namespace qvp
QVP_EXPORT_END
