/*
 * Turns a bitmap or its region into the largest window size, and that into a smoothing range whose
 * maximum plus 1 still fits both limits, as the dialog needs when it raises width and height.
 */
#include "qvdlg/dialogs/local_histo/local_histo_limits.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "qvdlg/dialogs/local_histo/local_histo_ids.h"
#include "qvtoolkit/qvdisplay.h"
#include "qvtoolkit/qvkernel.h"

namespace qvdlg {

LocalHistoLimits LocalHistoLimits::Of(const QvBitmap* bitmap)
{
    constexpr int32_t kUnlimited = std::numeric_limits<int32_t>::max();
    if (!bitmap || qvk_check_bitmap(bitmap) != 1)  // none, or not an image (the record's flags did not ask for one)
        return {kUnlimited, kUnlimited};
    if (qvdsp_has_region(bitmap) == 1) {
        QVRECT bounds{0, 0, 0, 0};
        qvdsp_get_region_bounds(bitmap, nullptr, &bounds);  // unscaled, unshifted
        const int32_t w = bounds.right - bounds.left, h = bounds.bottom - bounds.top;
        if (w == 0 || h == 0)
            return {bitmap->width - 1, bitmap->height - 1};
        // The height difference can be negative, hence the absolute value: x 10 to 110 and y 70 to
        // 20 give 99 and 49.
        return {w - 1, std::abs(h) - 1};
    }
    return {bitmap->width, bitmap->height};
}

SmoothRange SmoothRangeFor(const LocalHistoLimits& limits)
{
    const int32_t m = std::min(limits.width, limits.height);
    if (m >= local_histo_ids::kSmoothMaximum + 1)
        return {true, local_histo_ids::kSmoothMaximum};
    if (m < 2)
        return {false, 0};
    // Limits of 6 and 8 give 0 .. 5.
    return {true, m - 1};
}

}  // namespace qvdlg
