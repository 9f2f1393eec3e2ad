// Seeded stress sequences for the modal dialogs, run through the automation driver.
//
// One sequence: a record with settings drawn from the seed (in and out of range), then a
// run of random user actions chosen among the dialog's visible, enabled controls at each
// step (typed values, including out-of-range and non-numeric text; track bar keys and
// drags; check boxes and buttons; list choices; toolbar clicks for zoom and preview; drags
// in viewers and editors; waits for timers), some of them marked to arrive while a preview
// computes, and finally OK, Cancel or Escape. The same sequence runs twice, once with flag
// bit 0 clear and once with it set, and must end alike: the dialog closed with the answer
// its last step asks for; after Cancel the record byte for byte as it was and the host's
// bitmap untouched; after OK the record holding the last settings (the second run's record
// equals the first's, and applying the first run's record to a fresh copy of the host
// gives the second run's bitmap: the bitmap was processed exactly once) and, with bit 0
// clear, the bitmap untouched. When the operation on the host's bitmap fails at OK the
// record is written back all the same and the export answers the operation's code: the
// bitmap must then be untouched and the last settings applied once must fail too.
//
// Adding a dialog: one StressDialog row in kStressDialogs (stress_dialogs.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "qvdlg/qvdlg.h"

namespace qvdlg::stress {

using Rng = std::mt19937;

struct StressDialog {
    const char* name;
    size_t record_size;
    // Fills `record` (record_size bytes, zeroed) for `host` with `flags`, settings from `rng`.
    void (*make)(void* record, QvBitmap* host, uint32_t flags, Rng& rng);
    int32_t (*run)(void* record);
    size_t flags_offset;
    size_t bitmap_offset = offsetof(QvSliderParams, bitmap);  // the same in every processing record
    // Fields OK fills only with flag bit 0 clear (tables handed out): [offset, offset + size).
    std::vector<std::pair<size_t, size_t>> outputs = {};
    // Releases what OK handed out in `record`; null when nothing is handed out.
    void (*release)(void* record) = nullptr;
    // Applies an OK'd record (bit 0 clear) to `bmp` as the dialog applies its settings with
    // bit 0 set; null when the export itself, run with bit 0 and OK at once, is the reference.
    int32_t (*apply)(const void* record, QvBitmap* bmp) = nullptr;
    // Controls never touched besides OK, Cancel, Help and buttons that open file dialogs.
    std::vector<int> avoid = {};
};

const std::vector<StressDialog>& StressDialogs();

struct StressOptions {
    int max_actions = 12;
    bool verbose = false;  // print each sequence's steps
};

// Runs sequence `seed` of `dialog`; "" when every invariant held, else what failed.
std::string RunStressSequence(const StressDialog& dialog, uint32_t seed, const StressOptions& options = {});

}  // namespace qvdlg::stress
