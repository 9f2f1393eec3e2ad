// The pre-rendered model pictures for the two view sizes the dialogs use, rendered on first
// request and kept until the kernel shuts down.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "dialogkernel/pictures/model_picture_renderer.h"

namespace qvdk {

enum class PictureSize : uint8_t {
    ColorPicker,     // views of 135 x 125 dialog units
    PaletteEditor,   // views of 127 x 130 dialog units
};

class ModelPictureCache {
public:
    // The view size in dialog units.
    static PixelSize ViewDialogUnits(PictureSize size);
    // The field of that view in pixels, with the dialog units of "MS Sans Serif" 8 pt; nullopt
    // when that font cannot be made.
    std::optional<PixelSize> FieldPixels(PictureSize size, int32_t model);

    // The picture, rendered now when needed; null for an unknown model or without the font.
    const PictureCanvas* Picture(PictureSize size, int32_t model);

    void Clear();

private:
    std::optional<PixelSize> BaseUnits();

    std::optional<PixelSize> base_units_;
    std::array<std::array<std::optional<PictureCanvas>, kModelPictureCount>, 2> pictures_;
};

}  // namespace qvdk
