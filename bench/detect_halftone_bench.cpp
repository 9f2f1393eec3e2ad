// Intensity Detect and Halftone on a 4000 x 3000 24-bit picture, one thread, beside their
// peers in the same run:
//   BM_IntensityDetect/{intensity,channels}: the library's operation in place (the picture
//     restored outside the timing) beside BM_PeerInRange: OpenCV's inRange and the in and
//     out colours set through the mask and its inverse (setTo) on a copy, the same work for
//     a band on all three channels (goal: at most 1.0 x the peer);
//   BM_Halftone/<type>: each type 0 .. 7 (7 with ten nested 3 x 3 patterns at dimension 3;
//     7_unordered with patterns that are not nested) beside BM_Memcpy of the image (goal:
//     at most 3 x);
//   BM_PreviewLatency/<dialog>: through the export under the automation driver, from the
//     track bar's End key until the dialog is idle again with the After viewer repainted,
//     beside BM_CopyAndOperation/<dialog>: the kernel's full copy and the same operation
//     alone (goal: within 1.3 x); both after one untimed run.
// The ratios are printed after the runs from each benchmark's fastest repetition: run with
// --benchmark_repetitions=3 (or more) on a busy machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/core/virtual_keys.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/qvdlg.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvplatform/qvp_automation.h"
#include "qvtoolkit/qvkernel.h"
#include "qvtoolkit/qvprocess.h"

#include "live_preview_support.h"

#if QV_HAVE_OPENCV
#include <opencv2/core.hpp>
#endif

