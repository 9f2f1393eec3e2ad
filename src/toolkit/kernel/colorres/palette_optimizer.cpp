/*
 * Gathers the colours of an image row by row and then reduces them to a palette. Rows feed two
 * records at once: a histogram, and a set of exact colours that is abandoned when it overflows.
 * The palette comes from the set if that is small enough, otherwise from the histogram, whose
 * filled cells become weighted points that are sorted, cut into boxes and averaged. A palette
 * covers the rows counted so far, so they have to be added first; asking for it changes nothing,
 * and more rows may follow.
 */
#include "toolkit/kernel/colorres/palette_optimizer.h"

#include <algorithm>
#include <cmath>

#include "toolkit/kernel/colorres/nearest_color.h"

namespace qvt {

namespace {

constexpr int kMaxRefinePasses = 16;
constexpr double kMinRefineGain = 1e-3;  // a k-means pass that lowers the error less than this share ends it
constexpr uint32_t kMaxDistinct = 256;
constexpr uint32_t kDistinctSlots = 1024;  // at most a quarter full: short probes
// Packed colours fill the low 24 bits, so no colour can equal this mark.
constexpr uint32_t kNoColour = 0xFFFFFFFF;

struct Point {
    double c[3];
    double weight;
};

// Running totals that give the weighted squared deviation from the mean without a second look at
// the points. Values 10 and 20 of weight 1 give 500 - 30 * 30 / 2 = 50, which is 25 + 25.
struct Stats {
    double weight = 0, sum[3] = {0, 0, 0}, sum_sq[3] = {0, 0, 0};
    void add(const Point& p)
    {
        weight += p.weight;
        for (int i = 0; i < 3; ++i) {
            sum[i] += p.c[i] * p.weight;
            sum_sq[i] += p.c[i] * p.c[i] * p.weight;
        }
    }
    double error(int axis) const { return weight > 0 ? sum_sq[axis] - sum[axis] * sum[axis] / weight : 0; }
    double error() const { return error(0) + error(1) + error(2); }
};

// A half-open range of the point array. Splitting reorders points inside the box's own range, so
// the ranges of the other boxes stay valid.
struct Box {
    size_t begin, end;
    Stats stats;
};

Stats stats_of(const std::vector<Point>& pts, size_t begin, size_t end)
{
    Stats s;
    for (size_t i = begin; i < end; ++i)
        s.add(pts[i]);
    return s;
}

// Splits box along its widest axis where the two halves' summed error is least.
bool split(std::vector<Point>& pts, const Box& box, Box& left, Box& right)
{
    if (box.end - box.begin < 2)
        return false;
    int axis = 0;
    for (int i = 1; i < 3; ++i)
        if (box.stats.error(i) > box.stats.error(axis))
            axis = i;
    std::sort(pts.begin() + static_cast<ptrdiff_t>(box.begin), pts.begin() + static_cast<ptrdiff_t>(box.end),
              [axis](const Point& a, const Point& b) { return a.c[axis] < b.c[axis]; });
    Stats below;
    double best = INFINITY;
    size_t cut = box.begin + 1;
    // Stops one point short of the end so that the right half keeps at least one; cut = i + 1 puts
    // point i on the left.
    for (size_t i = box.begin; i + 1 < box.end; ++i) {
        below.add(pts[i]);
        Stats above;
        // Taken as the difference from the box's totals, so that a cut is weighed in constant
        // time.
        above.weight = box.stats.weight - below.weight;
        for (int c = 0; c < 3; ++c) {
            above.sum[c] = box.stats.sum[c] - below.sum[c];
            above.sum_sq[c] = box.stats.sum_sq[c] - below.sum_sq[c];
        }
        const double e = below.error() + above.error();
        if (e < best) {
            best = e;
            cut = i + 1;
        }
    }
    // box is read again after left is written, so left has to be a separate object. Both halves
    // are summed afresh from the points, which keeps the rounding of the subtractions above out of
    // later splits.
    left = {box.begin, cut, stats_of(pts, box.begin, cut)};
    right = {cut, box.end, stats_of(pts, cut, box.end)};
    return true;
}

uint8_t to_level(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0l, 255l)); }

uint32_t packed(const uint8_t* rgb) { return static_cast<uint32_t>(rgb[0]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 | rgb[2]; }


}  // namespace

PaletteOptimizer::PaletteOptimizer() : bins_(65536), distinct_(kDistinctSlots, kNoColour) {}

void PaletteOptimizer::add_row(const uint8_t* rgb, int32_t width)
{
    const uint8_t* end = rgb + 3 * static_cast<ptrdiff_t>(width);
    for (const uint8_t* p = rgb; p != end; p += 3) {
        // The top 5, 6 and 5 bits make the index: 255, 128, 7 gives 31 << 11 | 32 << 5 | 0 =
        // 64512.
        Bin& bin = bins_[static_cast<uint32_t>(p[0] >> 3) << 11 | static_cast<uint32_t>(p[1] >> 2) << 5 | (p[2] >> 3)];
        ++bin.count;
        bin.sum[0] += p[0];
        bin.sum[1] += p[1];
        bin.sum[2] += p[2];
    }
    if (!many_colours_)
        note_distinct(rgb, width);
}

