// The band of intensity detect: low .. high on the 0 .. 255 scale, scaled to a depth M and
// compared without rounding; low above high selects what lies outside high .. low.
#pragma once

#include <cstdint>

namespace qvt::process {

class IntensityBand {
public:
    // `unit` is the resolution the values come in: value v stands for v / unit of M.
    IntensityBand(int32_t low, int32_t high, uint64_t max, uint64_t unit = 1)
        : low_(static_cast<uint64_t>(low) * max * unit), high_(static_cast<uint64_t>(high) * max * unit),
          inverted_(low > high)
    {
    }
    // v in units of M / unit: inside when low <= 255 v / unit <= high (scaled).
    bool contains(uint64_t v) const
    {
        const uint64_t scaled = 255 * v;
        return inverted_ ? (scaled >= low_ || scaled <= high_) : (scaled >= low_ && scaled <= high_);
    }

private:
    uint64_t low_, high_;
    bool inverted_;
};

}  // namespace qvt::process
