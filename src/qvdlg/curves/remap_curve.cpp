/*
 * Holds one curve as mode, factor and up to 32 points and turns it into a lookup table. The plain
 * setters store what they are given, so BuildTable checks the state itself and refuses what it
 * cannot use. Point modes go through a sorted copy without repeated x; function modes take the end
 * levels and the factor. The editing operations bring points and factor into line with the mode,
 * falling back on SetDefaultPoints.
 */
#include "qvdlg/curves/remap_curve.h"

#include <algorithm>

#include "qvtoolkit/qvkernel.h"

namespace qvdlg {

namespace {

// The index is the position in the mode list and the value is the mode, so position 1 holds mode
// 4. Both lookups below use this one array and therefore stay inverse to each other if the order
// changes.
constexpr int32_t kModeOfPosition[RemapCurve::kModeCount] = {1, 4, 2, 3};

// Every point of the record inside 0 .. length - 1, and a count the storage holds.
bool PointsInRange(const QvCurvePoint* points, int32_t count, uint32_t length)
{
    if (count < RemapCurve::kMinPoints || count > RemapCurve::kMaxPoints)
        return false;
    const int64_t top = static_cast<int64_t>(length) - 1;
    for (int32_t i = 0; i < count; ++i)
        if (points[i].x < 0 || points[i].x > top || points[i].y < 0 || points[i].y > top)
            return false;
    return true;
}

// The points sorted by x, of points sharing an x the last one given; answers the count.
int32_t SortedDistinct(const QvCurvePoint* points, int32_t count, QvCurvePoint* out)
{
    std::copy(points, points + count, out);
    // The sort must be stable for the last given point to win: (0, 0), (100, 50), (100, 80), (255,
    // 255) shrinks to three points with (100, 80) in the middle. n never runs ahead of i, so
    // compacting in place is possible.
    std::stable_sort(out, out + count, [](const QvCurvePoint& a, const QvCurvePoint& b) { return a.x < b.x; });
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (n > 0 && out[n - 1].x == out[i].x)
            out[n - 1] = out[i];
        else
            out[n++] = out[i];
    }
    return n;
}

}  // namespace

RemapCurve::RemapCurve(uint32_t length) : length_(length) { SetDefaultPoints(); }

int RemapCurve::ListPositionOfMode(int32_t mode)
{
    for (int i = 0; i < kModeCount; ++i)
        if (kModeOfPosition[i] == mode)
            return i;
    return -1;
}

int32_t RemapCurve::ModeAtListPosition(int position)
{
    return position >= 0 && position < kModeCount ? kModeOfPosition[position] : 0;
}

FactorRange RemapCurve::FactorRangeOf(int32_t mode)
{
    switch (mode) {
    case 2: return {-100, 100};
    case 3: return {0, 100};
    default: return {0, 0};
    }
}

uint32_t RemapCurve::TableLengthFor(const QvBitmap* bitmap)
{
    if (bitmap == nullptr || qvk_check_bitmap(bitmap) != 1 || (bitmap->flags & QV_FLAG_ALLOCATED) == 0)
        return 256;
    if (bitmap->bits_per_pixel == 16 && bitmap->order == QV_ORDER_GRAY)
        return 65536;
    if (bitmap->bits_per_pixel >= 48)
        return 65536;
    if (bitmap->bits_per_pixel == 12)
        return 4096;
    return 256;
}

void RemapCurve::FillIdentity(uint32_t* table, uint32_t length)
{
    for (uint32_t i = 0; i < length; ++i)
        table[i] = i;
}

