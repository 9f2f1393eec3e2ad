// CQVLevelSlider: the Window Level dialog's two-thumb slider for the low and high levels.
// It is the multi-thumb slider with the segments painted from the window-level table instead
// of segment colours: pixel column i of a segment from value s to value e, w pixels wide,
// shows the table entry of value s + i * ((e - s) / w) (integer division toward zero). The
// first segment starts at 0, or at the minimum with style bit kSignedStart; the last ends at
// the maximum. A right click on a thumb opens the number entry form 13150.
//
// Entries are looked up the way the display library lays the table out: entry v for value v,
// or entry v - minimum for a signed image's table (which starts at the minimum); an index
// outside the table takes the nearer end.
#pragma once

#include <cstdint>
#include <span>

#include "qvdlg/controls/qv_multi_thumb_slider.h"

namespace qvdlg {

class CQVLevelSlider : public CQVMultiThumbSlider {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    static constexpr qvp::DWORD kSignedStart = 0x400;

    explicit CQVLevelSlider(qvp::DWORD styleBits = kConstructionStyle) : CQVMultiThumbSlider(styleBits) {}

    // Range, tick frequency, `count` thumbs at `values`, style bits, and the table the
    // segments show (bytes blue, green, red, 0). Nothing happens when the table or its length
    // is 0. The table must outlive the slider's use of it (the host's table).
    void Setup(double minimum, double maximum, int tickFrequency, int count, const double* values,
               qvp::DWORD styleBits, const uint32_t* table, uint32_t length);

    // The colour reference a segment column of `value` shows.
    qvp::COLORREF ColourOfValue(int64_t value) const;
    const uint32_t* table() const { return table_; }
    uint32_t table_length() const { return length_; }

protected:
    void DrawSegments(qvp::HDC dc) override;
    CQVNumberEntryDlg::Form NumberEntryForm() const override { return CQVNumberEntryDlg::Form::k13150; }

private:
    const uint32_t* table_ = nullptr;
    uint32_t length_ = 0;
};

}  // namespace qvdlg
