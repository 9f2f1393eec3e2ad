// C entry points of the pre-rendered model pictures: each call hands out a fresh copy of
// the cached picture in a bitmap the caller owns.
#include "dialogkernel/kernel_state.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvtoolkit/qvkernel.h"

namespace {

int32_t LoadPicture(QvBitmap* bitmap, int32_t model, qvdk::PictureSize size) {
    if (bitmap == nullptr || model < 0 || model >= qvdk::kModelPictureCount) return QV_ERR_INV_PARAMETER;
    const qvdk::PictureCanvas* picture = qvdk::State().pictures.Picture(size, model);
    if (picture == nullptr) return QV_FAILURE;  // no dialog font to measure with
    return qvk_alloc_bitmap(bitmap, QV_BITMAP_RECORD_SIZE, QV_MEMORY_CONVENTIONAL, picture->width(),
                            picture->height(), 24, QV_ORDER_BGR, picture->data(), QV_VIEW_TOP_LEFT,
                            picture->stride(), 0);
}

}  // namespace

extern "C" {

int32_t qvdk_load_picker_model_picture(QvBitmap* bitmap, int32_t model) {
    return LoadPicture(bitmap, model, qvdk::PictureSize::ColorPicker);
}

int32_t qvdk_load_palette_model_picture(QvBitmap* bitmap, int32_t model) {
    return LoadPicture(bitmap, model, qvdk::PictureSize::PaletteEditor);
}

}  // extern "C"
