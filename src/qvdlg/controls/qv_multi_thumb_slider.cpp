// CQVMultiThumbSlider. Sections: values and pixels; Setup and the value operations; layout;
// the mouse (drag, release, right click); focus. The painting is in
// qv_multi_thumb_slider_paint.cpp.
#include "qvdlg/controls/qv_multi_thumb_slider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/commdlg/color_dialog.h"
#include "platform/controls/gdi_helpers.h"
#include "platform/controls/trackbar/trackbar_defs.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/paint.h"
#include "platform/core/virtual_keys.h"
#include "platform/core/window_api.h"
#include "platform/gdi/sys_color.h"

namespace qvdlg {

using namespace qvp;

const fw::RuntimeClass CQVMultiThumbSlider::kClass{"CQVMultiThumbSlider", &fw::WindowObject::kClass,
                                                   fw::Factory<CQVMultiThumbSlider>};

// The body and the two tips are tested apart, so a point beside a tip's slope but inside its
// rectangle still counts. PtInRect leaves out the right and bottom edges.
bool CQVMultiThumbSlider::Thumb::Hits(POINT pt) const
{
    return PtInRect(&body, pt) || PtInRect(&leftTip, pt) || PtInRect(&rightTip, pt);
}

// Only the style is stored here. The geometry stays zero until Setup runs Layout with a window
// attached, so attach the control before calling Setup.
CQVMultiThumbSlider::CQVMultiThumbSlider(DWORD styleBits) : style_(styleBits) {}

// The slider owns both GDI handles; either may still be null if it was never created.
CQVMultiThumbSlider::~CQVMultiThumbSlider()
{
    if (font_) DeleteObject(AsGdiObj(font_));
    if (offscreen_) DeleteObject(AsGdiObj(offscreen_));
}

// ---- Values and pixels ----

double CQVMultiThumbSlider::Round(double x, int decimals)
{
    // Halves go up, also below zero: with 0 decimals 2.5 gives 3 and -2.5 gives -2.
    const double scale = std::pow(10.0, decimals);
    return std::floor(x * scale + 0.5) / scale;
}

// Maps linearly from the value range onto the track. With the range 0-1000, origin 12 and length
// 200, the value 333 gives 66.6 + 12 = 78.6, so pixel 79. When the slider is reversed the length
// is negative and the same formula runs from right to left.
int CQVMultiThumbSlider::PixelOfValue(double value) const
{
    // A range of zero width puts every value at the origin.
    const double offset = range_ > 0 ? (value - minimum_) / range_ * pixelLength_ : 0.0;
    return static_cast<int>(Round(offset + pixelOrigin_, 0));
}

// The inverse of PixelOfValue, but not an exact one: on that same track pixel 79 gives 1000 * 67 /
// 200 = 335.0, not 333. The result is not clamped, so a point beyond the track gives a value
// outside the range.
double CQVMultiThumbSlider::ValueOfPixel(double x) const
{
    // Before the first Layout, or on a track without width, there is nothing to divide by.
    if (pixelLength_ == 0) return minimum_;
    return Round(minimum_ + range_ * (x - pixelOrigin_) / pixelLength_, 1);
}

std::string CQVMultiThumbSlider::FormatValue(double value) const
{
    char text[64];
    std::snprintf(text, sizeof text, (style_ & kWholeNumbers) ? "%.0lf" : "%.1lf", value);
    return text;
}

// ---- Setup and the value operations ----

void CQVMultiThumbSlider::Setup(double minimum, double maximum, int tickFrequency, int count, const double* values,
                                const COLORREF* colours, DWORD styleBits, const COLORREF* endColours)
{
    // A negative count would become a huge size_t in the next line.
    count = std::max(count, 0);
    const size_t n = static_cast<size_t>(count);
    std::vector<double> given(n, minimum);
    if (values) std::copy(values, values + n, given.begin());
    // A raw colour array must hold count + 1 entries, one more than the values, because n thumbs
    // bound n + 1 segments.
    std::span<const COLORREF> colourSpan = colours ? std::span<const COLORREF>(colours, n + 1) : std::span<const COLORREF>();
    std::span<const COLORREF> endSpan = endColours ? std::span<const COLORREF>(endColours, n + 1) : std::span<const COLORREF>();
    Setup(minimum, maximum, tickFrequency, given, colourSpan, styleBits, endSpan);
}

void CQVMultiThumbSlider::Setup(double minimum, double maximum, int tickFrequency, std::span<const double> values,
                                std::span<const COLORREF> colours, DWORD styleBits, std::span<const COLORREF> endColours)
{
    // Colour i belongs to thumb i as given, colour count to the last segment; a short list
    // repeats its last colour.
    const size_t segments = values.size() + 1;
    // Two thumbs need three segments: given red and green, the result is red, green, green. The
    // fallback is used only for an empty list.
    auto fill = [segments](std::span<const COLORREF> given, COLORREF fallback) {
        std::vector<COLORREF> out(segments, given.empty() ? fallback : given.back());
        std::copy_n(given.begin(), std::min(given.size(), segments), out.begin());
        return out;
    };
    colours_ = fill(colours, GetSysColor(COLOR_WINDOW));
    // An empty end-colour list is what marks the segments as solid, so old gradients must be
    // dropped here.
    endColours_.clear();
    if (!endColours.empty()) endColours_ = fill(endColours, colours_.back());
    // The colours are in place before this call because it repaints at once.
    SetupThumbs(minimum, maximum, tickFrequency, values, styleBits);
}

void CQVMultiThumbSlider::SetupThumbs(double minimum, double maximum, int tickFrequency, std::span<const double> values,
                                      DWORD styleBits)
{
    // The order matters: the minimum is made finite first, since it then stands in for a maximum
    // that is not. The swap comes last and keeps range_ from being negative.
    if (!std::isfinite(minimum)) minimum = 0;
    if (!std::isfinite(maximum)) maximum = minimum;
    if (maximum < minimum) std::swap(minimum, maximum);
    minimum_ = minimum;
    maximum_ = maximum;
    range_ = maximum - minimum;
    if (styleBits != kKeepStyle) style_ = styleBits;
    if (hwnd()) SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(tickFrequency), 0);
    // Setup replaces the thumbs, so that the colours always match them.
    EndDrag();
    // The drag pointers refer to thumbs owned by this vector, which is why the drag is ended
    // before the thumbs are destroyed.
    thumbs_.clear();
    // Code that notifies the parent or runs a modal dialog compares this counter afterwards, to
    // learn whether its thumb pointers are still valid.
    ++generation_;
    thumbCount_ = static_cast<int>(values.size());
    for (double v : values) {
        auto thumb = std::make_unique<Thumb>();
        // A NaN would make every comparison in InsertSorted false and so upset the order.
        thumb->value = std::isfinite(v) ? v : minimum;
        InsertSorted(std::move(thumb));
    }
    // Layout clamps the values after they were sorted. That is harmless to the order, as clamping
    // can make neighbours equal but cannot swap them.
    Layout();
    RepaintNow();
}

