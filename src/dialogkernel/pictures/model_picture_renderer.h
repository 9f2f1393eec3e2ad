// Renders the field pictures of the colour-model views that the dialogs take ready-made:
// 0 CMY cube, 1 CMYK cube, 2 HSB brightness-based field, 3 HSB wheel, 4 RGB cube.
#pragma once

#include <cstdint>
#include <optional>

#include "dialogkernel/pictures/picture_canvas.h"
#include "dialogkernel/pictures/view_layout.h"

namespace qvdk {

constexpr int32_t kModelPictureCount = 5;

// True for the cube pictures (CMY, CMYK, RGB), whose field follows the cube layout rule.
bool IsCubeModel(int32_t model);

// The picture of `model` for a field of `field` pixels, at full brightness; nullopt for an
// unknown model or an empty field.
std::optional<PictureCanvas> RenderModelPicture(int32_t model, PixelSize field);

}  // namespace qvdk
