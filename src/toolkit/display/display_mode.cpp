/*
 * Holds the process-wide display switches in one atomic word, so the setter and both readers work
 * from any thread without a lock.
 */
#include "toolkit/display/display_mode.h"

#include <atomic>

#include "qvtoolkit/qvdisplay.h"

namespace {

constexpr uint32_t kKnownModes = QV_DISPMODE_ORDERED_DITHER | QV_DISPMODE_FAVOR_BLACK;
std::atomic<uint32_t> g_display_mode{0};

}  // namespace

namespace qvt {

uint32_t display_mode() { return g_display_mode.load(std::memory_order_relaxed); }

}  // namespace qvt

extern "C" {

int32_t qvdsp_set_display_mode(uint32_t mask, uint32_t values)
{
    if ((mask & ~kKnownModes) != 0)
        return QV_ERR_INV_PARAMETER;
    // A failed exchange reloads current, so the merge starts again from the newest word and a
    // concurrent change to other bits survives.
    uint32_t current = g_display_mode.load();
    while (!g_display_mode.compare_exchange_weak(current, (current & ~mask) | (values & mask))) {
    }
    return QV_SUCCESS;
}

uint32_t qvdsp_get_display_mode(void) { return qvt::display_mode(); }

}  // extern "C"