// Inserts before the first thumb that is not smaller, so a new thumb lands in front of its equals:
// 300 added to 100, 300 takes index 1 and the old 300 moves to index 2.
void CQVMultiThumbSlider::InsertSorted(std::unique_ptr<Thumb> thumb)
{
    const double v = thumb->value;
    auto at = std::find_if(thumbs_.begin(), thumbs_.end(), [v](const auto& t) { return t->value >= v; });
    thumbs_.insert(at, std::move(thumb));
}

int CQVMultiThumbSlider::GetValues(double* out) const
{
    if (out)
        for (size_t i = 0; i < thumbs_.size(); ++i) out[i] = thumbs_[i]->value;
    return ThumbCount();
}

std::vector<double> CQVMultiThumbSlider::Values() const
{
    std::vector<double> values(thumbs_.size());
    GetValues(values.data());
    return values;
}

int CQVMultiThumbSlider::GetValue(int index, double* out) const
{
    if (index < 0 || index >= ThumbCount()) return 0;
    if (out) *out = thumbs_[static_cast<size_t>(index)]->value;
    return 1;
}

// Needs ThumbCount() values in ascending order, as the drag and segment code relies on sorted
// thumbs.
int CQVMultiThumbSlider::SetValues(const double* values)
{
    if (!values) return 0;
    for (size_t i = 0; i < thumbs_.size(); ++i) {
        thumbs_[i]->value = values[i];
        RecomputeThumb(*thumbs_[i]);
    }
    // Notifies even when nothing changed: the dialogs rely on it.
    RepaintNow();
    // The notification is sent synchronously, so a handler that calls SetValues unconditionally
    // would recurse without end.
    NotifyThumbMoved();
    return 1;
}

