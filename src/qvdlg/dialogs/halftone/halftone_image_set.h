// HalftoneImageSet: the host's image set of the Halftone dialog, read with care. Nothing is
// read past the host's array, an entry's bitmap counts only when its record can be read and
// owns pixels, and names are read to a bounded length. The set stays the host's: nothing in
// it is ever written or freed.
#pragma once

#include <cstdint>
#include <string>

#include "qvdlg/qvdlg.h"

namespace qvdlg {

class HalftoneImageSet {
public:
    HalftoneImageSet() = default;
    // Empty when `set` is null, or it or its array of entries cannot be read.
    explicit HalftoneImageSet(const QvHalftoneImageSet* set);

    uint32_t count() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The bitmap of entry `i` when it is readable and allocated; null otherwise.
    const QvBitmap* Bitmap(uint32_t i) const;
    // The entry's name (UTF-8); empty when it has none that can be read.
    std::string Name(uint32_t i) const;

    static constexpr size_t kMaxNameChars = 1024;  // longer names are cut

private:
    const QvHalftoneImage* images_ = nullptr;
    uint32_t count_ = 0;
};

}  // namespace qvdlg
