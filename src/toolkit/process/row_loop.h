// The frame every operation's pixel work runs in: one call per row with progress, and the
// C boundary that turns an exception into a result code.
#pragma once

#include <cstdint>
#include <new>

#include "qvtoolkit/qvbitmap.h"
#include "toolkit/kernel/progress.h"

namespace qvt::process {

// Calls row(y) for y = 0 .. rows - 1, reporting progress between first and last percent.
// QV_ERR_USER_ABORT when the status callback stops it (rows done so far stay done).
template <class Row>
[[nodiscard]] int32_t for_each_row(int32_t rows, Row row, int32_t first_percent = 0,
                                   int32_t last_percent = 100)
{
    Progress progress(rows, first_percent, last_percent);
    for (int32_t y = 0; y < rows; ++y) {
        if (!progress.step())
            return QV_ERR_USER_ABORT;
        row(y);
    }
    if (last_percent == 100)
        progress.finish();
    return QV_SUCCESS;
}

// Runs an operation's body at the C boundary: allocation failure becomes QV_ERR_NO_MEMORY.
template <class Body>
int32_t guarded(Body body) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return QV_ERR_NO_MEMORY;
    } catch (...) {
        return QV_FAILURE;
    }
}

}  // namespace qvt::process