void CQVMultiThumbSlider::RepaintNow() const
{
    // RDW_UPDATENOW paints before the call returns, so the slider already shows the new state when
    // the parent is notified.
    if (hwnd()) RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_UPDATENOW);
}

void CQVMultiThumbSlider::NotifyThumbMoved() const
{
    HWND parent = hwnd() ? GetParent() : nullptr;
    if (!parent) return;
    // The header can live on the stack because SendMessage returns only after the parent has
    // handled it.
    NMHDR hdr{hwnd(), static_cast<UINT_PTR>(GetDlgCtrlID()), kNotifyThumbMoved};
    qvp::SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(hdr.idFrom), reinterpret_cast<LPARAM>(&hdr));
}

// ---- Layout ----

void CQVMultiThumbSlider::Layout()
{
    // Without a window the thumbs keep their values unclamped and no rectangle is computed.
    if (!hwnd()) return;
    client_ = GetClientRect();
    // Channel and thumb height come from the hidden track bar; everything below is derived from
    // these two rectangles, so they must be read and shifted first.
    SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel_));
    SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&barThumb_));
    OffsetRect(&channel_, 0, kTopFormShift);
    OffsetRect(&barThumb_, 0, kTopFormShift);

    track_ = channel_;
    track_.left += kTrackInset;
    track_.right -= kTrackInset;
    const double width = RectWidth(track_);
    // For a track from 12 to 212 the reversed form has origin 212 and length -200, so 250 of
    // 0-1000 lies at 212 - 50 = 162.
    pixelOrigin_ = (style_ & kReversed) ? track_.right : track_.left;
    pixelLength_ = (style_ & kReversed) ? -width : width;

    // Must follow the origin and length, which RecomputeThumb uses through PixelOfValue.
    for (auto& thumb : thumbs_) {
        thumb->value = std::clamp(thumb->value, minimum_, maximum_);
        RecomputeThumb(*thumb);
    }
    segment_ = RECT{};
    if (style_ & kSegments) {
        segment_ = channel_;
        InflateRect(&segment_, -kSegmentInset, -kSegmentInset);
    }

    // The track bar counts its ends, so there are at least two ticks.
    tickCount_ = std::max(2, static_cast<int>(SendMessage(TBM_GETNUMTICS)));
    // Eleven ticks make ten gaps: 200 pixels and a range of 1000 give 20 pixels and 100 units per
    // tick. The minimum of two ticks also keeps the divisor above zero.
    pixelsPerTick_ = pixelLength_ / (tickCount_ - 1);
    valuePerTick_ = range_ / (tickCount_ - 1);
    // Half a channel height above the channel: top 20 and height 9 give 20 - 5 = 15.
    labelBaseline_ = channel_.top - Round(RectHeight(channel_) * 0.5, 0);
    ticks_.assign(static_cast<size_t>(tickCount_), Tick{});
    for (int i = 0; i < tickCount_; ++i) {
        // Each position is computed from the origin and not from the previous tick, so rounding
        // errors do not add up.
        const double x = Round(i * pixelsPerTick_ + pixelOrigin_, 0);
        ticks_[static_cast<size_t>(i)] = Tick{x, static_cast<double>(channel_.top), x, labelBaseline_, x, labelBaseline_};
    }
}

