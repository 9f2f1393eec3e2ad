/*
 * Turns a host's window-level record into a checked value range, a pair of levels and a centre and
 * width, then keeps these in step as they change. TakeIn has to succeed first, because it supplies
 * the table, the range and the starting levels. Typed values and drags test a new centre or width
 * with PairValid and then derive the levels from it, while slider thumbs and FitWidth set the
 * levels directly. FillTable passes the current state to the display library, and HandBack copies
 * the result into the record.
 */
#include "qvdlg/windowlevel/window_level_model.h"

#include <cmath>
#include <cstddef>

#include "platform/system/memory_check.h"
#include "qvtoolkit/qvdisplay.h"
#include "qvtoolkit/qvkernel.h"

namespace qvdlg {

namespace {

bool CarveModeKnown(uint32_t mode)
{
    return mode == 0x10 || mode == 0x20 || mode == 0x30 || mode == 0x40;
}

// A factor the record brings for a mode: outside the mode's range it starts at 0.
int32_t IntakeFactor(uint32_t mode, int32_t factor)
{
    // The factor has no use in this mode, so whatever the record holds is dropped rather than
    // refused.
    if (mode == WindowLevelModel::kCarveLinear)
        return 0;
    return factor >= WindowLevelModel::FactorMin(mode) && factor <= WindowLevelModel::FactorMax(mode) ? factor : 0;
}

// A readable bitmap record that owns pixels.
bool UsableBitmap(const QvBitmap* bmp)
{
    // The order matters: flags may be read once the pointer is known to be non-null and readable.
    return bmp && qvp::IsMemoryAccessible(bmp, sizeof(QvBitmap), false) && (bmp->flags & QV_FLAG_ALLOCATED);
}

// Values below and above 32 bits wrap as a 32-bit register would.
int32_t Wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// Per-pixel drag step: `span` div `distance`, both unsigned 32-bit; 1 when that is 0, does
// not fit a signed 32-bit number, or the distance is 0.
uint32_t DragStep(uint32_t span, int32_t screen_extent, int32_t press)
{
    // The subtraction is unsigned, so a press beyond the screen extent gives a huge distance, a
    // quotient of 0 and thus a step of 1. With span 4096, extent 1920 and press 1000, the distance
    // is 920 and the step 4.
    const uint32_t distance = static_cast<uint32_t>(screen_extent) - static_cast<uint32_t>(press);
    if (distance == 0)
        return 1;
    const uint32_t step = span / distance;
    return step == 0 || step > 0x7FFFFFFFu ? 1 : step;
}

}  // namespace

int32_t WindowLevelModel::TakeIn(QvWindowLevelParams* record)
{
    // The mode word holds two choices: 0x21 splits into carve mode 0x20 and range choice 1.
    const uint32_t carve = record->mode & 0xF0;
    if (!CarveModeKnown(carve))
        return QVDLG_ERR_BAD_RECORD;
    const int32_t factor = IntakeFactor(carve, record->factor);
    const uint32_t range_choice = record->mode & 0x0F;
    if (range_choice != 1 && range_choice != 2)
        return QVDLG_ERR_BAD_RECORD;
    if (!record->table || record->table_length == 0)
        return QVDLG_ERR_BAD_RECORD;
    // The dialog writes every entry, also on Cancel: the whole extent must be writable.
    if (!qvp::IsMemoryAccessible(record->table, size_t{record->table_length} * sizeof(QVCOLORREF), true))
        return QVDLG_ERR_BAD_RECORD;

    QvBitmap* record_bitmap = record->bitmap;
    // Worked out whatever the flags say, because the value range below uses a readable bitmap even
    // when the model does not keep it.
    const bool usable = UsableBitmap(record_bitmap);
    int32_t low_bit = 0, high_bit = 0;
    QvBitmap* kept_bitmap = nullptr;
    if (record->flags & (QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS)) {
        // The entry checks have made sure of the bitmap when these bits are set.
        if (!usable)
            return QVDLG_ERR_BAD_RECORD;
        const int32_t bpp = record_bitmap->bits_per_pixel;
        // A high bit of -1 stands for the top bit of the pixel: 11 for a 12-bit image.
        const int32_t record_high_bit = record->high_bit == -1 ? bpp - 1 : record->high_bit;
        // Compared as unsigned, so a negative high bit counts as too large and is refused by the
        // same test.
        if (static_cast<uint32_t>(record_high_bit) > static_cast<uint32_t>(bpp - 1))
            return QVDLG_ERR_BAD_RECORD;
        // A low bit above the high bit describes no pixel bits at all. Checked before the
        // record's high bit of -1 is written: a refused record stays as it was.
        if (record->low_bit < 0 || record->low_bit > record_high_bit)
            return QVDLG_ERR_BAD_RECORD;
        record->high_bit = record_high_bit;
        low_bit = record->low_bit;
        high_bit = record->high_bit;
        kept_bitmap = record_bitmap;
    }
    // Without the apply or preview flags nothing above has replaced -1 with a real bit number, so
    // it cannot be used here.
    if (record->high_bit == -1)
        return QVDLG_ERR_BAD_RECORD;

    // The value range.
    int64_t m = 0, big_m = 16;
    uint32_t marker = 0;
    if (usable) {
        // n bits take part; a record whose bits give no positive count is read as one bit,
        // more than 32 as 32, so that no shift leaves its type.
        int64_t n = int64_t{record->high_bit} - record->low_bit + 1;
        n = n < 1 ? 1 : n > 32 ? 32 : n;
        // Twelve bits give -2048 .. 2047 when signed and 0 .. 4095 when unsigned, before the table
        // length caps the upper end.
        if (record_bitmap->flags & QV_FLAG_SIGNED) {
            m = -(int64_t{1} << (n - 1));
            big_m = (int64_t{1} << (n - 1)) - 1;
            marker = kSignedMarker;
        } else {
            m = 0;
            // With 32 unsigned bits the value wraps to -1, and the last table index takes its
            // place.
            big_m = Wrap32((int64_t{1} << n) - 1);
            if (big_m < 0)
                big_m = int64_t{record->table_length} - 1;
        }
        const int64_t last = int64_t{record->table_length} - 1;
        if (big_m >= record->table_length)
            big_m = last;
        if (m >= record->table_length)
            m = last;
    } else {
        low_bit = 15;
        high_bit = 65535;
    }
    const int32_t min_value = static_cast<int32_t>(m);
    const int32_t max_value = static_cast<int32_t>(big_m);

    // The record's window, normalised in place.
    if (record->high_level > max_value)
        record->high_level = max_value;
    if (record->high_level == 0)
        record->high_level = 1;
    // A low level above the high one gives way, not the high one: 300 and 200 become 199 and 200.
    if (record->low_level > record->high_level)
        record->low_level = record->high_level - 1;
    // Raising the low level can lift it past the high one, so the high level is checked again
    // afterwards. In a range from -2048, levels -2500 and -3000 first become -3001 and -3000, then
    // both end at -2048.
    if (record->low_level < min_value)
        record->low_level = min_value;
    if (record->high_level < record->low_level)
        record->high_level = record->low_level;

    // No refusal comes after this point. Members are assigned from here on so that a failed intake
    // cannot leave a mixture of old and new state.
    carve_ = carve;
    factor_ = factor;
    range_choice_ = range_choice;
    table_ = record->table;
    table_length_ = record->table_length;
    low_bit_ = low_bit;
    high_bit_ = high_bit;
    bitmap_ = kept_bitmap;
    start_color_ = record->start_color;
    end_color_ = record->end_color;
    signed_marker_ = marker;
    min_ = min_value;
    max_ = max_value;
    low_ = record->low_level;
    high_ = record->high_level;
    // Reads low_ and high_, so it has to follow their assignment.
    RecomputeCentreWidth();
    zoom_ = record->zoom;
    flags_ = record->flags;
    return 1;
}

int32_t WindowLevelModel::FillTable() const
{
    if (!table_)
        return QV_ERR_INV_PARAMETER;
    return qvdsp_fill_wl_table(table_, table_length_, start_color_, end_color_, low_, high_, low_bit_, high_bit_,
                               min_, max_, factor_, TableFlags());
}

int32_t WindowLevelModel::ThumbToLevel(double v)
{
    // NaN is the one value unequal to itself; it must be caught here, since converting it to an
    // integer is undefined.
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    if (v < 0)
        return static_cast<int32_t>(v);  // drops the fraction
    const double whole = std::floor(v);
    const int first_digit = static_cast<int>((v - whole) * 10.0);
    const int64_t rounded = static_cast<int64_t>(whole) + (first_digit >= 5 ? 1 : 0);
    return rounded > 2147483647 ? 2147483647 : static_cast<int32_t>(rounded);
}

WindowLevelPair WindowLevelModel::LevelsFromThumbs(double a, double b)
{
    int32_t lo = ThumbToLevel(a), hi = ThumbToLevel(b);
    if (lo > hi) {
        const int32_t t = lo;
        lo = hi;
        hi = t;
    }
    // Equal thumbs would leave a window of width 0. In 0 .. 255, 100 and 100 become 100 and 101,
    // but 255 and 255 become 254 and 255. The sum is 64-bit so that the largest 32-bit level does
    // not overflow.
    if (lo == hi) {
        const int32_t v = lo;
        if (int64_t{v} + 1 > max_) {
            lo = Wrap32(int64_t{v} - 1);
            hi = v;
        } else {
            lo = v;
            hi = v + 1;
        }
    }
    low_ = lo;
    high_ = hi;
    return {low_, high_};
}

// Centre 100 and width 5 give 97 and 102. The results wrap to 32 bits, so callers check the pair
// with PairValid beforehand.
WindowLevelPair WindowLevelModel::Derive(int64_t c, int64_t w)
{
    const int64_t h = c + w / 2;
    const int64_t l = c - w / 2 - w % 2;
    return {Wrap32(l), Wrap32(h)};
}

// Compares the 64-bit levels before any wrapping, which could make an outside value look valid. A
// negative width fails on l <= h: -1 puts the low level one above the centre. A width of 0 passes.
bool WindowLevelModel::PairValid(int64_t c, int64_t w) const
{
    const int64_t h = c + w / 2;
    const int64_t l = c - w / 2 - w % 2;
    return l <= h && min_ <= l && min_ <= h && l <= max_ && h <= max_;
}

void WindowLevelModel::LevelsFromCentreWidth()
{
    const WindowLevelPair p = Derive(centre_, width_);
    low_ = p.low;
    high_ = p.high;
}

// Does not always undo Derive: levels 97 and 102 give centre 99, though centre 100 with width 5
// produced them. This is why SetCentre, SetWidth and DragTo keep their stored values instead of
// calling it.
void WindowLevelModel::RecomputeCentreWidth()
{
    centre_ = (int64_t{low_} + high_) / 2;
    width_ = int64_t{high_} - low_;
}

bool WindowLevelModel::SetCentre(int64_t c)
{
    if (!CentreValid(c))
        return false;
    centre_ = c;
    LevelsFromCentreWidth();
    return true;
}

bool WindowLevelModel::SetWidth(int64_t w)
{
    if (!WidthValid(w))
        return false;
    width_ = w;
    LevelsFromCentreWidth();
    return true;
}

// In 0 .. 255, centre 10 and width 100 give -40 .. 60, which moves up to 0 .. 100. The centre is
// then recomputed as 50, since the old one no longer describes the window.
bool WindowLevelModel::FitWidth(int64_t w)
{
    int64_t h = centre_ + w / 2;
    int64_t l = centre_ - w / 2 - w % 2;
    if (h < l || h < min_ || l > max_)
        return false;
    if (l < min_) {
        l = min_;
        h = min_ + w;
    }
    if (h > max_) {
        h = max_;
        l = max_ - w;
    }
    low_ = Wrap32(l);
    high_ = Wrap32(h);
    RecomputeCentreWidth();
    return true;
}

void WindowLevelModel::BeginDrag(int32_t x0, int32_t y0, int32_t screen_width, int32_t screen_height)
{
    drag_x0_ = x0;
    drag_y0_ = y0;
    screen_width_ = screen_width;
    screen_height_ = screen_height;
}

// The step comes from the distance between the drag's anchor and the far screen edge, so it
// changes as DragTo moves the anchor.
uint32_t WindowLevelModel::WidthStep() const { return DragStep(table_length_, screen_width_, drag_x0_); }

uint32_t WindowLevelModel::CentreStep() const { return DragStep(table_length_ / 2, screen_height_, drag_y0_); }

// Each axis is measured from its own anchor, which advances when that axis is accepted. With a
// width step of 4, moving 10 pixels left adds 40. The width is tested against the old centre and
// the centre against the width just accepted, so this order affects the result. A refused axis
// keeps its anchor, and the next move is measured from there.
bool WindowLevelModel::DragTo(int32_t x, int32_t y)
{
    bool changed = false;
    const int64_t w = width_ + (int64_t{drag_x0_} - x) * WidthStep();
    if (w > 0 && w < int64_t{max_} - min_ && WidthValid(w)) {
        width_ = w;
        drag_x0_ = x;
        changed = true;
    }
    const int64_t c = centre_ + (int64_t{drag_y0_} - y) * CentreStep();
    if (c > min_ && c < max_ && CentreValid(c)) {
        centre_ = c;
        drag_y0_ = y;
        changed = true;
    }
    if (changed)
        LevelsFromCentreWidth();
    return changed;
}

void WindowLevelModel::SetCarveMode(uint32_t mode)
{
    if (!CarveModeKnown(mode))
        return;
    carve_ = mode;
    // Resets instead of clamping: a factor of -5 carried over from mode 0x20 becomes 0 in 0x30,
    // while the other modes accept it.
    if (mode == 0x30 && (factor_ < 0 || factor_ > 1000))
        factor_ = 0;
}

void WindowLevelModel::SetFactor(int32_t factor)
{
    const int32_t lo = FactorMin(carve_), hi = FactorMax(carve_);
    factor_ = factor < lo ? lo : factor > hi ? hi : factor;
}

void WindowLevelModel::HandBack(QvWindowLevelParams* record, int32_t zoom) const
{
    record->zoom = zoom;
    record->low_level = low_;
    record->high_level = high_;
    record->start_color = start_color_;
    record->end_color = end_color_;
    record->factor = factor_;
    // Leaves out the signed marker that TableFlags adds, so the record gets back the same two
    // fields TakeIn reads.
    record->mode = range_choice_ | carve_;
}

}  // namespace qvdlg
