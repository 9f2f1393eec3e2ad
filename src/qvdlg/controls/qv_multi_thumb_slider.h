// CQVMultiThumbSlider: a track bar that paints everything itself — any number of thumbs
// holding real values, kept sorted, optional coloured segments between them (solid or
// gradients), value labels, tick lines — and lets the user drag one thumb (or, with Ctrl,
// all of them), type a thumb's value after a right click, or pick a segment's colour after
// a right click on it. Every change of a thumb sends the parent WM_NOTIFY with the standard
// header and code kNotifyThumbMoved (4). The track bar's own thumb and range (0-100) are
// hidden and unused; keys go to the track bar, so the slider has no keyboard interface of
// its own. The hidden track bar still sends its parent WM_HSCROLL (on presses and keys):
// dialogs ignore WM_HSCROLL from the slider and listen to kNotifyThumbMoved. Only the
// horizontal form with the thumbs pointing up (TBS_TOP) is laid out.
//
// In a dialog (the track bar template item has TBS_AUTOTICKS | TBS_TOP | TBS_ENABLESELRANGE):
//     CQVMultiThumbSlider weights_;                                   // member, style 0x2B
//     ExchangeControl(dx, 3413, weights_);                            // attach
//     const double values[] = {333, 666};
//     const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
//     weights_.Setup(0, 1000, 10, 2, values, colours, 0x12F);         // 11 ticks
//     OnNotify: hdr->code == CQVMultiThumbSlider::kNotifyThumbMoved -> weights_.GetValues(...)
//
// Subclasses (the window-level slider) replace DrawSegments to paint the segments from
// their own colours and may set up the thumbs without colours through SetupThumbs.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/framework/window_object.h"
#include "qvdlg/controls/value/number_entry_dialog.h"

namespace qvdlg {

class CQVMultiThumbSlider : public qvp::fw::WindowObject {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    static constexpr qvp::UINT kNotifyThumbMoved = 4;

    // Style bits.
    static constexpr qvp::DWORD kSegments = 0x1;        // colour segments in the channel
    static constexpr qvp::DWORD kThumbLabels = 0x2;     // each thumb's value above it
    static constexpr qvp::DWORD kWholeNumbers = 0x4;    // "%.0lf" instead of "%.1lf"
    static constexpr qvp::DWORD kOrdered = 0x8;         // a dragged thumb stops at its neighbours
    static constexpr qvp::DWORD kPickSegmentColour = 0x10;  // with kSegments: right click opens the colour dialog
    static constexpr qvp::DWORD kNumberEntry = 0x20;    // right click on a thumb opens "Enter a number"
    static constexpr qvp::DWORD kReversed = 0x40;       // the minimum at the right end
    static constexpr qvp::DWORD kFocusRect = 0x80;      // focus rectangle around the control
    static constexpr qvp::DWORD kTicks = 0x100;         // tick lines
    static constexpr qvp::DWORD kEndTickLabels = 0x200; // the first and last tick labelled
    static constexpr qvp::DWORD kKeepStyle = 0xFFFFFFFF;  // Setup: keep the current bits
    // What the dialogs use: two-thumb sliders, the one-thumb grey weights, construction.
    static constexpr qvp::DWORD kTwoThumbStyle = 0x12F, kGreyWeightStyle = 0x10D, kConstructionStyle = 0x2B;

    // Geometry of the thumbs and of the track (client coordinates).
    static constexpr int kThumbHalfWidth = 6;
    static constexpr int kTopFormShift = 4;  // channel and thumb moved down in the top-pointing form
    static constexpr int kTrackInset = 2;    // track = channel less this at each end
    static constexpr int kSegmentInset = 2;  // segment rectangle = channel less this on every side
    static constexpr int kGradientBands = 256;
    static constexpr int kFontHeight = 12;   // "Arial"

    struct Thumb {
        double value = -1.0;
        qvp::RECT body{}, leftTip{}, rightTip{};
        bool Hits(qvp::POINT pt) const;
    };
    // One tick line, from the channel up to the label baseline; the label anchor is the
    // line's upper end.
    struct Tick {
        double startX = 0, startY = 0, endX = 0, endY = 0, labelX = 0, labelY = 0;
    };

    explicit CQVMultiThumbSlider(qvp::DWORD styleBits = kConstructionStyle);
    ~CQVMultiThumbSlider() override;

    // Range, tick frequency (the track bar's, over its range 0-100), `count` thumbs with
    // `values` (null: all at the minimum), `colours` for the count + 1 segments, style bits
    // (kKeepStyle keeps them), and `endColours` (null: solid segments; else count + 1 end
    // colours of left-to-right gradients). Replaces any earlier thumbs; values are sorted
    // and clamped into the range; a maximum below the minimum is swapped with it; then the
    // slider lays itself out and repaints at once.
    void Setup(double minimum, double maximum, int tickFrequency, int count, const double* values,
               const qvp::COLORREF* colours, qvp::DWORD styleBits = kKeepStyle, const qvp::COLORREF* endColours = nullptr);
    // The same with the lengths known: missing colours repeat the last one given (the
    // window colour when none is), extra ones are ignored; `endColours` empty: solid.
    void Setup(double minimum, double maximum, int tickFrequency, std::span<const double> values,
               std::span<const qvp::COLORREF> colours, qvp::DWORD styleBits = kKeepStyle,
               std::span<const qvp::COLORREF> endColours = {});

