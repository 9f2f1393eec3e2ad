#include "toolkit/kernel/colorres/ditherer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

#include "toolkit/kernel/colorres/dither_kernels.h"

namespace qvt {

namespace {

using dither::Tap;

constexpr int32_t kPad = 3;    // widest reach of a kernel to either side
constexpr int32_t kBelow = 3;  // rows below the current one a kernel reaches (Stevenson-Arce)
constexpr int32_t kRing = Ditherer::kRowsAtOnce + kBelow;
// How many pixels each row of a batch runs behind the row above: at least twice a kernel's
// reach, so that every error cell gets its shares in the order a row-by-row pass gives them
// (float sums depend on the order) and is complete before its pixel is mapped.
constexpr int32_t kLag = 8;

bool all_gray(const ColorTable& t)
{
    for (uint32_t i = 0; i < t.count; ++i)
        if (t.entries[i].rgbRed != t.entries[i].rgbGreen || t.entries[i].rgbGreen != t.entries[i].rgbBlue)
            return false;
    return true;
}

}  // namespace

// One row of a batch: its error row and those below (from pixel 0), its source as floats,
// its indexes, and the share of its last pixel's error that goes to the pixel on the right
// (kept in a register rather than in the error row: it is what the next pixel waits for).
struct DiffusionRow {
    __m128* errors[kBelow + 1];
    const uint8_t* source;
    uint8_t* indexes;
    __m128* wanted;
    __m128 carry;
};

namespace {

template <typename Kernel, size_t kTap>
constexpr float share_of()
{
    return static_cast<float>(Kernel::taps[kTap].weight) / static_cast<float>(Kernel::divisor);
}

template <typename Kernel>
constexpr bool carries_right()
{
    for (const Tap& t : Kernel::taps)
        if (t.dx == 1 && t.dy == 0)
            return true;
    return false;
}

// One loop body per kernel, the lookup and every share inlined.
#define QV_DITHER_INLINE __attribute__((always_inline)) inline

template <typename Kernel, size_t kTap, typename Row>
QV_DITHER_INLINE void pass_share(Row& row, int32_t x, __m128 error)
{
    constexpr Tap t = Kernel::taps[kTap];
    const __m128 part = _mm_mul_ps(error, _mm_set1_ps(share_of<Kernel, kTap>()));
    if constexpr (t.dx == 1 && t.dy == 0) {
        row.carry = part;
    } else {
        __m128* cell = row.errors[t.dy] + x + t.dx;
        *cell = _mm_add_ps(*cell, part);
    }
}

template <typename Kernel, typename Row, size_t... kTaps>
QV_DITHER_INLINE void pass_error(Row& row, int32_t x, __m128 error, std::index_sequence<kTaps...>)
{
    (pass_share<Kernel, kTaps>(row, x, error), ...);
}

// The whole error of every pixel goes on, fractions included: the wanted colour is the
// source plus the errors it received, clamped to the channel range; the error is that
// colour minus the palette colour chosen for it. Nothing is rounded away or clipped, so a
// flat area keeps its mean colour (where the palette can reach it). Shares are added to a
// cell in tap order, pixel after pixel, row after row, as the textbook loop adds them.
template <typename Kernel, bool kCollect, bool kBlueFirst, typename Row>
QV_DITHER_INLINE void map_pixel(Row& row, int32_t x, NearestColor& nearest)
{
    __m128 received = row.errors[0][x];
    if constexpr (carries_right<Kernel>())
        received = _mm_add_ps(received, row.carry);
    // The pixel's three bytes and the next one's first, the fourth lane masked off.
    int32_t bytes;
    std::memcpy(&bytes, row.source + 3 * x, sizeof bytes);
    const __m128i zero = _mm_setzero_si128();
    __m128i levels = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes & 0xFFFFFF), zero), zero);
    if constexpr (kBlueFirst)
        levels = _mm_shuffle_epi32(levels, _MM_SHUFFLE(3, 0, 1, 2));
    const __m128 source = _mm_cvtepi32_ps(levels);
    const __m128 wanted = _mm_min_ps(_mm_max_ps(_mm_add_ps(source, received), _mm_setzero_ps()), _mm_set1_ps(255.f));
    const uint32_t index = nearest.find(_mm_cvttps_epi32(_mm_add_ps(wanted, _mm_set1_ps(0.5f))));
    row.indexes[x] = static_cast<uint8_t>(index);
    if constexpr (kCollect)
        row.wanted[x] = wanted;
    const __m128 error = _mm_sub_ps(wanted, _mm_load_ps(nearest.levels(index)));
    pass_error<Kernel>(row, x, error, std::make_index_sequence<std::size(Kernel::taps)>());
}

