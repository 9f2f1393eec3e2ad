// An ordered list of handle copies of bitmap records (see the bitmap lists of qvkernel.h).
#pragma once

#include <cstdint>
#include <vector>

#include "qvtoolkit/qvbitmap.h"

namespace qvt {

class BitmapList {
public:
    uint32_t count() const { return static_cast<uint32_t>(items_.size()); }
    // Inserts before `position`; a position at or past the end appends.
    void insert(uint32_t position, const QvBitmap& record);
    // The item at position (must be < count()).
    const QvBitmap& at(uint32_t position) const { return items_[position]; }
    void remove(uint32_t position);

private:
    std::vector<QvBitmap> items_;
};

// The live list a handle names, or nullptr.
BitmapList* find_bitmap_list(const void* handle);

}  // namespace qvt
