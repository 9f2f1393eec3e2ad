// The peer of the kernel's error diffusion: a plain scalar Floyd-Steinberg to a given palette
// in double precision (the textbook form: the wanted colour is the source plus the errors it
// received, clamped to 0 .. 255; the nearest palette colour by squared distance; the whole
// error passed on as 7/16, 3/16, 5/16, 1/16), and the measures the two are compared by.
// Shared by the dithering tests and the kernel benchmark.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace qvtest {

using PaletteRgb = std::array<uint8_t, 3>;

// rgb: width * height pixels of (r, g, b); answers one palette index per pixel.
inline std::vector<uint8_t> plain_floyd_steinberg(const std::vector<uint8_t>& rgb, int32_t width, int32_t height,
                                                  const std::vector<PaletteRgb>& palette)
{
    std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height));
    std::vector<double> here(static_cast<size_t>(width + 2) * 3), below(here.size());
    for (int32_t y = 0; y < height; ++y) {
        std::fill(below.begin(), below.end(), 0.0);
        for (int32_t x = 0; x < width; ++x) {
            const size_t p = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            double want[3];
            for (int k = 0; k < 3; ++k)
                want[k] = std::clamp(rgb[3 * p + static_cast<size_t>(k)] + here[3 * static_cast<size_t>(x + 1) + static_cast<size_t>(k)], 0.0, 255.0);
            size_t best = 0;
            double best_distance = 1e300;
            for (size_t i = 0; i < palette.size(); ++i) {
                double d = 0;
                for (int k = 0; k < 3; ++k)
                    d += (want[k] - palette[i][static_cast<size_t>(k)]) * (want[k] - palette[i][static_cast<size_t>(k)]);
                if (d < best_distance)
                    best_distance = d, best = i;
            }
            out[p] = static_cast<uint8_t>(best);
            for (int k = 0; k < 3; ++k) {
                const double e = want[k] - palette[best][static_cast<size_t>(k)];
                const auto at = [&](int32_t dx) { return 3 * static_cast<size_t>(x + 1 + dx) + static_cast<size_t>(k); };
                here[at(1)] += e * 7 / 16;
                below[at(-1)] += e * 3 / 16;
                below[at(0)] += e * 5 / 16;
                below[at(1)] += e * 1 / 16;
            }
        }
        std::swap(here, below);
    }
    return out;
}

// Each channel's mean over width * height pixels of (r, g, b).
inline std::array<double, 3> channel_means(const std::vector<uint8_t>& rgb)
{
    std::array<double, 3> sum{};
    for (size_t i = 0; i < rgb.size(); ++i)
        sum[i % 3] += rgb[i];
    for (double& s : sum)
        s /= static_cast<double>(rgb.size() / 3);
    return sum;
}

// PSNR of b against a, pixel by pixel.
inline double psnr(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    double squared = 0;
    for (size_t i = 0; i < a.size(); ++i)
        squared += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
    return 10 * std::log10(255.0 * 255.0 / std::max(squared / static_cast<double>(a.size()), 1e-12));
}

// PSNR of b against a after both are blurred by a 5 x 5 binomial filter (what the eye
// averages of a dither), borders repeated.
inline double blurred_psnr(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int32_t width, int32_t height)
{
    static constexpr double kTaps[5] = {1 / 16.0, 4 / 16.0, 6 / 16.0, 4 / 16.0, 1 / 16.0};
    const auto blur = [&](const std::vector<uint8_t>& img) {
        std::vector<double> across(img.size()), out(img.size());
        const auto index = [&](int32_t x, int32_t y, int k) {
            x = std::clamp(x, 0, width - 1), y = std::clamp(y, 0, height - 1);
            return 3 * (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) + static_cast<size_t>(k);
        };
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                for (int k = 0; k < 3; ++k) {
                    double s = 0;
                    for (int t = -2; t <= 2; ++t)
                        s += kTaps[t + 2] * img[index(x + t, y, k)];
                    across[index(x, y, k)] = s;
                }
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                for (int k = 0; k < 3; ++k) {
                    double s = 0;
                    for (int t = -2; t <= 2; ++t)
                        s += kTaps[t + 2] * across[index(x, y + t, k)];
                    out[index(x, y, k)] = s;
                }
        return out;
    };
    const std::vector<double> ba = blur(a), bb = blur(b);
    double squared = 0;
    for (size_t i = 0; i < ba.size(); ++i)
        squared += (ba[i] - bb[i]) * (ba[i] - bb[i]);
    const double mse = squared / static_cast<double>(ba.size());
    return 10 * std::log10(255.0 * 255.0 / std::max(mse, 1e-12));
}

// The colours of palette indexes, as (r, g, b) pixels.
inline std::vector<uint8_t> palette_colours(const std::vector<uint8_t>& indexes, const std::vector<PaletteRgb>& palette)
{
    std::vector<uint8_t> rgb(indexes.size() * 3);
    for (size_t i = 0; i < indexes.size(); ++i)
        for (size_t k = 0; k < 3; ++k)
            rgb[3 * i + k] = palette[indexes[i]][k];
    return rgb;
}

}  // namespace qvtest