bool RemapCurve::BuildTable(uint32_t* table, uint32_t length) const
{
    if (table == nullptr || length < 2 || length > 65536 || !IsValidMode(mode_) ||
        !PointsInRange(points_.data(), count_, length))
        return false;
    const auto len = static_cast<int32_t>(length);
    if (IsFunctionMode(mode_)) {
        const FactorRange range = FactorRangeOf(mode_);
        if (factor_ < range.minimum || factor_ > range.maximum)
            return false;
        // The call below gets the table and an index range but no y values, so the end levels have
        // to stand in the table before it.
        table[0] = static_cast<uint32_t>(points_[0].y);
        table[length - 1] = static_cast<uint32_t>(points_[count_ - 1].y);
        const int32_t shape = mode_ == 2 ? QV_FUNCTION_EXPONENTIAL : QV_FUNCTION_LOGARITHMIC;
        return qvip_function_table(table, len, 0, len - 1, factor_, shape) == QV_SUCCESS;
    }
    std::array<QvCurvePoint, kMaxPoints> sorted;
    const int32_t n = SortedDistinct(points_.data(), count_, sorted.data());
    // Two stored points that share an x shrink to one, which leaves no segment to draw.
    if (n < kMinPoints)
        return false;
    if (mode_ == static_cast<int32_t>(CurveMode::kCurvePoints)) {
        int32_t scratch = 0;
        return qvip_curve_table(table, len, sorted.data(), n, &scratch) == QV_SUCCESS;
    }
    // Line Points: each segment's end entry is the next one's start entry.
    for (int32_t i = 0; i + 1 < n; ++i) {
        // With (0, 0), (100, 200), (255, 255) the passes cover 0 .. 100 and 100 .. 255, and entry
        // 100 is set to 200 in both. Sorted, distinct points keep a.x below b.x.
        const QvCurvePoint& a = sorted[i];
        const QvCurvePoint& b = sorted[i + 1];
        table[a.x] = static_cast<uint32_t>(a.y);
        table[b.x] = static_cast<uint32_t>(b.y);
        if (qvip_function_table(table, len, a.x, b.x, 1, QV_FUNCTION_LINEAR) != QV_SUCCESS)
            return false;
    }
    return true;
}

bool RemapCurve::Mirror(int kind, int32_t extent)
{
    if (IsFunctionMode(mode_) || kind < kMirrorVertical || kind > kMirrorBoth)
        return false;
    const int32_t n = std::clamp(count_, 0, kMaxPoints);
    for (int32_t i = 0; i < n; ++i) {
        // The kind serves as two bits, 1 for y and 2 for x, so 3 does both.
        if (kind & kMirrorVertical)
            points_[i].y = extent - points_[i].y;
        if (kind & kMirrorHorizontal)
            points_[i].x = extent - points_[i].x;
    }
    // Flipping x reverses the order: with extent 255 and kind 2, (0, 0), (100, 200), (255, 255)
    // turn into (255, 0), (155, 200), (0, 255).
    SortPoints();
    return true;
}

void RemapCurve::Reset()
{
    SetDefaultPoints();
    if (IsFunctionMode(mode_))
        factor_ = kDefaultFactor;
}

void RemapCurve::ResetToCurvePoints()
{
    mode_ = static_cast<int32_t>(CurveMode::kCurvePoints);
    SetDefaultPoints();
}

bool RemapCurve::ChangeMode(int32_t new_mode)
{
    if (!IsValidMode(new_mode))
        return false;
    if (new_mode == mode_)
        return true;
    // Has to be read before mode_ is replaced: going from 4 to 1 leaves the points alone, while
    // going from 3 to 1 replaces them and keeps the factor.
    const bool was_function = IsFunctionMode(mode_);
    if (IsFunctionMode(new_mode)) {
        SetDefaultPoints();  // the fixed points are the default ones
        factor_ = kDefaultFactor;
    } else if (was_function) {
        SetDefaultPoints();
    }
    mode_ = new_mode;
    return true;
}

void RemapCurve::SetPoints(const QvCurvePoint* points, int32_t count)
{
    // The source must hold at least the clamped number of points; points beyond the 32nd are
    // dropped.
    count_ = std::clamp(count, 0, kMaxPoints);
    std::copy(points, points + count_, points_.begin());
}

void RemapCurve::SortPoints()
{
    const int32_t n = std::clamp(count_, 0, kMaxPoints);
    std::stable_sort(points_.begin(), points_.begin() + n,
                     [](const QvCurvePoint& a, const QvCurvePoint& b) { return a.x < b.x; });
}

bool RemapCurve::operator==(const RemapCurve& other) const
{
    if (length_ != other.length_ || count_ != other.count_ || factor_ != other.factor_ || mode_ != other.mode_)
        return false;
    // Entries behind the count are leftovers and are not compared. The factor is, even in modes 1
    // and 4, which do not use it.
    const int32_t n = std::clamp(count_, 0, kMaxPoints);
    for (int32_t i = 0; i < n; ++i)
        if (points_[i].x != other.points_[i].x || points_[i].y != other.points_[i].y)
            return false;
    return true;
}

void RemapCurve::SetDefaultPoints()
{
    // For a length of 0 the subtraction would wrap round, so both points then lie at the origin.
    const auto top = static_cast<int32_t>(length_ > 0 ? length_ - 1 : 0);
    points_[0] = {0, 0};
    points_[1] = {top, top};
    count_ = 2;
}

}  // namespace qvdlg
