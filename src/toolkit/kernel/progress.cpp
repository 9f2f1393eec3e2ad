/*
 * Turns a count of visited rows into percentages within one pass's share of the scale and hands
 * them to the status callback. The inline step() handles most rows by itself and enters
 * report_and_advance() only when the next report row is reached.
 */
#include "toolkit/kernel/progress.h"

#include <algorithm>

#include "toolkit/kernel/status_callback.h"

namespace qvt {

Progress::Progress(int64_t rows, int32_t first_percent, int32_t last_percent)
    : rows_(std::max<int64_t>(rows, 1)),
      first_percent_(std::clamp(first_percent, 0, 100)),
      last_percent_(std::clamp(last_percent, first_percent_, 100))
{
}

int32_t Progress::percent_at(int64_t row) const
{
    const int64_t span = last_percent_ - first_percent_;
    return first_percent_ + static_cast<int32_t>(std::min<int64_t>(row, rows_) * span / rows_);
}

bool Progress::report_and_advance()
{
    if (stopped_)
        return false;
    // With 250 rows on 0..100, the next report row after row 0 is 250 / 100 = 2, which is still 0
    // %; the comparison with last_reported_ keeps that repeat from the callback.
    const int32_t percent = percent_at(row_);
    // The next report falls on the first row of the next whole percent of the rows.
    const int64_t next_percent_row = (static_cast<int64_t>(percent - first_percent_) + 1) * rows_ /
                                     std::max(1, last_percent_ - first_percent_);
    next_report_row_ = std::max(row_ + 1, next_percent_row);
    ++row_;
    if (percent == last_reported_)
        return true;
    last_reported_ = percent;
    if (report_status(percent) == kStopAnswer) {
        stopped_ = true;
        return false;
    }
    return true;
}

void Progress::finish()
{
    if (stopped_ || last_reported_ == last_percent_)
        return;
    last_reported_ = last_percent_;
    (void)report_status(last_percent_);
}

}  // namespace qvt
