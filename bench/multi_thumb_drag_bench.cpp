// Dragging a thumb of the multi-thumb slider: from the pointer-move message to the slider
// repainted (the move handler repaints at once), on a 400-pixel-wide slider with three thumbs
// and gradient segments, headless, one thread.
//   BM_ThumbDrag: one WM_MOUSEMOVE per iteration, the dragged thumb alternating between two
//     places so that every move changes it; counters: the median and the 99th percentile of
//     the moves in milliseconds.
//   BM_ClientCopy: its peer, a memcpy of the slider's client pixels (32 bits each).
// The goal is a median of at most 0.2 ms per move (a 60 Hz frame is 16.7 ms). Run with
// --benchmark_repetitions=3 on a busy machine; the figures printed at the end use the
// fastest repetition.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/controls/commctrl.h"
#include "platform/controls/trackbar/trackbar_defs.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/styles.h"
#include "platform/core/virtual_keys.h"
#include "platform/core/window_api.h"
#include "platform/core/window_class.h"
#include "platform/gdi/sys_color.h"
#include "qvdlg/controls/qv_multi_thumb_slider.h"

namespace {

using namespace qvp;
using Clock = std::chrono::steady_clock;
using qvdlg::CQVMultiThumbSlider;

constexpr int kSliderWidth = 400, kSliderHeight = 40;

struct SliderOnAHost {
    fw::WindowObject host;
    CQVMultiThumbSlider slider;

    SliderOnAHost()
    {
        RegisterControlClasses();
        WNDCLASS wc{};
        wc.lpszClassName = "QVBenchHostClass";
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
        RegisterClass(&wc);
        host.CreateEx(0, "QVBenchHostClass", "bench", WS_POPUP | WS_VISIBLE, {20, 20, 40 + kSliderWidth, 80}, nullptr, 0);
        HWND bar = CreateWindowEx(0, TRACKBAR_CLASS, "", WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS | TBS_TOP | TBS_ENABLESELRANGE,
                                  10, 10, kSliderWidth, kSliderHeight, host.hwnd(), reinterpret_cast<HMENU>(3413), nullptr,
                                  nullptr);
        slider.SubclassWindow(bar);
        const double values[] = {250, 500, 750};
        const COLORREF colours[] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
        const COLORREF ends[] = {RGB(255, 255, 255), RGB(255, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255)};
        slider.Setup(0, 1000, 10, 3, values, colours, CQVMultiThumbSlider::kTwoThumbStyle, ends);
    }
    LPARAM At(int x) const
    {
        const RECT& c = slider.ChannelRect();
        return MAKELPARAM(x, (c.top + c.bottom) / 2 + 2);
    }
};

SliderOnAHost& Host()
{
    static SliderOnAHost host;
    return host;
}

double Percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5))];
}

void ThumbDrag(benchmark::State& state)
{
    SliderOnAHost& h = Host();
    const int start = h.slider.PixelOfValue(500);
    h.slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, h.At(start));
    std::vector<double> ms;
    ms.reserve(1 << 16);
    int i = 0;
    for (auto _ : state) {
        const int x = start + ((i++ & 1) ? 20 : -20);
        const auto t0 = Clock::now();
        h.slider.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, h.At(x));
        const double elapsed = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(elapsed);
        ms.push_back(elapsed * 1e3);
    }
    h.slider.SendMessage(WM_LBUTTONUP, 0, h.At(start));
    if (h.slider.IsDragging()) state.SkipWithError("the drag did not run");
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
}

void ClientCopy(benchmark::State& state)
{
    std::vector<uint32_t> from(static_cast<size_t>(kSliderWidth) * kSliderHeight, 0x00C0C0C0), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

// Keeps the fastest repetition's median of the drag and the peer's time.
class DragReporter : public benchmark::ConsoleReporter {
public:
    double dragMedianMs = 0, copyMs = 0;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.benchmark_name();
            if (name.rfind("BM_ThumbDrag", 0) == 0) {
                const auto it = run.counters.find("median_ms");
                if (it != run.counters.end() && (dragMedianMs == 0 || it->second.value < dragMedianMs))
                    dragMedianMs = it->second.value;
            } else if (name.rfind("BM_ClientCopy", 0) == 0) {
                const double ms = run.GetAdjustedRealTime() / 1e6;  // ns per iteration
                if (copyMs == 0 || ms < copyMs) copyMs = ms;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    Host();
    benchmark::RegisterBenchmark("BM_ThumbDrag", ThumbDrag)->UseManualTime()->Iterations(4000);
    benchmark::RegisterBenchmark("BM_ClientCopy", ClientCopy)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    DragReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nthumb drag, pointer move to repainted (400 px, 3 thumbs, gradients), one thread:\n");
    std::printf("  median %.4f ms (goal <= 0.2 ms, %.1f%% of it; a 60 Hz frame is 16.7 ms)\n", reporter.dragMedianMs,
                reporter.dragMedianMs / 0.2 * 100);
    if (reporter.copyMs > 0)
        std::printf("  = %.1f x a memcpy of the slider's %d x %d client pixels (%.4f ms)\n",
                    reporter.dragMedianMs / reporter.copyMs, kSliderWidth, kSliderHeight, reporter.copyMs);
    benchmark::Shutdown();
    return 0;
}
