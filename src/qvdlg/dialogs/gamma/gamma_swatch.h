// CQVGammaSwatch: the calibration swatch beside each gamma value of the Gamma Adjustment
// dialog, bound to a framed static of the template. Over its whole client area a fine
// checkerboard of the pure channel colour and black (every pixel whose row plus column is
// even has the colour), whose average is half the channel's light on any display; in its
// middle, from a quarter to three quarters of the client area in each direction, a flat
// patch of the half-intensity colour that the display library paints with the channel's
// gamma. The user matches the patch to the checkerboard.
//
// The swatch paints itself (the dialog only sets its gamma), so the static's own painting
// never covers the pictures.
#pragma once

#include <cstdint>

#include "platform/framework/window_object.h"
#include "qvdlg/framework/bitmap_holder.h"

namespace qvdlg {

class CQVGammaSwatch : public qvp::fw::WindowObject {
public:
    // Makes both 24-bit pictures for the control's client size: `pure` (0x00BBGGRR) is the
    // channel's full colour, `half` its half-intensity colour. 0 when a bitmap cannot be made.
    int Build(QVCOLORREF pure, QVCOLORREF half);
    // The patch's display gamma (gamma x 100), then a repaint.
    int SetGamma(int32_t gamma);

    const BitmapHolder& checkerboard() const { return checker_; }
    const BitmapHolder& patch() const { return patch_; }
    const qvp::RECT& patch_rect() const { return patch_rect_; }

protected:
    void OnPaint() override;
    bool OnEraseBkgnd(qvp::HDC dc) override;

private:
    BitmapHolder checker_, patch_;
    qvp::RECT patch_rect_{0, 0, 0, 0};
};

}  // namespace qvdlg
