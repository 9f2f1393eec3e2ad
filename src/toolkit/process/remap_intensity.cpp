// Intensity remap: one channel (or all three) through a caller's table.
#include <cmath>

#include "qvtoolkit/qvprocess.h"
#include "toolkit/process/channel_tables.h"
#include "toolkit/process/row_loop.h"

namespace {
constexpr int32_t kMaxTableLength = 1 << 20;  // far beyond any depth; bounds the check below
}  // namespace

extern "C" int32_t qvip_remap_intensity(QvBitmap* bmp, const uint32_t* table, int32_t length,
                                        int32_t channel)
{
    using namespace qvt::process;
    if (const int32_t status = validate_target(bmp); status != QV_SUCCESS)
        return status;
    if (channel < QV_REMAP_MASTER || channel > QV_REMAP_BLUE || table == nullptr || length < 2 ||
        length > kMaxTableLength)
        return QV_ERR_INV_PARAMETER;
    const ChannelSpace space = channel_space(*bmp);
    // Each channel value needs at least one entry of its own; longer tables are accepted and
    // sampled at scaled positions.
    if (static_cast<uint32_t>(length) < value_count(space))
        return QV_ERR_BAD_SIZE;
    if (!qvt::is_readable(table, static_cast<size_t>(length) * sizeof *table))
        return QV_ERR_INV_PARAMETER;
    return guarded([&] {
        ChannelTables tables(space);
        const uint64_t m = space.max;
        const uint64_t top = static_cast<uint64_t>(length) - 1;
        const auto remap = [&](uint32_t x) -> int64_t {
            // With one entry per channel value no scaling is needed; entries above the top are
            // limited to it.
            if (top == m)
                return table[x] > top ? top : table[x];
            // Scales x to a table position and the entry back to channel range, rounding both.
            // With m = 255 and 1024 entries, x = 128 reads entry 514; if that holds 514, the
            // result is 128 again. The products can exceed 32 bits, hence the 64-bit operands.
            const uint64_t index = (x * top + m / 2) / m;
            const uint64_t entry = table[index] > top ? top : table[index];
            return static_cast<int64_t>((entry * m + top / 2) / top);
        };
        // Grey bitmaps have one channel, which every channel choice remaps.
        const bool all = channel == QV_REMAP_MASTER || qvt::is_gray(space.kind);
        // For the master choice this falls through to blue, which has no effect because the common
        // fill is used then.
        const int chosen = channel == QV_REMAP_RED ? kRed : (channel == QV_REMAP_GREEN ? kGreen : kBlue);
        if (all)
            tables.fill_common(remap);
        else
            tables.fill([&](int c, uint32_t x) -> int64_t { return c == chosen ? remap(x) : x; });
        return tables.apply(*bmp);
    });
}
