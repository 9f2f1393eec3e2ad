// Window level on a 4096 x 4096 16-bit grey image holding 12-bit data:
//   BM_WindowLevelTableAndRemap: building the 65536-entry table and remapping the image into
//     24-bit display pixels through it, beside BM_PlainTableLoop, a plain loop through a
//     65536-entry uint32_t table over the same pixels (the peer);
//   BM_RightDragStep: the Window Level dialog under the automation driver, its viewer fitted
//     to 1024 x 768: from a right-drag move in the viewer until the dialog is idle again
//     (window changed, table refilled, the full-size view reprocessed and repainted); goal
//     16 ms median, a frame at 60 Hz.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/core/virtual_keys.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/qvdlg.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvplatform/qvp_automation.h"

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

namespace qa = qvp::automation;
using Clock = std::chrono::steady_clock;
constexpr int kDragMoves = 40;
constexpr int kViewerId = 13119;

// One dialog, kDragMoves right-drag moves of one pixel each, each timed on its own.
std::vector<double> DragStepSeconds(std::string* problem)
{
    std::vector<double> seconds;
    std::vector<QVCOLORREF> table(4096);
    QvWindowLevelParams rec{};
    rec.size = sizeof rec;
    rec.bitmap = const_cast<QvBitmap*>(&grey12());
    rec.zoom = 1;
    rec.table = table.data();
    rec.table_length = 4096;
    rec.low_bit = 0;
    rec.high_bit = 11;
    rec.low_level = 1000;
    rec.high_level = 3000;
    rec.end_color = 0xFFFFFF;
    rec.mode = 0x11;
    rec.flags = 0x4 | 0x8;
    Clock::time_point start;
    qa::Script s;
    s.wait(50).inspect([] {
        // The dialog grows so that the viewer can be 1024 x 768 at its top left.
        qvp::MoveWindow(qa::Target::ActiveDialog().find(), 0, 0, 1100, 900, qvp::TRUE);
        qvp::MoveWindow(qa::FindById(kViewerId), 0, 0, 1024, 768, qvp::TRUE);
    });
    s.key(qvp::VK_F6).key(qvp::VK_F6).wait(20);  // fitted again at the new size
    s.press(qa::Target(kViewerId).at(500, 380), qa::Button::Right);
    for (int i = 1; i <= kDragMoves; ++i) {
        s.inspect([&] { start = Clock::now(); });
        s.move(qa::Target(kViewerId).at(500 - i, 380 - (i % 2)));
        s.inspect([&] { seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count()); });
    }
    s.release(qa::Target(kViewerId).at(500 - kDragMoves, 380), qa::Button::Right).click(qvp::IDCANCEL);
    int32_t rc = 0;
    const qa::RunResult run = qa::Run(s, [&] { rc = Q_DlgWindowLevel(nullptr, &rec); });
    if (!run.ok || rc != QVDLG_CANCEL)
        *problem = run.message();
    return seconds;
}

void BM_RightDragStep(benchmark::State& state)
{
    std::string problem;
    const std::vector<double> steps = DragStepSeconds(&problem);
    if (!problem.empty() || steps.empty()) {
        state.SkipWithError(problem.c_str());
        for (auto _ : state) {
        }
        return;
    }
    size_t i = 0;
    for (auto _ : state)
        state.SetIterationTime(steps[i++ % steps.size()]);
    std::vector<double> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_ms"] = sorted[sorted.size() / 2] * 1000.0;
}

}  // namespace

BENCHMARK(BM_RightDragStep)->Iterations(kDragMoves)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowLevelTableAndRemap)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_PlainTableLoop)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();

int main(int argc, char** argv)
{
    setenv("QV_BACKEND", "headless", 1);
    qvdk_init();
    benchmark::Initialize(&argc, argv);
    grey12();
    toolkitbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios (same run, 4096 x 4096 16-bit grey with 12-bit data, one thread):\n");
    reporter.print_ratio("window-level table + remap / plain 65536-entry table loop", "BM_WindowLevelTableAndRemap",
                         "BM_PlainTableLoop", 1.2);
    std::printf("right-drag step, 1024 x 768 fitted viewer: see median_ms above (goal <= 16 ms)\n");
    benchmark::Shutdown();
    return 0;
}
