/*
 * Paints the bands between a slider's thumbs with the colours a window-level table gives for the
 * values under them. Setup keeps a pointer to the caller's table and passes the range and thumbs
 * to the base class; DrawSegments walks each band's pixel columns and asks ColourOfValue for their
 * colours. Because the table is read at paint time, a change of its contents needs only a repaint.
 */
#include "qvdlg/windowlevel/level_slider.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdi_defs.h"

namespace qvdlg {

using namespace qvp;

const fw::RuntimeClass CQVLevelSlider::kClass{"CQVLevelSlider", &CQVMultiThumbSlider::kClass,
                                              [] { return std::unique_ptr<fw::Object>(new CQVLevelSlider); }};

void CQVLevelSlider::Setup(double minimum, double maximum, int tickFrequency, int count, const double* values,
                           DWORD styleBits, const uint32_t* table, uint32_t length)
{
    if (!table || length == 0)
        return;
    // Stored before SetupThumbs, so that any painting it causes already uses the new table.
    table_ = table;
    length_ = length;
    const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
    std::vector<double> v = values ? std::vector<double>(values, values + n) : std::vector<double>(n, minimum);
    SetupThumbs(minimum, maximum, tickFrequency, v, styleBits);
}

COLORREF CQVLevelSlider::ColourOfValue(int64_t value) const
{
    if (!table_ || length_ == 0)
        return 0;
    int64_t index = value;
    if (StyleBits() & kSignedStart)
        index -= static_cast<int64_t>(std::floor(Minimum()));
    index = std::clamp<int64_t>(index, 0, int64_t{length_} - 1);
    const uint32_t e = table_[index];
    // Table entries hold red in the highest colour byte, a COLORREF in the lowest: 0x00FF8000
    // becomes 0x000080FF.
    return RGB((e >> 16) & 0xFF, (e >> 8) & 0xFF, e & 0xFF);
}

void CQVLevelSlider::DrawSegments(HDC dc)
{
    if (!table_)
        return;
    const RECT& band = SegmentRect();
    const int n = ThumbCount();
    const int64_t first = (StyleBits() & kSignedStart) ? static_cast<int64_t>(Minimum()) : 0;
    for (int k = 0; k <= n; ++k) {
        int left = 0, right = 0;
        SegmentSpan(k, &left, &right);
        const int w = right - left;
        if (w <= 0)
            continue;
        double a = 0, b = 0;
        // Segment k lies between thumbs k - 1 and k, so n thumbs give n + 1 segments; the first
        // and last touch one thumb each.
        const int64_t s = k == 0 ? first : (GetValue(k - 1, &a), static_cast<int64_t>(a));
        const int64_t e = k == n ? static_cast<int64_t>(Maximum()) : (GetValue(k, &b), static_cast<int64_t>(b));
        // Whole values per column: 0 to 4095 over 300 pixels gives 13, so column 10 shows value
        // 130.
        const int64_t step = (e - s) / w;
        // Runs of columns of one colour are filled at once.
        int run_start = 0;
        COLORREF run_colour = ColourOfValue(s);
        for (int i = 1; i < w; ++i) {
            const COLORREF c = ColourOfValue(s + i * step);
            if (c == run_colour)
                continue;
            FillSolidRect(dc, RECT{left + run_start, band.top, left + i, band.bottom}, run_colour);
            run_start = i;
            run_colour = c;
        }
        FillSolidRect(dc, RECT{left + run_start, band.top, right, band.bottom}, run_colour);
    }
}

}  // namespace qvdlg
