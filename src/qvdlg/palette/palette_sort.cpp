#include "qvdlg/palette/palette_sort.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace qvdlg::palette {
namespace {

// A key compared component by component; unused components stay 0.
using Key = std::array<int32_t, 3>;

Key KeyOf(uint32_t packed, SortKey key, const color::ColorConverter& convert)
{
    const QvdkRGB rgb = color::Unpack(packed);
    if (key == SortKey::rgb)
        return {rgb.red * 65536 + rgb.green * 256 + rgb.blue, 0, 0};
    QvdkHSB hsb{};
    convert.FromRgb(rgb, &hsb);
    switch (key) {
    case SortKey::hue: return {hsb.hue, 0, 0};
    case SortKey::saturation: return {hsb.saturation, 0, 0};
    case SortKey::brightness: return {hsb.brightness, 0, 0};
    default: return {hsb.hue, hsb.saturation, hsb.brightness};
    }
}

}  // namespace

void SortColors(std::span<uint32_t> colors, SortKey key, const color::ColorConverter& convert)
{
    struct Entry {
        Key key;
        uint32_t color;
    };
    std::vector<Entry> entries;
    entries.reserve(colors.size());
    for (uint32_t c : colors)
        entries.push_back({KeyOf(c, key, convert), c & 0x00FFFFFFu});
    // Passes until one swaps nothing; each pass leaves its largest key at the end, so the
    // next pass can stop one place earlier.
    for (size_t end = entries.size(); end > 1; --end) {
        bool swapped = false;
        for (size_t i = 1; i < end; ++i)
            if (entries[i].key < entries[i - 1].key) {
                std::swap(entries[i], entries[i - 1]);
                swapped = true;
            }
        if (!swapped)
            break;
    }
    for (size_t i = 0; i < entries.size(); ++i)
        colors[i] = entries[i].color;
}

void ReverseColors(std::span<uint32_t> colors)
{
    const size_t n = colors.size();
    for (size_t i = 0; i < n / 2; ++i)
        std::swap(colors[i], colors[n - 1 - i]);
}

}  // namespace qvdlg::palette