// Call this after each change of a value, as hit testing uses the stored rectangles. Only the top
// and bottom of barThumb_ matter. For centre 79 the body spans 73 to 85, the left tip 73 to 79 and
// the right tip 79 to 85.
void CQVMultiThumbSlider::RecomputeThumb(Thumb& thumb) const
{
    const int c = PixelOfValue(thumb.value);
    thumb.body = RECT{c - kThumbHalfWidth, channel_.top + 1, c + kThumbHalfWidth, barThumb_.bottom + 1};
    thumb.leftTip = RECT{c - kThumbHalfWidth, barThumb_.top, c, channel_.top + 1};
    thumb.rightTip = RECT{c, barThumb_.top, c + kThumbHalfWidth, channel_.top + 1};
}

bool CQVMultiThumbSlider::IsInDragGroup(const Thumb* thumb) const
{
    return std::find(dragGroup_.begin(), dragGroup_.end(), thumb) != dragGroup_.end();
}

int CQVMultiThumbSlider::IndexOf(const Thumb* thumb) const
{
    for (size_t i = 0; i < thumbs_.size(); ++i)
        if (thumbs_[i].get() == thumb) return static_cast<int>(i);
    return -1;
}

// Segment i lies between thumbs i - 1 and i, with the track's ends as outer bounds. Thumbs at 333
// and 666 on the 12-212 track put segment 1 at 79 to 145. Neighbouring segments share an edge, so
// no gap appears; ordering the two ends serves the reversed form, where they come out right to
// left.
void CQVMultiThumbSlider::SegmentSpan(int index, int* left, int* right) const
{
    const int n = ThumbCount();
    const int from = index == 0 ? static_cast<int>(Round(pixelOrigin_, 0)) : PixelOfValue(thumbs_[index - 1]->value);
    const int to = index >= n ? static_cast<int>(Round(pixelOrigin_ + pixelLength_, 0)) : PixelOfValue(thumbs_[index]->value);
    *left = std::min(from, to);
    *right = std::max(from, to);
}

// ---- The mouse ----

void CQVMultiThumbSlider::EndDrag()
{
    dragThumb_ = nullptr;
    dragGroup_.clear();
}

void CQVMultiThumbSlider::OnLButtonDown(UINT flags, POINT pt)
{
    // Collects all thumbs under the pointer, not just one, in list order; the front one is
    // therefore the lowest of a stack.
    for (const auto& thumb : thumbs_)
        if (thumb->Hits(pt)) dragGroup_.push_back(thumb.get());
    if (!dragGroup_.empty()) {
        groupMove_ = (flags & MK_CONTROL) ? 1 : 0;
        dragThumb_ = dragGroup_.front();
        stop_ = 0;
        // With the capture, moves and the release arrive even when the pointer leaves the control.
        SetCapture(hwnd());
    }
    Default();  // the track bar takes the focus
}

// A thumb stops at a neighbour it would pass; a stack of equal thumbs under the pointer
// gives up its lowest member to a drag to the left and its highest to a drag to the right.
void CQVMultiThumbSlider::OrderDrag(double* v)
{
    // Each pass either returns or removes one thumb from the drag group, so the loop ends. With
    // thumbs 100, 500, 500 and both 500s pressed, a drag to 600 hands over from index 1 to index
    // 2, which is then free; a drag to 400 keeps index 1.
    for (;;) {
        const int i = IndexOf(dragThumb_);
        Thumb* lower = i > 0 ? thumbs_[static_cast<size_t>(i) - 1].get() : nullptr;
        Thumb* upper = i + 1 < ThumbCount() ? thumbs_[static_cast<size_t>(i) + 1].get() : nullptr;
        Thumb* neighbour = nullptr;
        uint16_t stop = 0;
        // Equality counts as reaching the neighbour. A thumb at 100 dragged to 620 past a
        // neighbour at 500 gets the value 500 and stop_ 2.
        if (lower && lower->value >= *v) neighbour = lower, stop = 1;
        else if (upper && upper->value <= *v) neighbour = upper, stop = 2;
        if (!neighbour) {
            stop_ = 0;
            return;
        }
        if (neighbour->value == dragThumb_->value && IsInDragGroup(neighbour) && IsInDragGroup(dragThumb_) &&
            dragGroup_.size() >= 2) {
            dragGroup_.erase(std::find(dragGroup_.begin(), dragGroup_.end(), dragThumb_));
            dragThumb_ = neighbour;
            continue;
        }
        *v = neighbour->value;
        stop_ = stop;
        return;
    }
}

