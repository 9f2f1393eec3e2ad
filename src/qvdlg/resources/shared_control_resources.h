// Bitmaps of the shared controls' users: the remapping dialogs' flip pictures (19 × 19
// arrows: to the four corners, up and down, left and right; one set per dialog) and their
// curve-mode pictures (four 16 × 16 images in list order: curve points, line points,
// exponential, logarithm). Light grey 0xC0C0C0 is the transparent colour of all of them.
#pragma once

#include "platform/resources/resource_types.h"

namespace qvdlg {

inline constexpr qvp::COLORREF kBitmapMaskGrey = 0xC0C0C0;
inline constexpr int kFlipBitmapSize = 19;
inline constexpr int kModeImageSize = 16, kModeImageCount = 4;

// Remap Intensity.
inline constexpr qvp::UINT kIntensityFlipBothBitmapId = 10900;
inline constexpr qvp::UINT kIntensityFlipVerticalBitmapId = 10901;
inline constexpr qvp::UINT kIntensityFlipHorizontalBitmapId = 10902;
inline constexpr qvp::UINT kIntensityModeBitmapId = 10903;
// Remap Hue.
inline constexpr qvp::UINT kHueFlipBothBitmapId = 10800;
inline constexpr qvp::UINT kHueModeBitmapId = 10801;
inline constexpr qvp::UINT kHueFlipVerticalBitmapId = 10802;
inline constexpr qvp::UINT kHueFlipHorizontalBitmapId = 10803;

extern const qvp::BitmapResource kSharedControlBitmaps[8];

}  // namespace qvdlg
