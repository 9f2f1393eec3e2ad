// The demo's built-in image set for the Halftone dialog's pattern type: ten 3 x 3 grey
// patterns, "Pattern 0" (all black) to "Pattern 9" (all white), each lighting one more
// cell in a clustered order, so that dimension 3 (3 x 3 + 1 patterns) shows dots that grow
// from the cell's centre. The set owns its bitmaps and names; a host hands the dialog the
// record from set().
#pragma once

#include <array>
#include <string>

#include "qvdlg/qvdlg.h"

namespace qvdemo {

class PatternSet {
public:
    static constexpr int kCount = 10, kSide = 3;

    PatternSet();
    ~PatternSet();
    PatternSet(const PatternSet&) = delete;
    PatternSet& operator=(const PatternSet&) = delete;

    QvHalftoneImageSet* set() { return &set_; }

private:
    std::array<QvBitmap, kCount> bitmaps_{};
    std::array<std::wstring, kCount> names_;
    std::array<QvHalftoneImage, kCount> images_{};
    QvHalftoneImageSet set_{};
};

}  // namespace qvdemo
