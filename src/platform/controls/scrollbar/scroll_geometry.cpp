/*
 * Works out where a scroll bar's arrows, track and thumb lie, and converts between scroll
 * positions and pixels. LayoutScrollBar turns a size and a ScrollRange into a ScrollLayout;
 * PartRect and HitTest read that layout back, and PositionFromThumb inverts it for a drag. Apply
 * leaves the position clamped, but the fields are public, so the layout code clamps again.
 * Differences between range ends are taken in 64 bits, because an int range can be wider than an
 * int.
 */
#include "platform/controls/scrollbar/scroll_geometry.h"

#include <algorithm>
#include <cstdint>

namespace qvp {

int ScrollRange::MaxPos() const
{
    // With max 100 and a page of 10 the last position is 91, so 91 to 100 fill the final page. An
    // oversized page would end below min; the next line lifts it back, which also keeps the bounds
    // that Clamp passes to std::clamp in order.
    int64_t span_end = page > 0 ? static_cast<int64_t>(max) - static_cast<int64_t>(page) + 1 : max;
    return static_cast<int>(std::max<int64_t>(min, span_end));
}

int ScrollRange::Clamp(int p) const { return std::clamp(p, min, MaxPos()); }

int ScrollRange::Apply(const SCROLLINFO& info)
{
    if (info.fMask & SIF_RANGE) {
        min = info.nMin;
        // A reversed range collapses to the single value nMin.
        max = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & SIF_PAGE) {
        // The range is applied first, so the page is cut against the new one: 0 to 100 holds 101
        // values, and a page of 500 becomes 101.
        int64_t span = static_cast<int64_t>(max) - min + 1;
        page = static_cast<UINT>(std::min<int64_t>(info.nPage, span));
    }
    if (info.fMask & SIF_POS) pos = info.nPos;
    // Runs even without SIF_POS, since a new range or page may leave the old position outside.
    pos = Clamp(pos);
    return pos;
}

void ScrollRange::Fill(SCROLLINFO* info, int track_pos) const
{
    if (info->fMask & SIF_RANGE) {
        info->nMin = min;
        info->nMax = max;
    }
    if (info->fMask & SIF_PAGE) info->nPage = page;
    if (info->fMask & SIF_POS) info->nPos = pos;
    if (info->fMask & SIF_TRACKPOS) info->nTrackPos = track_pos;
}

RECT ScrollLayout::PartRect(ScrollPart part) const
{
    int a = 0, b = 0;
    switch (part) {
    case ScrollPart::kLineUp: a = 0; b = arrow; break;
    case ScrollPart::kLineDown: a = length - arrow; b = length; break;
    // Without a thumb this area is empty and kPageDown spans the whole track.
    case ScrollPart::kPageUp: a = arrow; b = thumb_visible ? thumb_start : arrow; break;
    case ScrollPart::kPageDown: a = thumb_visible ? thumb_start + thumb_length : length - arrow; b = length - arrow; break;
    case ScrollPart::kThumb:
        if (!thumb_visible) return RECT{};
        a = thumb_start;
        b = thumb_start + thumb_length;
        break;
    case ScrollPart::kNone: return RECT{};
    }
    return vertical ? RECT{0, a, thickness, b} : RECT{a, 0, b, thickness};
}

ScrollPart ScrollLayout::HitTest(POINT pt) const
{
    int along = vertical ? pt.y : pt.x;
    int across = vertical ? pt.x : pt.y;
    if (across < 0 || across >= thickness || along < 0 || along >= length) return ScrollPart::kNone;
    if (along < arrow) return ScrollPart::kLineUp;
    if (along >= length - arrow) return ScrollPart::kLineDown;
    if (!thumb_visible) return ScrollPart::kNone;
    if (along < thumb_start) return ScrollPart::kPageUp;
    if (along >= thumb_start + thumb_length) return ScrollPart::kPageDown;
    return ScrollPart::kThumb;
}

ScrollLayout LayoutScrollBar(int width, int height, bool vertical, const ScrollRange& range, int thumb_pos,
                             int arrow_size, bool enabled)
{
    ScrollLayout l;
    l.vertical = vertical;
    l.length = std::max(0, vertical ? height : width);
    l.thickness = std::max(0, vertical ? width : height);
    l.arrow = std::min(arrow_size, l.length / 2);
    int track = l.length - 2 * l.arrow;
    // CanScroll also guarantees that steps is above zero for the division below.
    if (track <= 0 || !enabled || !range.CanScroll()) return l;

    int64_t span = static_cast<int64_t>(range.max) - range.min + 1;
    int thumb = range.page > 0 ? static_cast<int>(static_cast<int64_t>(track) * range.page / span)
                               : std::min(arrow_size, track);
    thumb = std::max(thumb, std::min(kMinThumbLength, track));
    if (thumb >= track) return l;  // no room to move: the bar shows no thumb

    int free = track - thumb;
    int64_t steps = static_cast<int64_t>(range.MaxPos()) - range.min;
    int64_t offset = static_cast<int64_t>(range.Clamp(thumb_pos)) - range.min;
    l.thumb_length = thumb;
    // Adding half the divisor rounds to the nearest pixel. For a length of 200, arrows of 17,
    // range 0 to 100 and page 10, the thumb is 16 and free is 150; position 45 of 91 steps gives
    // offset 74, so the thumb starts at 91.
    l.thumb_start = l.arrow + static_cast<int>((offset * free + steps / 2) / steps);
    l.thumb_visible = true;
    return l;
}

int PositionFromThumb(const ScrollLayout& layout, const ScrollRange& range, int thumb_start)
{
    int free = layout.track_free();
    if (!layout.thumb_visible || free <= 0) return range.pos;
    int64_t steps = static_cast<int64_t>(range.MaxPos()) - range.min;
    int64_t along = std::clamp(thumb_start - layout.arrow, 0, free);
    // The same rounding in reverse: a thumb start of 91 in that bar is 74 pixels along and yields
    // position 45 again.
    return range.Clamp(range.min + static_cast<int>((along * steps + free / 2) / free));
}

}  // namespace qvp
