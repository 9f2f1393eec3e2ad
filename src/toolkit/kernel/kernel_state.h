// The imaging kernel's process-wide state, in one place: the current status callback, the
// pool of spare pixel blocks and the live bitmap lists.
#pragma once

#include <mutex>
#include <unordered_set>

#include "toolkit/kernel/block_pool.h"
#include "toolkit/kernel/status_callback.h"

namespace qvt {

class BitmapList;

struct KernelState {
    std::mutex mutex;                        // guards status and lists
    StatusCallback status;
    std::unordered_set<const BitmapList*> lists;
    BlockPool blocks;                        // has its own lock
};

KernelState& kernel_state();

// Housekeeping done at the start of every kernel entry point that touches memory.
void kernel_tick();

}  // namespace qvt
