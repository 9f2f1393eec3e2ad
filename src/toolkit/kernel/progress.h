// Progress reporting and stopping for long row-by-row work of the toolkit.
//
// A Progress is made with the number of rows an operation (or one pass of it) will visit
// and is told once per row, before the row is worked on. About every 1 % of the rows it
// calls the installed status callback on the calling thread with the percentage reached;
// when the callback answers -100 it tells the caller to stop, and the operation answers
// QV_ERR_USER_ABORT. finish() reports 100 (whose answer is ignored: the work is done).
//
//   qvt::Progress progress(height);
//   for (int32_t y = 0; y < height; ++y) {
//       if (!progress.step()) return QV_ERR_USER_ABORT;   // leave the output as the op documents
//       work_on_row(y);
//   }
//   progress.finish();
//
// An operation made of several passes gives each pass a share of the scale:
// Progress(rows, 0, 40) for the first pass and Progress(rows, 40, 100) for the second.
// The callback is looked up at each report, so a callback that pumps messages and installs
// another one meanwhile is honoured. The per-row cost is one compare and one increment.
#pragma once

#include <cstdint>

namespace qvt {

class Progress {
public:
    explicit Progress(int64_t rows, int32_t first_percent = 0, int32_t last_percent = 100);

    // Call once per row before working on it; false means stop now.
    [[nodiscard]] bool step()
    {
        if (row_ < next_report_row_) {
            ++row_;
            return true;
        }
        return report_and_advance();
    }

    // Reports last_percent (100 by default); its answer is ignored.
    void finish();

    [[nodiscard]] bool stopped() const { return stopped_; }

private:
    bool report_and_advance();
    int32_t percent_at(int64_t row) const;

    int64_t rows_;
    int64_t row_ = 0;
    int64_t next_report_row_ = 0;
    int32_t first_percent_;
    int32_t last_percent_;
    int32_t last_reported_ = -1;
    bool stopped_ = false;
};

}  // namespace qvt
