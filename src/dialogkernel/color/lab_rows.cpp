#include "dialogkernel/color/lab_rows.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "dialogkernel/color/model_math.h"

namespace qvdk {

namespace {

// These follow lab_model.cpp term by term, so that the doubles come out bit for bit alike.
constexpr double kXn = 0.95047, kYn = 1.0, kZn = 1.08883;
constexpr double kDelta = 6.0 / 29.0;

double FInverse(double t) {
    return t > kDelta ? t * t * t : 3.0 * kDelta * kDelta * (t - 4.0 / 29.0);
}

int32_t CompandExact(double linear) {
    const double c = std::clamp(linear, 0.0, 1.0);
    const double v = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
    return RoundClamp(v * 255.0, 0, 255);
}

constexpr int kCoarse = 4096;

// first[k]: the smallest linear value in 0..1 whose companded level is k or more; the
// coarse table gives the level at each 1/4096 step so that the search starts near.
struct CompandTable {
    std::array<double, 257> first{};
    std::array<uint8_t, kCoarse + 1> coarse{};

    CompandTable() {
        first[0] = 0.0;
        for (int k = 1; k <= 255; ++k) {
            // Positive doubles order like their bit patterns: bisect on those.
            uint64_t lo = 0, hi = std::bit_cast<uint64_t>(1.0);
            if (CompandExact(1.0) < k) {
                first[k] = 2.0;
                continue;
            }
            while (lo < hi) {
                const uint64_t mid = lo + (hi - lo) / 2;
                if (CompandExact(std::bit_cast<double>(mid)) >= k) hi = mid;
                else lo = mid + 1;
            }
            first[k] = std::bit_cast<double>(lo);
        }
        first[256] = 2.0;  // above every clamped value
        int level = 0;
        for (int i = 0; i <= kCoarse; ++i) {
            const double c = static_cast<double>(i) / kCoarse;
            while (level < 255 && c >= first[level + 1]) ++level;
            coarse[i] = static_cast<uint8_t>(level);
        }
    }

    int32_t Compand(double linear) const {
        const double c = std::clamp(linear, 0.0, 1.0);
        int level = coarse[static_cast<int>(c * kCoarse)];
        while (c >= first[level + 1]) ++level;
        return level;
    }
};

const CompandTable& Table() {
    static const CompandTable table;
    return table;
}

// x for every a and z for every b at one L, computed as the per-pixel conversion computes
// them; a field at one L (the Lab view's) then costs a matrix and three searches a pixel.
struct LightnessPlane {
    int32_t L = -1;
    double y = 0;
    std::array<double, 256> x{}, z{};

    void For(int32_t lightness) {
        if (lightness == L) return;
        L = lightness;
        const double fy = (lightness + 16.0) / 116.0;
        y = kYn * FInverse(fy);
        for (int v = -128; v <= 127; ++v) {
            x[static_cast<size_t>(v + 128)] = kXn * FInverse(fy + v / 500.0);
            z[static_cast<size_t>(v + 128)] = kZn * FInverse(fy - v / 200.0);
        }
    }
};

}  // namespace

Rgb LabToRgbFast(Lab lab) {
    static LightnessPlane plane;  // the kernel runs on the host's one thread
    const CompandTable& t = Table();
    plane.For(Clamp(lab.L, 0, 100));
    const double x = plane.x[static_cast<size_t>(Clamp(lab.a, -128, 127) + 128)], y = plane.y;
    const double z = plane.z[static_cast<size_t>(Clamp(lab.b, -128, 127) + 128)];
    const double r = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z;
    const double g = -0.9692660 * x + 1.8760108 * y + 0.0415560 * z;
    const double b = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z;
    return {t.Compand(r), t.Compand(g), t.Compand(b)};
}

}  // namespace qvdk
