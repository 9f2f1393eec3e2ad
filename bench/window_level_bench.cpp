// Window level on a 4096 x 4096 16-bit grey image holding 12-bit data: building the
// 65536-entry table and remapping the image into 24-bit display pixels through it, beside a
// plain loop through a 65536-entry uint32_t table over the same pixels (the peer).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "qvtoolkit/qvdisplay.h"
#include "qvtoolkit/qvkernel.h"
#include "toolkit_bench_support.h"

namespace {

constexpr int32_t kSide = 4096;
constexpr uint32_t kLength = 65536;

// A 12-bit structure: rings and a ramp, so every table entry of the data's range is used.
const QvBitmap& grey12()
{
    static QvBitmap b = [] {
        QvBitmap g{};
        qvk_alloc_bitmap(&g, sizeof g, 1, kSide, kSide, 16, QV_ORDER_GRAY, nullptr, 1, 0, 0);
        for (int32_t y = 0; y < kSide; ++y) {
            void* row = nullptr;
            qvk_get_row_address(&g, y, &row);
            auto* p = static_cast<uint16_t*>(row);
            for (int32_t x = 0; x < kSide; ++x) {
                const int32_t dx = x - kSide / 2, dy = y - kSide / 2;
                p[x] = static_cast<uint16_t>(((dx * dx + dy * dy) / 97 + x / 3) & 0x0FFF);
            }
        }
        return g;
    }();
    return b;
}

void BM_WindowLevelTableAndRemap(benchmark::State& state)
{
    std::vector<uint32_t> table(kLength);
    QvBitmap work{};
    int32_t low = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        qvk_copy_bitmap(&work, &grey12(), sizeof work);
        state.ResumeTiming();
        qvdsp_fill_wl_table(table.data(), kLength, QV_RGB(0, 0, 0), QV_RGB(255, 255, 255), low, 3000, 0, 15, 0, 65535,
                            300, QV_WL_EXPONENTIAL | QV_WL_RANGE_CLAMP);
        benchmark::DoNotOptimize(qvdsp_apply_wl_table(&work, 0, 15, table.data(), kLength, QV_WL_CONVERT));
        low ^= 1;  // a new table each time, as a drag makes
        state.PauseTiming();
        qvk_free_bitmap(&work);
        state.ResumeTiming();
    }
}

void BM_PlainTableLoop(benchmark::State& state)
{
    std::vector<uint32_t> table(kLength);
    for (uint32_t i = 0; i < kLength; ++i)
        table[i] = i * 0x010101u;
    std::vector<uint32_t> out(size_t{kSide} * kSide);
    const QvBitmap& g = grey12();
    for (auto _ : state) {
        uint32_t* o = out.data();
        for (int32_t y = 0; y < kSide; ++y) {
            void* row = nullptr;
            qvk_get_row_address(&g, y, &row);
            const auto* p = static_cast<const uint16_t*>(row);
            for (int32_t x = 0; x < kSide; ++x)
                o[x] = table[p[x]];
            o += kSide;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_WindowLevelTableAndRemap)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_PlainTableLoop)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    grey12();
    toolkitbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios (same run, 4096 x 4096 16-bit grey with 12-bit data, one thread):\n");
    reporter.print_ratio("window-level table + remap / plain 65536-entry table loop", "BM_WindowLevelTableAndRemap",
                         "BM_PlainTableLoop", 1.2);
    benchmark::Shutdown();
    return 0;
}