template <typename Kernel, bool kCollect, bool kBlueFirst, typename Row, int32_t... kRows>
QV_DITHER_INLINE void map_column(Row* rows, int32_t s, NearestColor& nearest, std::integer_sequence<int32_t, kRows...>)
{
    (map_pixel<Kernel, kCollect, kBlueFirst>(rows[kRows], s - kRows * kLag, nearest), ...);
}

}  // namespace

Ditherer::Ditherer(DitherMethod method, const ColorTable& table, int32_t width)
    : method_(method), nearest_(table), width_(width)
{
    // Threshold amplitude: the step between neighbouring levels of one channel.
    const uint32_t n = std::max<uint32_t>(table.count, 2);
    const double per_channel = all_gray(table) ? n : std::max(2.0, std::round(std::cbrt(static_cast<double>(n))));
    spread_ = static_cast<int32_t>(255.0 / (per_channel - 1));
    if (method == DitherMethod::None || method == DitherMethod::Ordered || method == DitherMethod::Clustered) {
        lookup_ = std::make_unique<NearestColorTable>(table);
    } else {
        errors_.assign(static_cast<size_t>(kRing) * static_cast<size_t>(width + 2 * kPad), Lanes{});
        padded_row_.resize(static_cast<size_t>(width) * 3 + 1);
    }
}

namespace {

// Rows side by side, row k kLag pixels behind row k - 1: at each step every row maps one pixel.
template <typename Kernel, bool kCollect, bool kBlueFirst>
void diffuse_rows(DiffusionRow* rows, int32_t count, int32_t width, NearestColor& nearest)
{
    const int32_t steps = width + (count - 1) * kLag;
    const auto some_rows = [&](int32_t s) {
        for (int32_t k = 0; k < count; ++k) {
            const int32_t x = s - k * kLag;
            if (x >= 0 && x < width)
                map_pixel<Kernel, kCollect, kBlueFirst>(rows[k], x, nearest);
        }
    };
    int32_t s = 0;
    for (const int32_t every_row = std::min((count - 1) * kLag, steps); s < every_row; ++s)
        some_rows(s);
    if (count == Ditherer::kRowsAtOnce)
        for (; s < width; ++s)
            map_column<Kernel, kCollect, kBlueFirst>(rows, s, nearest, std::make_integer_sequence<int32_t, Ditherer::kRowsAtOnce>());
    for (; s < steps; ++s)
        some_rows(s);
}

}  // namespace

template <typename Kernel>
void Ditherer::diffuse(DiffusionRow* rows, int32_t count)
{
    if (sums_ == nullptr) {
        if (blue_first_)
            diffuse_rows<Kernel, false, true>(rows, count, width_, nearest_);
        else
            diffuse_rows<Kernel, false, false>(rows, count, width_, nearest_);
        return;
    }
    if (blue_first_)
        diffuse_rows<Kernel, true, true>(rows, count, width_, nearest_);
    else
        diffuse_rows<Kernel, true, false>(rows, count, width_, nearest_);
    // In the order of a row-by-row pass, so that the sums come out the same.
    for (int32_t k = 0; k < count; ++k)
        for (int32_t x = 0; x < width_; ++x) {
            alignas(16) float wanted[4];
            _mm_store_ps(wanted, rows[k].wanted[x]);
            const uint8_t index = rows[k].indexes[x];
            double* sum = sums_->sum[index];
            sum[0] += wanted[0], sum[1] += wanted[1], sum[2] += wanted[2];
            sums_->count[index] += 1;
        }
}

