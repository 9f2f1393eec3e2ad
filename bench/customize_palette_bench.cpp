// The palette editor's work on full palettes: Sort (RGB and HSB keys) and Find Closest on a
// 256-colour edit palette against a 256-colour source, and saving and loading a 256-colour
// palette file. Peer: memcpy of the same 1 KiB. Goals: each under 1 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"
#include "qvdlg/palette/palette_file.h"
#include "qvdlg/palette/palette_sort.h"
#include "qvdlg/palette/source_palettes.h"
#include "qvdlgkernel/qvdlgkernel.h"

namespace {

using namespace qvdlg;

std::vector<uint32_t> Scrambled()
{
    std::vector<uint32_t> c = palette::BuiltInSourcePalette(palette::kStandardPalette);
    for (size_t i = 0; i < c.size(); ++i)
        std::swap(c[i], c[(i * 97 + 13) % c.size()]);
    return c;
}

void BM_SortRgb256(benchmark::State& state)
{
    const std::vector<uint32_t> start = Scrambled();
    for (auto _ : state) {
        std::vector<uint32_t> c = start;
        palette::SortColors(c, palette::SortKey::rgb);
        benchmark::DoNotOptimize(c.data());
    }
}
BENCHMARK(BM_SortRgb256);

void BM_SortHsb256(benchmark::State& state)
{
    qvdk_init();
    const std::vector<uint32_t> start = Scrambled();
    for (auto _ : state) {
        std::vector<uint32_t> c = start;
        palette::SortColors(c, palette::SortKey::hsb);
        benchmark::DoNotOptimize(c.data());
    }
}
BENCHMARK(BM_SortHsb256);

// Every colour of a 256-colour source looked up in a 256-entry edit palette, as Find Closest
// does once per press (a temporary palette and the nearest-index query).
void BM_FindClosest256x256(benchmark::State& state)
{
    const std::vector<uint32_t> edit = Scrambled(), source = palette::BuiltInSourcePalette(palette::kSpectrumPalette);
    std::vector<uint8_t> block(sizeof(qvp::LOGPALETTE) + 255 * sizeof(qvp::PALETTEENTRY));
    auto* lp = reinterpret_cast<qvp::LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 256;
    for (int i = 0; i < 256; ++i)
        lp->palPalEntry[i] = {static_cast<qvp::BYTE>(edit[i]), static_cast<qvp::BYTE>(edit[i] >> 8),
                              static_cast<qvp::BYTE>(edit[i] >> 16), 0};
    size_t k = 0;
    for (auto _ : state) {
        const qvp::HPALETTE p = qvp::CreatePalette(lp);
        benchmark::DoNotOptimize(qvp::GetNearestPaletteIndex(p, source[k++ % source.size()]));
        qvp::DeleteObject(p);
    }
}
BENCHMARK(BM_FindClosest256x256);

void BM_SaveAndLoad256(benchmark::State& state)
{
    const std::string path = "/tmp/qv_palette_bench_" + std::to_string(::getpid()) + ".qvp";
    const std::vector<uint32_t> colors = Scrambled();
    std::vector<uint32_t> read;
    for (auto _ : state) {
        if (!palette::WritePaletteFileQuietly(path, colors).ok || !palette::ReadPaletteFileQuietly(path, read).ok)
            state.SkipWithError("file");
        benchmark::DoNotOptimize(read.data());
    }
    ::unlink(path.c_str());
}
BENCHMARK(BM_SaveAndLoad256);

void BM_PeerMemcpy1KiB(benchmark::State& state)
{
    std::vector<uint32_t> a = Scrambled(), b(256);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), 1024);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PeerMemcpy1KiB);

}  // namespace

BENCHMARK_MAIN();
