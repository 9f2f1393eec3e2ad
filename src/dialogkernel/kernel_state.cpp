/*
 * Creates the shared state on the first State() call; Reset() works on that same object, so
 * references to it stay valid.
 */
#include "dialogkernel/kernel_state.h"

namespace qvdk {

void KernelState::Reset() {
    ready = false;
    preview_callback = nullptr;
    preview_user_data = nullptr;
    strings.RestoreAllDefaults();
    font.ChooseDefault();
    pictures.Clear();
}

KernelState& State() {
    static KernelState* const state = new KernelState;
    return *state;
}

}  // namespace qvdk