void CQVMultiThumbSlider::OnMouseMove(UINT flags, POINT pt)
{
    Default();
    if (!dragThumb_) return;
    // Another window took the capture, so the button's release may never arrive here.
    if (GetCapture() != hwnd()) {
        EndDrag();
        return;
    }
    double v = ValueOfPixel(pt.x);
    if ((style_ & kOrdered) && ThumbCount() > 1) {
        OrderDrag(&v);
        // The group serves only to choose a member of a stack on the first move. From then on the
        // dragged thumb stops at its former stack mates as at any neighbour.
        dragGroup_.clear();
    }
    // Lets a fast drag past the end still reach the minimum or maximum, instead of being refused
    // by the range test below.
    if (!PtInRect(&track_, pt)) v = std::clamp(v, minimum_, maximum_);
    const double d = v - dragThumb_->value;
    if (groupMove_) {
        // A group moves as a whole or not at all, which keeps the distances: with 200 and 900 in
        // 0-1000, a step of 150 would give 1050, so neither thumb moves.
        for (const auto& t : thumbs_)
            if (t->value + d < minimum_ || t->value + d > maximum_) return;
    } else if (v < minimum_ || v > maximum_) {
        return;
    }
    // The parent hears of each thumb as it moves; should it set the slider up anew from its
    // handler, the thumbs left are not ours to move.
    const unsigned generation = generation_;
    // Copied because a handler that runs Setup resets dragThumb_ to null.
    Thumb* const dragged = dragThumb_;
    for (size_t i = 0; i < thumbs_.size() && generation == generation_; ++i) {
        Thumb& t = *thumbs_[i];
        if (!groupMove_ && &t != dragged) continue;
        const RECT before = t.body;
        t.value += d;
        RecomputeThumb(t);
        // A step that leaves the thumb on the same pixel still stores its value but causes no
        // repaint and no notification.
        if (!EqualRect(&before, &t.body)) {
            RepaintNow();
            NotifyThumbMoved();
        }
    }
}

void CQVMultiThumbSlider::OnLButtonUp(UINT flags, POINT pt)
{
    SetFocus(hwnd());
    if (GetCapture() == hwnd()) ReleaseCapture();
    // Read before the reset, since the decision below needs it.
    const bool wasGroupMove = groupMove_ != 0;
    groupMove_ = 0;
    if (dragThumb_) {
        // After a group move the thumb keeps where the moves left it: the release point
        // would tear it from the group (or past an end the group stopped at).
        const bool keep = wasGroupMove || ((style_ & kOrdered) && stop_ != 0);
        // An ordered thumb stopped at 500 and released over 620 stays at 500; taking the release
        // point would carry it past its neighbour.
        double final = keep ? dragThumb_->value : ValueOfPixel(pt.x);
        final = std::clamp(final, minimum_, maximum_);
        const int i = IndexOf(dragThumb_);
        // Removing the thumb and inserting it anew restores the order after an unordered drag
        // across others. From here until EndDrag, dragThumb_ points to a destroyed thumb and must
        // not be used.
        thumbs_.erase(thumbs_.begin() + i);
        auto thumb = std::make_unique<Thumb>();
        thumb->value = final;
        RecomputeThumb(*thumb);
        EndDrag();
        InsertSorted(std::move(thumb));
        RepaintNow();
        NotifyThumbMoved();
    }
    EndDrag();
    Default();
}

