/*
 * Builds ten small grey bitmaps in which pattern k has k white cells, and links them into the
 * record that set() hands out. The record points into this object's own arrays, so the object must
 * outlive its use by a dialog, and a copy would point at the wrong owner.
 */
#include "pattern_set.h"

#include "qvtoolkit/qvkernel.h"

namespace qvdemo {

namespace {
// The order in which the cells light: the centre, the edges' middles, then the corners.
constexpr int kOrder[PatternSet::kSide * PatternSet::kSide][2] = {{1, 1}, {0, 1}, {1, 2}, {2, 1}, {1, 0},
                                                                  {0, 0}, {2, 2}, {0, 2}, {2, 0}};
}  // namespace

PatternSet::PatternSet()
{
    for (int k = 0; k < kCount; ++k) {
        QvBitmap& b = bitmaps_[k];
        if (qvk_alloc_bitmap(&b, sizeof b, 1, kSide, kSide, 8, QV_ORDER_GRAY, nullptr, 1, 0, 0) == QV_SUCCESS)
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x)
                    qvk_put_pixel(&b, y, x, 0);
        // Pattern 2 lights (1, 1) and (0, 1), given as row and column; pattern 9 lights all nine.
        for (int i = 0; i < k; ++i)
            qvk_put_pixel(&b, kOrder[i][0], kOrder[i][1], QV_RGB(255, 255, 255));
        names_[k] = L"Pattern " + std::to_wstring(k);
        images_[k].bitmap = &b;
        images_[k].name = names_[k].c_str();
    }
    set_.images = images_.data();
    set_.count = kCount;
}

PatternSet::~PatternSet()
{
    for (QvBitmap& b : bitmaps_)
        qvk_free_bitmap(&b);
}

}  // namespace qvdemo
