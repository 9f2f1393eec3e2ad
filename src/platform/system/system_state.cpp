/*
 * Holds the one SystemState that the system services share, created on first use.
 */
#include "platform/system/system_state.h"

namespace qvp::detail {

SystemState& SystemServices()
{
    static SystemState state;
    return state;
}

}  // namespace qvp::detail
