// HalftoneSelection: the images chosen for the Halftone dialog's pattern type, in the order
// of its Selected list: their indices into the image set and the imaging kernel's bitmap
// list that hands their bitmaps to the operation, always the same images in the same order.
// The list holds handle copies only; the bitmaps stay the host's.
#pragma once

#include <cstdint>
#include <vector>

#include "qvtoolkit/qvkernel.h"

namespace qvdlg {

class HalftoneSelection {
public:
    HalftoneSelection() = default;
    HalftoneSelection(const HalftoneSelection&) = delete;
    HalftoneSelection& operator=(const HalftoneSelection&) = delete;
    ~HalftoneSelection();  // frees the list itself, never a bitmap

    bool Create();
    // Image `index` with bitmap `bmp` at `position` (clamped to 0 .. size) of both; nothing
    // when the list refuses the bitmap. Answers whether it went in.
    bool Insert(int position, int32_t index, const QvBitmap* bmp);
    void Remove(int position);
    // The bitmap list emptied (when the dialog closes); the indices stay for the copy-back.
    void EmptyList();

    const std::vector<int32_t>& indices() const { return indices_; }
    int size() const { return static_cast<int>(indices_.size()); }
    QVHBITMAPLIST list() const { return list_; }
    uint32_t ListCount() const;

private:
    std::vector<int32_t> indices_;
    QVHBITMAPLIST list_ = nullptr;
};

}  // namespace qvdlg