namespace {

namespace qa = qvp::automation;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = benchsupport::kHostWidth, kHeight = benchsupport::kHostHeight;
constexpr int kLow = 60, kHigh = 190;
constexpr QVCOLORREF kIn = 0x00FFFF, kOut = 0x400000;
constexpr int kPatternSide = 3, kPatternDimension = 3, kPatterns = kPatternDimension * kPatternDimension + 1;

const QvBitmap& Host() { return benchsupport::CheckerGradientHost(); }

// Patterns 0 .. 9: pattern k lights k of its nine cells (nested: the cells of pattern k
// stay lit in every later one, the usual ordered dither) or, unordered, a scattered set of
// about as many.
QVHBITMAPLIST MakePatterns(std::vector<QvBitmap>& bitmaps, bool nested)
{
    bitmaps.resize(kPatterns);
    QVHBITMAPLIST l = nullptr;
    qvk_create_bitmap_list(&l);
    for (int k = 0; k < kPatterns; ++k) {
        QvBitmap& b = bitmaps[k];
        qvk_alloc_bitmap(&b, 164, 1, kPatternSide, kPatternSide, 8, QV_ORDER_GRAY, nullptr, 1, 0, 0);
        for (int i = 0; i < kPatternSide * kPatternSide; ++i) {
            const bool lit = nested ? i < k : (i * 5 + k * 7) % 10 < k;
            qvk_put_pixel(&b, i / kPatternSide, i % kPatternSide, lit ? QV_RGB(255, 255, 255) : 0);
        }
        qvk_insert_bitmap_list_item(l, k, &b);
    }
    return l;
}

QVHBITMAPLIST Patterns(bool nested = true)
{
    static std::vector<QvBitmap> nested_bitmaps, unordered_bitmaps;
    static QVHBITMAPLIST nested_list = MakePatterns(nested_bitmaps, true);
    static QVHBITMAPLIST unordered_list = MakePatterns(unordered_bitmaps, false);
    return nested ? nested_list : unordered_list;
}

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// A full copy of the host kept for the in-place operations, restored outside the timing.
struct Work {
    Work() { qvk_copy_bitmap(&bitmap, &Host(), 164); }
    ~Work() { qvk_free_bitmap(&bitmap); }
    void Restore()
    {
        for (int y = 0; y < kHeight; ++y) {
            void* to = nullptr;
            void* from = nullptr;
            qvk_get_row_address(&bitmap, y, &to);
            qvk_get_row_address(&Host(), y, &from);
            std::memcpy(to, from, static_cast<size_t>(kWidth) * 3);
        }
    }
    QvBitmap bitmap{};
};

void IntensityDetect(benchmark::State& state, uint32_t channels)
{
    Work work;
    for (auto _ : state) {
        work.Restore();
        const Clock::time_point start = Clock::now();
        if (qvip_intensity_detect(&work.bitmap, kLow, kHigh, kIn, kOut, channels) != QV_SUCCESS)
            state.SkipWithError("intensity detect failed");
        state.SetIterationTime(Seconds(start));
    }
}

// type 8: the patterns unordered (type 7 through the pattern lookup).
void Halftone(benchmark::State& state, int type)
{
    Work work;
    const QVHBITMAPLIST list = type >= QV_HALFTONE_PATTERNS ? Patterns(type == QV_HALFTONE_PATTERNS) : nullptr;
    type = std::min(type, int{QV_HALFTONE_PATTERNS});
    for (auto _ : state) {
        work.Restore();
        const Clock::time_point start = Clock::now();
        if (qvip_halftone(&work.bitmap, type, 4500, type == QV_HALFTONE_PATTERNS ? kPatternDimension : 8, list) !=
            QV_SUCCESS)
            state.SkipWithError("halftone failed");
        state.SetIterationTime(Seconds(start));
    }
}

void Memcpy(benchmark::State& state)
{
    std::vector<uint8_t> src(static_cast<size_t>(kWidth) * kHeight * 3, 7), dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
}

#if QV_HAVE_OPENCV
void PeerInRange(benchmark::State& state)
{
    cv::setNumThreads(1);
    cv::Mat src(kHeight, kWidth, CV_8UC3);
    for (int y = 0; y < kHeight; ++y) {
        void* row = nullptr;
        qvk_get_row_address(&Host(), y, &row);
        std::memcpy(src.ptr(y), row, static_cast<size_t>(kWidth) * 3);
    }
    cv::Mat dst = src.clone(), mask, outside;
    const cv::Scalar in(kIn >> 16 & 0xFF, kIn >> 8 & 0xFF, kIn & 0xFF), out(kOut >> 16 & 0xFF, kOut >> 8 & 0xFF, kOut & 0xFF);
    for (auto _ : state) {
        src.copyTo(dst);  // outside the timing, as the library's picture is restored
        const Clock::time_point start = Clock::now();
        cv::inRange(dst, cv::Scalar(kLow, kLow, kLow), cv::Scalar(kHigh, kHigh, kHigh), mask);
        cv::bitwise_not(mask, outside);
        dst.setTo(in, mask);
        dst.setTo(out, outside);
        state.SetIterationTime(Seconds(start));
    }
}
#endif

// ---- Preview latency through the exports ------------------------------------------------------

int32_t RunIntensityDetect()
{
    QvIntensityDetectParams r{};
    r.size = sizeof r;
    r.bitmap = const_cast<QvBitmap*>(&Host());
    r.low = 0;
    r.high = kHigh;
    r.channel = QVDLG_CHANNEL_GREEN;
    r.in_color = kIn;
    r.out_color = kOut;
    r.flags = QVDLG_FLAG_PREVIEWS;
    return Q_DlgIntensityDetect(nullptr, &r);
}

int32_t RunHalftone()
{
    QvHalftoneParams r{};
    r.size = sizeof r;
    r.bitmap = const_cast<QvBitmap*>(&Host());
    r.dimension = 8;
    r.angle = 0;
    r.type = QV_HALFTONE_DOTS;
    r.flags = QVDLG_FLAG_PREVIEWS;
    return Q_DlgHalftone(nullptr, &r);
}

// From the track bar's End key until the dialog is idle again. `tabs` moves the focus from
// the box the dialog starts in to its track bar. Returns the seconds, or a negative number
// when the run failed.
double OnePreview(int32_t (*run)(), int tabs, std::string& message)
{
    Clock::time_point start;
    double seconds = 0;
    qa::Script s;
    s.wait(50);
    for (int i = 0; i < tabs; ++i)
        s.key(qvp::VK_TAB);
    s.inspect([&] { start = Clock::now(); }).key(qvp::VK_END).inspect([&] { seconds = Seconds(start); });
    s.click(qvp::IDCANCEL);
    int32_t rc = 0;
    const qa::RunResult result = qa::Run(s, [&] { rc = run(); });
    message = result.message();
    return result.ok && rc == QVDLG_CANCEL ? seconds : -1;
}

// One untimed run first: the first dialog of the process copies the picture into memory the
// process has never touched, and on this machine that first touch costs over 100 ms for the
// 36 MB (later dialogs and the peer, measured after it, reuse warm memory). Timing it made
// one iteration in five dominate the mean.
void PreviewLatency(benchmark::State& state, int32_t (*run)(), int tabs)
{
    std::string message;
    if (OnePreview(run, tabs, message) < 0)
        state.SkipWithError(message.c_str());
    for (auto _ : state) {
        const double seconds = OnePreview(run, tabs, message);
        if (seconds < 0)
            state.SkipWithError(message.c_str());
        state.SetIterationTime(seconds < 0 ? 0 : seconds);
    }
}

bool OneCopyAndOperation(bool intensity)
{
    QvBitmap copy{};
    const bool ok = qvk_copy_bitmap(&copy, &Host(), 164) == QV_SUCCESS &&
                    (intensity ? qvip_intensity_detect(&copy, 255, kHigh, kIn, kOut, QV_DETECT_GREEN)
                               : qvip_halftone(&copy, QV_HALFTONE_DOTS, 36000, 8, nullptr)) == QV_SUCCESS;
    qvk_free_bitmap(&copy);
    return ok;
}

// Warmed up as the preview is.
void CopyAndOperation(benchmark::State& state, bool intensity)
{
    OneCopyAndOperation(intensity);
    for (auto _ : state)
        if (!OneCopyAndOperation(intensity))
            state.SkipWithError("copy or operation failed");
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred && (run.aggregate_name.empty() || run.aggregate_name == "min")) {
                const std::string name = run.benchmark_name();
                const double t = run.GetAdjustedRealTime();
                const std::string key = name.substr(0, name.find("/iterations"));
                const std::string base = key.substr(0, key.find("/manual_time"));
                const std::string plain = base.substr(0, base.find("/real_time"));
                if (!ms.count(plain) || t < ms[plain])
                    ms[plain] = t;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    void Ratio(const std::string& what, const std::string& peer, double goal) const
    {
        const auto a = ms.find(what), b = ms.find(peer);
        if (a == ms.end() || b == ms.end() || b->second <= 0) {
            std::printf("  %-34s (not measured)\n", what.c_str());
            return;
        }
        const double r = a->second / b->second;
        std::printf("  %-34s %8.2f ms / %-26s %8.2f ms = %5.2f  (goal <= %.1f) %s\n", what.c_str(), a->second,
                    peer.c_str(), b->second, r, goal, r <= goal ? "met" : "NOT met");
    }
};

void Configure(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->ComputeStatistics("min", [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    });
}

}  // namespace

