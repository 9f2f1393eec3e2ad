// The colour picker record's flag words: which views and display models a record offers,
// the view chosen from the record's view flag with its fallback order, and the flags the
// dialog writes back.
#pragma once

#include <cstdint>

namespace qvdlg::picker {

inline constexpr uint32_t kFlagContextHelp = 0x1, kFlagOldSwatch = 0x2, kFlagNewSwatch = 0x4, kFlagName = 0x8;
inline constexpr uint32_t kViewBits = 0x7F0, kDisplayBits = 0x1F800;

// The view bit of a view kind (1-7), 0 for another kind.
uint32_t ViewBitOfKind(int kind);
// The view kind of the record's view flag when the flags offer it; otherwise the first
// offered of hue (1), RGB (4), brightness (2), wheel (3), CMY (7), CMYK (5), Lab (6); 1 when
// the flags offer no view at all.
int ChooseViewKind(int32_t view_flag, uint32_t flags);
// The record's view field after OK: the kind's bit, -1 for the image colour list (kind 8).
int32_t ViewFlagAfterOk(int kind);

// Display models 1 RGB, 2 CMY, 3 CMYK, 4 HSB, 5 HLS, 7 Lab and their record bits.
uint32_t DisplayBitOfModel(int model);
int DisplayModelOfBit(uint32_t bit);  // 0 for anything that is not one display bit

// The combo box's entries in their order: model, kernel text number.
struct DisplayEntry {
    int model;
    int text;
};
inline constexpr DisplayEntry kDisplayEntries[] = {{1, 26}, {4, 27}, {2, 29}, {3, 30}, {7, 31}, {5, 28}};

}  // namespace qvdlg::picker
