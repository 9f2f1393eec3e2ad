/*
 * Renders a model picture on first request and returns a pointer into its slot, valid until
 * Clear(). Picture() gets the field size from FieldPixels(), which scales the view's dialog units
 * by the font measurements of BaseUnits(). Clear() empties the slots but keeps those measurements.
 */
#include "dialogkernel/pictures/model_picture_cache.h"

#include "dialogkernel/font/dialog_font.h"
#include "platform/gdi/objects.h"
#include "platform/text/font.h"

namespace qvdk {

PixelSize ModelPictureCache::ViewDialogUnits(PictureSize size) {
    return size == PictureSize::ColorPicker ? PixelSize{135, 125} : PixelSize{127, 130};
}

std::optional<PixelSize> ModelPictureCache::BaseUnits() {
    if (base_units_) return base_units_;
    // The views measure dialog units with the font of their hidden template, whatever
    // dialog font the host chose.
    DialogFont font;
    font.ChooseDefault();
    int cx = 0, cy = 0;
    if (qvp::HFONT handle = font.Handle();
        handle != nullptr && qvp::DialogBaseUnitsForFont(handle, &cx, &cy) && cx > 0 && cy > 0) {
        // Stored only on success, so a failed measurement is tried again on the next call.
        base_units_ = PixelSize{cx, cy};
    }
    // Needed on both outcomes, because the destructor of DialogFont does not delete the font
    // object.
    font.Release();
    return base_units_;
}

std::optional<PixelSize> ModelPictureCache::FieldPixels(PictureSize size, int32_t model) {
    const auto units = BaseUnits();
    if (!units) return std::nullopt;
    const PixelSize du = ViewDialogUnits(size);
    return FieldSize(ViewPixelSize(du.width, du.height, units->width, units->height), IsCubeModel(model));
}

const PictureCanvas* ModelPictureCache::Picture(PictureSize size, int32_t model) {
    if (model < 0 || model >= kModelPictureCount) return nullptr;
    auto& slot = pictures_[static_cast<size_t>(size)][static_cast<size_t>(model)];
    if (!slot) {
        const auto field = FieldPixels(size, model);
        if (!field) return nullptr;
        slot = RenderModelPicture(model, *field);
    }
    return slot ? &*slot : nullptr;
}

void ModelPictureCache::Clear() {
    for (auto& row : pictures_) {
        for (auto& slot : row) slot.reset();
    }
}

}  // namespace qvdk