void PaletteOptimizer::note_distinct(const uint8_t* rgb, int32_t width)
{
    uint32_t previous = kNoColour;
    for (int32_t x = 0; x < width; ++x, rgb += 3) {
        const uint32_t colour = packed(rgb);
        if (colour == previous)
            continue;
        previous = colour;
        uint32_t slot = (colour * 2654435761u) >> 22;  // Fibonacci hashing to 10 bits
        // Ends because at most 256 of the 1024 slots are filled, so the probe meets a free one.
        while (distinct_[slot] != colour && distinct_[slot] != kNoColour)
            slot = (slot + 1) % kDistinctSlots;
        if (distinct_[slot] == colour)
            continue;
        // Tested after the lookup, so that a repeat of a known colour does not count as the 257th.
        // The set is empty from here on and must not be probed again; many_colours_ makes add_row
        // skip the call.
        if (distinct_count_ == kMaxDistinct) {
            many_colours_ = true;
            distinct_ = {};
            return;
        }
        distinct_[slot] = colour;
        ++distinct_count_;
    }
}

ColorTable PaletteOptimizer::palette(uint32_t max_colors) const
{
    if (!many_colours_ && distinct_count_ > 0 && distinct_count_ <= max_colors) {
        std::vector<uint32_t> colours;
        for (const uint32_t c : distinct_)
            if (c != kNoColour)
                colours.push_back(c);
        std::sort(colours.begin(), colours.end());  // in colour order, whatever order the pixels came in
        ColorTable table;
        for (const uint32_t c : colours)
            table.add(static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c));
        return table;
    }
    std::vector<Point> pts;
    for (const Bin& bin : bins_)
        if (bin.count > 0) {
            const double n = static_cast<double>(bin.count);
            pts.push_back({{bin.sum[0] / n, bin.sum[1] / n, bin.sum[2] / n}, n});
        }
    ColorTable table;
    if (pts.empty()) {
        table.add(0, 0, 0);
        return table;
    }
    std::vector<Box> boxes{{0, pts.size(), stats_of(pts, 0, pts.size())}};
    while (boxes.size() < max_colors) {
        // boxes.size() stands for none found. Boxes of a single point cannot be cut, and when no
        // others remain the palette stays smaller than asked.
        size_t worst = boxes.size();
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].end - boxes[i].begin > 1 && (worst == boxes.size() || boxes[i].stats.error() > boxes[worst].stats.error()))
                worst = i;
        Box left{}, right{};
        if (worst == boxes.size() || !split(pts, boxes[worst], left, right))
            break;
        boxes[worst] = left;
        boxes.push_back(right);
    }
    std::vector<double> centre(boxes.size() * 3);
    for (size_t i = 0; i < boxes.size(); ++i)
        for (int c = 0; c < 3; ++c)
            centre[i * 3 + c] = boxes[i].stats.sum[c] / boxes[i].stats.weight;

    // Weighted k-means: move every colour to the mean of the histogram points nearest to it,
    // until a pass lowers the summed squared error by little.
    double last_error = 0;  // the boxes' own
    for (const Box& box : boxes)
        last_error += box.stats.error();
    for (int pass = 0; pass < kMaxRefinePasses; ++pass) {
        ColorTable current;
        // Entry i has to stand for box i, as find returns an entry's index and members is indexed
        // by it. Where centres round alike, the later one gets no points, since the lowest index
        // wins a tie.
        for (size_t i = 0; i < boxes.size(); ++i)
            current.add(to_level(centre[i * 3]), to_level(centre[i * 3 + 1]), to_level(centre[i * 3 + 2]));
        NearestColor nearest(current);
        std::vector<Stats> members(boxes.size());
        for (const Point& p : pts)
            members[nearest.find(to_level(p.c[0]), to_level(p.c[1]), to_level(p.c[2]))].add(p);
        double error = 0;
        for (size_t i = 0; i < boxes.size(); ++i)
            if (members[i].weight > 0) {
                // Measured about the members' own mean, which is where the centre moves next; a
                // centre without points stays where it is.
                error += members[i].error();
                for (int c = 0; c < 3; ++c)
                    centre[i * 3 + c] = members[i].sum[c] / members[i].weight;
            }
        // The centres have already moved, so the pass that ends the loop still counts. Going from
        // 2000 to 1999 gains 1 where more than 2 is needed, so it stops; an error that was 0 or
        // that rises stops it too.
        if (last_error - error <= kMinRefineGain * last_error)
            break;
        last_error = error;
    }
    // Centres of different boxes can round to the same levels: each colour once.
    for (size_t i = 0; i < boxes.size(); ++i) {
        const uint8_t r = to_level(centre[i * 3]), g = to_level(centre[i * 3 + 1]), b = to_level(centre[i * 3 + 2]);
        if (!table.contains(r, g, b))
            table.add(r, g, b);
    }
    return table;
}

}  // namespace qvt
