/*
 * Keeps the one process-wide status callback together with its user data in the kernel state.
 * Installing and looking up both take the state's mutex and copy the pair as a whole, so a
 * callback is not matched with another one's data. Reports work on such a copy after the lock is
 * released.
 */
#include "toolkit/kernel/status_callback.h"

#include <mutex>

#include "qvtoolkit/qvkernel.h"
#include "toolkit/kernel/kernel_state.h"

namespace qvt {

StatusCallback current_status_callback()
{
    KernelState& state = kernel_state();
    std::lock_guard lock(state.mutex);
    return state.status;
}

StatusCallback exchange_status_callback(StatusCallback next)
{
    KernelState& state = kernel_state();
    std::lock_guard lock(state.mutex);
    const StatusCallback previous = state.status;
    state.status = next;
    return previous;
}

int32_t report_status(int32_t percent)
{
    // Called without the lock held: the callback may pump messages and re-enter the kernel.
    const StatusCallback current = current_status_callback();
    if (current.callback == nullptr)
        return 1;
    // If another thread swaps the callback after the copy was taken, the old one can still be
    // called here, so its user data must outlive a report already under way.
    return current.callback(percent, current.user_data);
}

}  // namespace qvt

namespace {

int32_t install(QvStatusCallback callback, void* user_data, QvStatusCallback* old_callback,
                void** old_user_data)
{
    const qvt::StatusCallback previous = qvt::exchange_status_callback({callback, user_data});
    // Either output pointer may be null when the caller does not need to restore the previous
    // pair.
    if (old_callback != nullptr)
        *old_callback = previous.callback;
    if (old_user_data != nullptr)
        *old_user_data = previous.user_data;
    return QV_SUCCESS;
}

}  // namespace

extern "C" {

QvStatusCallback qvk_get_status_callback(void** user_data)
{
    const qvt::StatusCallback current = qvt::current_status_callback();
    if (user_data != nullptr)
        *user_data = current.user_data;
    return current.callback;
}

int32_t qvk_set_status_callback(QvStatusCallback callback, void* user_data,
                                QvStatusCallback* old_callback, void** old_user_data)
{
    return install(callback, user_data, old_callback, old_user_data);
}

int32_t qvk_set_status_callback2(QvStatusCallback callback, void* user_data,
                                 QvStatusCallback* old_callback, void** old_user_data)
{
    return install(callback, user_data, old_callback, old_user_data);
}

}  // extern "C"