    // The values in list order into `out` (room for ThumbCount() values, or null); answers
    // the number of thumbs.
    int GetValues(double* out) const;
    std::vector<double> Values() const;
    // 1 with the value of thumb `index`, 0 for an index out of range.
    int GetValue(int index, double* out) const;
    // Gives each thumb in list order its value (no clamping, no re-sorting), repaints at
    // once and sends one thumb-moved notification even when nothing changed. 0 for null.
    int SetValues(const double* values);

    virtual std::string FormatValue(double value) const;

    // ---- State, for dialogs, subclasses and tests ----
    int ThumbCount() const { return static_cast<int>(thumbs_.size()); }
    const Thumb& ThumbAt(int index) const { return *thumbs_.at(static_cast<size_t>(index)); }
    qvp::DWORD StyleBits() const { return style_; }
    double Minimum() const { return minimum_; }
    double Maximum() const { return maximum_; }
    double PixelOrigin() const { return pixelOrigin_; }
    double PixelLength() const { return pixelLength_; }
    const qvp::RECT& ChannelRect() const { return channel_; }
    const qvp::RECT& TrackRect() const { return track_; }
    const qvp::RECT& SegmentRect() const { return segment_; }
    const std::vector<Tick>& Ticks() const { return ticks_; }
    double LabelBaseline() const { return labelBaseline_; }
    const std::vector<qvp::COLORREF>& SegmentColours() const { return colours_; }
    const std::vector<qvp::COLORREF>& SegmentEndColours() const { return endColours_; }
    bool IsDragging() const { return dragThumb_ != nullptr; }
    bool HasFocus() const { return focus_ != 0; }

    int PixelOfValue(double value) const;   // whole pixels
    double ValueOfPixel(double x) const;    // rounded to one decimal
    // floor(x · 10^decimals + 0.5) / 10^decimals
    static double Round(double x, int decimals);

protected:
    // ---- Overridable steps, in this order ----
    virtual void Layout();
    virtual bool IsInDragGroup(const Thumb* thumb) const;
    virtual void DrawThumbs(qvp::HDC dc);
    virtual void PrepareTextDrawing(qvp::HDC dc);  // not used by the painting
    virtual void DrawTicks(qvp::HDC dc);
    virtual void DrawThumbLabels(qvp::HDC dc);
    virtual void DrawSegments(qvp::HDC dc);
    // The number entry form opened by a right click on a thumb.
    virtual CQVNumberEntryDlg::Form NumberEntryForm() const { return CQVNumberEntryDlg::Form::k21107; }

    // Setup without colours: range, tick frequency, thumbs, style bits, layout, repaint.
    // The colour arrays are left as they are.
    void SetupThumbs(double minimum, double maximum, int tickFrequency, std::span<const double> values,
                     qvp::DWORD styleBits);
    // The horizontal extent [left, right) of segment `index` (0 … ThumbCount()).
    void SegmentSpan(int index, int* left, int* right) const;
    void RecomputeThumb(Thumb& thumb) const;
    void RepaintNow() const;
    void NotifyThumbMoved() const;

    // ---- Messages ----
    void OnPaint() override;
    bool OnEraseBkgnd(qvp::HDC dc) override;
    void OnLButtonDown(qvp::UINT flags, qvp::POINT pt) override;
    void OnMouseMove(qvp::UINT flags, qvp::POINT pt) override;
    void OnLButtonUp(qvp::UINT flags, qvp::POINT pt) override;
    void OnRButtonUp(qvp::UINT flags, qvp::POINT pt) override;
    void OnSetFocus(qvp::HWND previous) override;
    void OnKillFocus(qvp::HWND next) override;

private:
    void Paint(qvp::HDC dc, const qvp::RECT& client);
    void EndDrag();
    int IndexOf(const Thumb* thumb) const;
    void InsertSorted(std::unique_ptr<Thumb> thumb);
    void OrderDrag(double* v);
    void EditThumbValue(Thumb& thumb);
    void PickSegmentColour(double value);
    qvp::HFONT Font();

    std::vector<std::unique_ptr<Thumb>> thumbs_;
    std::vector<Thumb*> dragGroup_;
    Thumb* dragThumb_ = nullptr;
    qvp::DWORD groupMove_ = 0;
    uint16_t stop_ = 0;  // 0 free, 1 stopped at the lower neighbour, 2 at the upper one
    qvp::DWORD focus_ = 0;
    qvp::DWORD style_;
    int thumbCount_ = 1;
    double minimum_ = 0, maximum_ = 0, range_ = 0;
    double pixelOrigin_ = 0, pixelLength_ = 0;
    qvp::RECT client_{}, channel_{}, barThumb_{}, track_{}, segment_{};
    std::vector<qvp::COLORREF> colours_, endColours_;
    int tickCount_ = 0;
    double pixelsPerTick_ = 0, valuePerTick_ = 0;
    std::vector<Tick> ticks_;
    double labelBaseline_ = 0;
    qvp::HFONT font_ = nullptr;
    qvp::HBITMAP offscreen_ = nullptr;  // painting buffer of the client's size
    qvp::SIZE offscreenSize_{};
    unsigned generation_ = 0;  // counts Setups: a handler that ran one invalidates our thumb pointers
};

}  // namespace qvdlg
