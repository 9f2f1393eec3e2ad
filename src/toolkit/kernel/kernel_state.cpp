#include "toolkit/kernel/kernel_state.h"

namespace qvt {

KernelState& kernel_state()
{
    // Destroyed at exit, which returns the spare blocks to the system.
    static KernelState state;
    return state;
}

void kernel_tick() { kernel_state().blocks.expire(); }

}  // namespace qvt