void Ditherer::threshold_row(const uint8_t* rgb, int32_t y, uint8_t* indexes, const uint8_t (*matrix)[8])
{
    int32_t offsets[8];
    for (int32_t i = 0; i < 8; ++i)
        offsets[i] = dither::threshold_offset(matrix[y & 7][i], spread_);
    lookup_->find_row(rgb, width_, offsets, blue_first_, indexes);
}

void Ditherer::map_row(const uint8_t* rgb, int32_t y, uint8_t* indexes)
{
    if (padded_row_.empty()) {
        map_rows(rgb, 0, y, 1, indexes, 0);  // the independent methods read nothing beyond the row
        return;
    }
    std::memcpy(padded_row_.data(), rgb, static_cast<size_t>(width_) * 3);
    map_rows(padded_row_.data(), 0, y, 1, indexes, 0);
}

void Ditherer::map_rows(const uint8_t* rgb, size_t rgb_stride, int32_t y, int32_t count, uint8_t* indexes, size_t index_stride)
{
    if (method_ == DitherMethod::None || method_ == DitherMethod::Ordered || method_ == DitherMethod::Clustered) {
        for (int32_t k = 0; k < count; ++k) {
            const uint8_t* in = rgb + static_cast<size_t>(k) * rgb_stride;
            uint8_t* out = indexes + static_cast<size_t>(k) * index_stride;
            static constexpr int32_t kNoOffsets[8] = {};
            if (method_ == DitherMethod::None)
                lookup_->find_row(in, width_, kNoOffsets, blue_first_, out);
            else
                threshold_row(in, y + k, out, method_ == DitherMethod::Ordered ? dither::kBayer : dither::kClustered);
        }
        return;
    }
    const size_t row_cells = static_cast<size_t>(width_ + 2 * kPad);
    const size_t width = static_cast<size_t>(width_);
    if (sums_ != nullptr)
        wanted_.resize(static_cast<size_t>(kRowsAtOnce) * width);
    DiffusionRow rows[kRowsAtOnce];
    for (int32_t k = 0; k < count; ++k) {
        DiffusionRow& row = rows[k];
        for (int32_t d = 0; d <= kBelow; ++d)
            row.errors[d] = vectors(errors_) + static_cast<size_t>((y + k + d) % kRing) * row_cells + kPad;
        row.source = rgb + static_cast<size_t>(k) * rgb_stride;
        row.indexes = indexes + static_cast<size_t>(k) * index_stride;
        row.wanted = sums_ != nullptr ? vectors(wanted_) + static_cast<size_t>(k) * width : nullptr;
        row.carry = _mm_setzero_ps();
    }
    switch (method_) {
    case DitherMethod::Floyd: diffuse<dither::Floyd>(rows, count); break;
    case DitherMethod::Stucki: diffuse<dither::Stucki>(rows, count); break;
    case DitherMethod::Burkes: diffuse<dither::Burkes>(rows, count); break;
    case DitherMethod::Sierra: diffuse<dither::Sierra>(rows, count); break;
    case DitherMethod::Stevenson: diffuse<dither::Stevenson>(rows, count); break;
    case DitherMethod::Jarvis: diffuse<dither::Jarvis>(rows, count); break;
    default: break;
    }
    // The batch's error rows are used up: cleared, they become the farthest rows below.
    for (int32_t k = 0; k < count; ++k)
        std::fill_n(rows[k].errors[0] - kPad, row_cells, _mm_setzero_ps());
}

}  // namespace qvt
