#include "toolkit/kernel/kernel_state.h"

namespace qvt {

namespace {

// Returns the spare blocks at exit. The state itself is never destroyed: bitmaps held by
// other static objects may still be released during exit, after this has run.
struct SpareBlocksAtExit {
    ~SpareBlocksAtExit() { kernel_state().blocks.clear(); }
};

}  // namespace

KernelState& kernel_state()
{
    static KernelState* const state = new KernelState;
    static SpareBlocksAtExit at_exit;
    return *state;
}

void kernel_tick() { kernel_state().blocks.expire(); }

}  // namespace qvt
