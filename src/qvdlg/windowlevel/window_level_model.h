// WindowLevelModel: the window of grey values the Window Level dialog shows through the
// host's lookup table, with no window of its own so that it can be tested and fuzzed alone.
//
// State: the value range m .. M (from the bitmap's bits, sign and the table length, fixed at
// intake), the levels L and H, the centre C and width W stored beside them, the carve mode
// (0x10 .. 0x40) with its factor, the range choice (1 or 2), the start and end colours, and
// the host's table. C and W are not always derived from L and H: the dialog keeps the last
// centre and width a right-drag or the boxes set, so a slider move in carve modes other
// than 0x10 changes L and H alone (RecomputeCentreWidth is the dialog's choice).
//
// Integer division truncates toward zero; an odd width puts its extra unit below the
// centre: H = C + W / 2, L = C - W / 2 - W % 2. C and W are 64-bit because a 32-bit signed
// range is 2^32 wide.
#pragma once

#include <cstdint>

#include "qvdlg/qvdlg.h"

namespace qvdlg {

struct WindowLevelPair {
    int32_t low;
    int32_t high;
};

class WindowLevelModel {
public:
    static constexpr uint32_t kSignedMarker = 0x100;
    static constexpr uint32_t kCarveLinear = 0x10;  // the only mode with editable centre and width
    static constexpr uint32_t kCarveDefault = 0x20;

    // Checks and takes in a host record: 1, or QVDLG_ERR_BAD_RECORD with the model left as
    // it was. Normalises the record's levels (and a high bit of -1) in place, as the dialog
    // always has; nothing else of the record is written.
    int32_t TakeIn(QvWindowLevelParams* record);

    // Writes every entry of the host's table from the current state: 1 or the display
    // library's code.
    int32_t FillTable() const;

    // Levels from the slider's two thumb values (lower first). Fractions round on their
    // first decimal digit (2.45 -> 2, 2.5 -> 3), negative values drop theirs (-3.7 -> -3);
    // an equal pair is split upward unless that passes M. Sets L and H and answers them,
    // so that the caller can move the thumbs.
    WindowLevelPair LevelsFromThumbs(double a, double b);
    static int32_t ThumbToLevel(double v);

    // L and H from the stored C and W.
    void LevelsFromCentreWidth();
    // C and W from L and H (after a fit, or a slider move in carve mode 0x10).
    void RecomputeCentreWidth();

    // Whether a centre (for the current width) or a width (for the current centre) gives
    // levels inside m .. M in order.
    bool CentreValid(int64_t c) const { return PairValid(c, width_); }
    bool WidthValid(int64_t w) const { return PairValid(centre_, w); }

    // Takes a typed centre or width when valid (then L and H follow): true when taken.
    bool SetCentre(int64_t c);
    bool SetWidth(int64_t w);

    // A width that does not fit at the current centre: the window moves up from m or down
    // from M to hold it. False (nothing changed) when no part of it lies in the range.
    bool FitWidth(int64_t w);

    // Right-button drag in the viewer: the press point in client coordinates and the screen
    // size, then each reported move. Moving left widens the window, moving up raises its
    // centre; an axis whose step would leave the range is ignored. True when C or W changed
    // (L and H then follow).
    void BeginDrag(int32_t x0, int32_t y0, int32_t screen_width, int32_t screen_height);
    bool DragTo(int32_t x, int32_t y);
    // The per-pixel steps the drag uses now (at least 1).
    uint32_t WidthStep() const;
    uint32_t CentreStep() const;

    // Carve mode and factor with their rules: 0x10 keeps the factor (it is unused there);
    // 0x30 zeroes a factor outside 0 .. 1000; SetFactor clamps to the mode's range.
    void SetCarveMode(uint32_t mode);
    void SetFactor(int32_t factor);
    static bool FactorEditable(uint32_t mode) { return mode != kCarveLinear; }
    static int32_t FactorMin(uint32_t mode) { return mode == 0x30 ? 0 : -1000; }
    static int32_t FactorMax(uint32_t) { return 1000; }

    void SetRangeChoice(uint32_t choice) { range_choice_ = choice == 2 ? 2 : 1; }
    void SetStartColor(QVCOLORREF c) { start_color_ = c; }
    void SetEndColor(QVCOLORREF c) { end_color_ = c; }
    void SetLevels(int32_t low, int32_t high) { low_ = low; high_ = high; }

    // After OK: zoom, levels, colours, factor and mode word into the record.
    void HandBack(QvWindowLevelParams* record, int32_t zoom) const;

    int32_t min_value() const { return min_; }
    int32_t max_value() const { return max_; }
    int32_t low() const { return low_; }
    int32_t high() const { return high_; }
    int64_t centre() const { return centre_; }
    int64_t width() const { return width_; }
    uint32_t carve_mode() const { return carve_; }
    uint32_t range_choice() const { return range_choice_; }
    int32_t factor() const { return factor_; }
    QVCOLORREF start_color() const { return start_color_; }
    QVCOLORREF end_color() const { return end_color_; }
    uint32_t signed_marker() const { return signed_marker_; }
    int32_t low_bit() const { return low_bit_; }
    int32_t high_bit() const { return high_bit_; }
    QvBitmap* bitmap() const { return bitmap_; }
    QVCOLORREF* table() const { return table_; }
    uint32_t table_length() const { return table_length_; }
    int32_t zoom() const { return zoom_; }
    uint32_t flags() const { return flags_; }
    // The flags word of the table operation: signed marker | range choice | carve mode.
    uint32_t TableFlags() const { return signed_marker_ | range_choice_ | carve_; }

private:
    static WindowLevelPair Derive(int64_t c, int64_t w);
    bool PairValid(int64_t c, int64_t w) const;

    int32_t min_ = 0, max_ = 16;
    int32_t low_ = 0, high_ = 1;
    int64_t centre_ = 0, width_ = 1;
    uint32_t carve_ = kCarveDefault;
    uint32_t range_choice_ = 1;
    int32_t factor_ = 0;
    QVCOLORREF start_color_ = 0x000000, end_color_ = 0xFFFFFF;
    uint32_t signed_marker_ = 0;
    int32_t low_bit_ = 0, high_bit_ = 0;
    QvBitmap* bitmap_ = nullptr;  // the host's, when flag bit 0 or 2 asks for it
    QVCOLORREF* table_ = nullptr;
    uint32_t table_length_ = 0;
    int32_t zoom_ = 0;
    uint32_t flags_ = 0;
    // Drag state.
    int32_t drag_x0_ = 0, drag_y0_ = 0;
    int32_t screen_width_ = 0, screen_height_ = 0;
};

}  // namespace qvdlg
