// The kernel's one current status callback (see qvk_set_status_callback).
#pragma once

#include <cstdint>

#include "qvtoolkit/qvbitmap.h"

namespace qvt {

inline constexpr int32_t kStopAnswer = -100;  // the callback's answer that stops an operation

struct StatusCallback {
    QvStatusCallback callback = nullptr;
    void* user_data = nullptr;
};

StatusCallback current_status_callback();
// Makes `next` current and answers the previous pair.
StatusCallback exchange_status_callback(StatusCallback next);
// Calls the current callback with `percent` on this thread; answers its answer, or 1 when none.
int32_t report_status(int32_t percent);

}  // namespace qvt
