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
// Dialogs that are not plain processing dialogs (Window Level, the palette editor, the colour
// picker) add StressHooks to their row: a host of their own or none, another answer for OK,
// the record as intake leaves it, their state read from the controls before the last step
// and a check of each run against it, host objects the record points at, and message boxes
// and menus answered as a user would.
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

// What a hooked row's check sees of one run.
struct RunFacts {
    int pass;                             // 0: flag bit 0 clear, 1: set
    int32_t rc;                           // the export's answer
    int32_t ok_answer;                    // what OK answers for this record
    const uint8_t* made;                  // the record as made, before the call
    const uint8_t* record;                // the record after the call
    const std::vector<uint32_t>* state;   // the dialog's state before the last step; null if never read
};

// Everything optional; the rows without hooks run as they always have.
struct StressHooks {
    // The host's bitmap in place of the engine's gradient; draws from `rng` as it likes.
    bool (*make_host)(QvBitmap* bmp, Rng& rng) = nullptr;
    // The dialog takes no bitmap: the record has no bitmap field and there is no reference run.
    bool no_bitmap = false;
    // What OK answers for the record as made; null: QVDLG_OK.
    int32_t (*ok_answer)(const void* made) = nullptr;
    // The record as it must be after an answer other than OK, from the record as made
    // (`expected` holds a copy of it); null: byte for byte as made.
    void (*unchanged)(int32_t rc, void* expected) = nullptr;
    // Fields pointing at host objects each run has its own of (tables, palettes given in,
    // palettes handed out): left out when the two runs' records are compared.
    std::vector<std::pair<size_t, size_t>> own_fields = {};
    // Reads the dialog's state from its controls before the last step (the last read counts).
    void (*observe)(QVHWND dialog, std::vector<uint32_t>& state) = nullptr;
    // Checks one run: "" or what failed.
    std::string (*check)(const RunFacts& facts) = nullptr;
    // Frees what `make` gave the record (the host's tables and palettes), after every run.
    void (*dispose)(void* record) = nullptr;
    // Message boxes, menus and the dialog's own dialogs (a number entry, a colour picker) are
    // answered (a button, Escape, entries by keys, a value typed and Return), and questions at
    // the last step with OK; OK or Cancel that is hidden or disabled at the last step becomes
    // Escape.
    bool nested = false;
    // Clicks in the dialog's own controls (not the standard ones) sometimes with the right
    // button, Ctrl or Shift.
    bool rich_clicks = false;
    // Controls whose drags sometimes use the right button.
    std::vector<int> right_drags = {};
    // Drags from the first control of a pair may end in the second.
    std::vector<std::pair<int, int>> cross_drags = {};
    // At most this many actions before the last step; 0: the options' count.
    int max_actions = 0;
    // Controls chosen three times as often as the others (the palette editor's lists and Add,
    // without which the edit list stays short).
    std::vector<int> favoured = {};
};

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
    const StressHooks* hooks = nullptr;
};

const std::vector<StressDialog>& StressDialogs();

struct StressOptions {
    int max_actions = 12;
    bool verbose = false;  // print each sequence's steps
};

// Runs sequence `seed` of `dialog`; "" when every invariant held, else what failed.
std::string RunStressSequence(const StressDialog& dialog, uint32_t seed, const StressOptions& options = {});

}  // namespace qvdlg::stress