int main(int argc, char** argv)
{
    if (qvdk_init() != 1)
        return 1;
    Host();
    Patterns();
    benchmark::RegisterBenchmark("BM_IntensityDetect/intensity", IntensityDetect, 0u)
        ->Apply(Configure)->UseManualTime()->Iterations(10);
    benchmark::RegisterBenchmark("BM_IntensityDetect/channels", IntensityDetect,
                                 QV_DETECT_RED | QV_DETECT_GREEN | QV_DETECT_BLUE)
        ->Apply(Configure)->UseManualTime()->Iterations(10);
#if QV_HAVE_OPENCV
    benchmark::RegisterBenchmark("BM_PeerInRange", PeerInRange)->Apply(Configure)->UseManualTime()->Iterations(10);
#endif
    benchmark::RegisterBenchmark("BM_Memcpy", Memcpy)->Apply(Configure)->UseRealTime()->Iterations(10);
    for (int type = 0; type <= QV_HALFTONE_PATTERNS; ++type)
        benchmark::RegisterBenchmark(("BM_Halftone/" + std::to_string(type)).c_str(), Halftone, type)
            ->Apply(Configure)->UseManualTime()->Iterations(5);
    benchmark::RegisterBenchmark("BM_Halftone/7_unordered", Halftone, QV_HALFTONE_PATTERNS + 1)
        ->Apply(Configure)->UseManualTime()->Iterations(5);
    benchmark::RegisterBenchmark("BM_PreviewLatency/intensity_detect", PreviewLatency, RunIntensityDetect, 1)
        ->Apply(Configure)->UseManualTime()->Iterations(5);
    benchmark::RegisterBenchmark("BM_CopyAndOperation/intensity_detect", CopyAndOperation, true)
        ->Apply(Configure)->UseRealTime()->Iterations(5);
    benchmark::RegisterBenchmark("BM_PreviewLatency/halftone", PreviewLatency, RunHalftone, 1)
        ->Apply(Configure)->UseManualTime()->Iterations(5);
    benchmark::RegisterBenchmark("BM_CopyAndOperation/halftone", CopyAndOperation, false)
        ->Apply(Configure)->UseRealTime()->Iterations(5);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios, same run, one thread (fastest repetition of each):\n");
    reporter.Ratio("BM_IntensityDetect/intensity", "BM_PeerInRange", 1.0);
    reporter.Ratio("BM_IntensityDetect/channels", "BM_PeerInRange", 1.0);
    for (int type = 0; type <= QV_HALFTONE_PATTERNS; ++type)
        reporter.Ratio("BM_Halftone/" + std::to_string(type), "BM_Memcpy", 3.0);
    reporter.Ratio("BM_Halftone/7_unordered", "BM_Memcpy", 3.0);
    reporter.Ratio("BM_PreviewLatency/intensity_detect", "BM_CopyAndOperation/intensity_detect", 1.3);
    reporter.Ratio("BM_PreviewLatency/halftone", "BM_CopyAndOperation/halftone", 1.3);
    benchmark::Shutdown();
    return 0;
}