void CQVMultiThumbSlider::OnRButtonUp(UINT flags, POINT pt)
{
    // Right clicks count only inside the track rectangle; the parts of a thumb outside it do not
    // respond.
    if (PtInRect(&track_, pt)) {
        Thumb* hit = nullptr;
        for (const auto& thumb : thumbs_)
            if (!hit && thumb->Hits(pt)) hit = thumb.get();
        // In a stack the lowest thumb is edited. Without kNumberEntry a click on a thumb falls
        // through to the segment colour.
        if (hit && (style_ & kNumberEntry)) EditThumbValue(*hit);
        else if ((style_ & kSegments) && (style_ & kPickSegmentColour)) PickSegmentColour(ValueOfPixel(pt.x));
    }
    Default();
}

void CQVMultiThumbSlider::EditThumbValue(Thumb& thumb)
{
    const int i = IndexOf(&thumb);
    double low = minimum_, high = maximum_;
    // An ordered thumb may be typed only as far as its neighbours: between 200 and 700, the middle
    // one of three gets the limits 200 and 700.
    if (style_ & kOrdered) {
        if (i > 0) low = thumbs_[static_cast<size_t>(i) - 1]->value;
        if (i + 1 < ThumbCount()) high = thumbs_[static_cast<size_t>(i) + 1]->value;
    }
    CQVNumberEntryDlg entry(fw::WindowObject::FromHandle(GetParent()), NumberEntryForm());
    // The dialog works in whole numbers, so a thumb at 333.6 is offered as 334.
    entry.SetRange(static_cast<int>(Round(low, 0)), static_cast<int>(Round(high, 0)));
    entry.SetValue(static_cast<int>(Round(thumb.value, 0)));
    const unsigned generation = generation_;
    // The modal dialog keeps dispatching messages, so Setup may run meanwhile and destroy `thumb`;
    // the reference must not be touched before this test.
    if (entry.DoModal() != IDOK || generation != generation_) return;  // set up anew meanwhile
    thumb.value = entry.GetValue();
    RecomputeThumb(thumb);
    RepaintNow();
    NotifyThumbMoved();
}

void CQVMultiThumbSlider::PickSegmentColour(double v)
{
    const int n = ThumbCount();
    int segment = 0;
    // Relies on sorted thumbs. With 333 and 666, a click at 333 picks segment 0, at 500 segment 1
    // and at 666 segment 2: the outer segments win on their boundaries.
    if (n == 0 || v <= thumbs_.front()->value) segment = 0;
    else if (v >= thumbs_.back()->value) segment = n;
    else
        for (int k = 1; k < n; ++k)
            if (thumbs_[static_cast<size_t>(k) - 1]->value <= v && v <= thumbs_[static_cast<size_t>(k)]->value) {
                segment = k;
                break;
            }
    // A slider set up through SetupThumbs may have fewer colours than segments, or none.
    if (segment >= static_cast<int>(colours_.size())) return;
    ColorDialog dialog(colours_[static_cast<size_t>(segment)], CC_RGBINIT, GetParent());
    const unsigned generation = generation_;
    if (dialog.DoModal() != IDOK || generation != generation_) return;  // set up anew meanwhile
    colours_[static_cast<size_t>(segment)] = dialog.GetColor();
    // Only the segment's start colour changes, and the parent gets no thumb-moved notification.
    RepaintNow();
}

// ---- Focus ----

void CQVMultiThumbSlider::OnSetFocus(HWND previous)
{
    Default();
    focus_ = 1;
    // Focus affects the picture only through the focus rectangle, so other styles need no repaint.
    if (style_ & kFocusRect) Invalidate(false);
}

void CQVMultiThumbSlider::OnKillFocus(HWND next)
{
    Default();
    focus_ = 0;
    if (style_ & kFocusRect) Invalidate(false);
}

}  // namespace qvdlg
