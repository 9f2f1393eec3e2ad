// The multi-parameter adjustment dialogs' operations, as the dialogs call them, and their
// preview latency, on 4000 x 3000 pictures, one thread, beside peers measured in the same run:
//   BM_Gamma/Procedure            the dialog's whole gamma procedure (split, three plane
//                                 gammas, merge, the exchange) on 24-bit BGR
//   BM_Gamma/PeerSplitLutMerge    OpenCV split + 3 x LUT + merge                 goal <= 1.0
//   BM_LocalHisto/Grey            8-bit grey, window w/8 x h/8, extensions w/16, h/16, smooth 0
//   BM_LocalHisto/PeerClaheGrey   cv::createCLAHE 8 x 8 tiles on the same grey   goal <= 1.0
//   BM_LocalHisto/Colour          24-bit BGR, the same window, luminance
//   BM_LocalHisto/PeerLabClahe    cvtColor to Lab, CLAHE on L, back              goal <= 0.5
//   BM_Mix/<dialog>               the channel mixes, beside BM_Memcpy of the image  goal <= 1.5
//   BM_PreviewLatency/<dialog>    one typed digit that changes a setting (GrayScale: a thumb
//                                 dragged), after one untimed change, until the dialog is idle
//                                 with the After viewer repainted (export under the automation
//                                 driver, headless), beside
//   BM_CopyAndOperation/<dialog>  the kernel's full copy and the operation alone  goal <= 1.3
// Every iteration of an operation starts from a fresh copy (not timed). Run with
// --benchmark_repetitions=3 (or more): the ratios use each benchmark's fastest repetition.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/controls/trackbar/trackbar_defs.h"
#include "platform/core/message_api.h"
#include "platform/core/virtual_keys.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/dialogs/gamma/gamma_procedure.h"
#include "qvdlg/qvdlg.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvplatform/qvp_automation.h"
#include "qvtoolkit/qvkernel.h"
#include "qvtoolkit/qvprocess.h"

#ifdef QV_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

namespace qa = qvp::automation;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 4000, kHeight = 3000;
constexpr int kComboEdit = 1000;

// Gradients in all three channels with a checker of darker squares and a little texture.
const QvBitmap& Source(int bpp, int order)
{
    static std::map<int, QvBitmap> made;
    auto found = made.find(bpp * 16 + order);
    if (found != made.end())
        return found->second;
    QvBitmap b{};
    qvk_alloc_bitmap(&b, 164, 1, kWidth, kHeight, 24, QV_ORDER_BGR, nullptr, 1, 0, 0);
    for (int y = 0; y < kHeight; ++y) {
        void* address = nullptr;
        qvk_get_row_address(&b, y, &address);
        auto* row = static_cast<uint8_t*>(address);
        for (int x = 0; x < kWidth; ++x) {
            const bool dark = (x / 400 + y / 400) % 2;
            const int texture = ((x * 7 + y * 13) % 17) - 8;
            row[3 * x] = static_cast<uint8_t>(std::clamp(x * 255 / kWidth + texture, 0, 255));
            row[3 * x + 1] = static_cast<uint8_t>(std::clamp(y * 255 / kHeight / (dark ? 2 : 1) + texture, 0, 255));
            row[3 * x + 2] = static_cast<uint8_t>((x + y) * 200 / (kWidth + kHeight) + 30);
        }
    }
    if (bpp != 24 || order != QV_ORDER_BGR)
        qvk_color_resolution(&b, &b, 164, bpp, order == QV_ORDER_GRAY ? QV_PAL_FIXED : QV_BYTEORDER_BGR, 0, nullptr,
                             0, 0, 0);
    return made.emplace(bpp * 16 + order, b).first->second;
}
const QvBitmap& Colour() { return Source(24, QV_ORDER_BGR); }
const QvBitmap& Grey()
{
    static const QvBitmap& g = [] () -> const QvBitmap& {
        static QvBitmap grey{};
        qvk_color_resolution(&grey, &Colour(), 164, 16, QV_BYTEORDER_GRAY, 0, nullptr, 0, 0, 0);
        qvk_color_resolution(&grey, &grey, 164, 8, QV_PAL_FIXED, 0, nullptr, 0, 0, 0);  // 8-bit grey
        return grey;
    }();
    return g;
}

using Operation = std::function<int32_t(QvBitmap*)>;

void OnFreshCopies(benchmark::State& state, const QvBitmap& source, const Operation& op)
{
    for (auto _ : state) {
        state.PauseTiming();
        QvBitmap copy{};
        qvk_copy_bitmap(&copy, &source, 164);
        state.ResumeTiming();
        if (op(&copy) != QV_SUCCESS)
            state.SkipWithError("operation failed");
        state.PauseTiming();
        qvk_free_bitmap(&copy);
        state.ResumeTiming();
    }
}

void CopyAndOperation(benchmark::State& state, const QvBitmap& source, const Operation& op)
{
    for (auto _ : state) {
        QvBitmap copy{};
        if (qvk_copy_bitmap(&copy, &source, 164) != QV_SUCCESS || op(&copy) != QV_SUCCESS)
            state.SkipWithError("copy or operation failed");
        qvk_free_bitmap(&copy);
    }
}

// ---- The operations as the dialogs call them ------------------------------------------------

int32_t GammaOp(QvBitmap* b) { return qvdlg::ApplyGammaProcedure(b, 180, 120, 70); }
int32_t LocalHistoOp(QvBitmap* b)
{
    return qvip_local_histo_equalize(b, kWidth / 8, kHeight / 8, kWidth / 16, kHeight / 16, QV_LOCAL_LUMINANCE, 0);
}
int32_t BalanceOp(QvBitmap* b)
{
    const QvChannelWeights r{28, 0.6, 0.3, 0.1}, g{28, 0.1, 0.8, 0.1}, bl{28, 0.2, 0.2, 0.6};
    return qvip_balance_colors(b, &r, &g, &bl);
}
int32_t GrayScaleOp(QvBitmap* b) { return qvip_gray_scale(b, 299, 587, 114); }
int32_t ColoredGrayOp(QvBitmap* b) { return qvip_colored_gray(b, 299, 587, 114, 500, 300, -200); }

void BM_Memcpy(benchmark::State& state)
{
    const size_t bytes = static_cast<size_t>(kWidth) * kHeight * 3;
    std::vector<uint8_t> src(bytes, 7), dst(bytes);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), bytes);
        benchmark::ClobberMemory();
    }
}

#ifdef QV_HAVE_OPENCV
cv::Mat ColourMat()
{
    const QvBitmap& b = Colour();
    cv::Mat m(kHeight, kWidth, CV_8UC3);
    for (int y = 0; y < kHeight; ++y) {
        void* row = nullptr;
        qvk_get_row_address(&b, y, &row);
        std::memcpy(m.ptr(y), row, static_cast<size_t>(kWidth) * 3);
    }
    return m;
}

void BM_PeerSplitLutMerge(benchmark::State& state)
{
    cv::setNumThreads(1);
    const cv::Mat src = ColourMat();
    cv::Mat tables[3], out;
    const int gammas[3] = {70, 120, 180};
    for (int c = 0; c < 3; ++c) {
        tables[c] = cv::Mat(1, 256, CV_8U);
        for (int i = 0; i < 256; ++i)
            tables[c].at<uint8_t>(i) = cv::saturate_cast<uint8_t>(255.0 * std::pow(i / 255.0, 100.0 / gammas[c]));
    }
    std::vector<cv::Mat> planes;
    for (auto _ : state) {
        cv::split(src, planes);
        for (int c = 0; c < 3; ++c)
            cv::LUT(planes[c], tables[c], planes[c]);
        cv::merge(planes, out);
        benchmark::DoNotOptimize(out.data);
    }
}

void BM_PeerClaheGrey(benchmark::State& state)
{
    cv::setNumThreads(1);
    cv::Mat grey, out;
    cv::cvtColor(ColourMat(), grey, cv::COLOR_BGR2GRAY);
    const cv::Ptr<cv::CLAHE> clahe = cv::createCLAHE(40.0, cv::Size(8, 8));
    for (auto _ : state) {
        clahe->apply(grey, out);
        benchmark::DoNotOptimize(out.data);
    }
}

void BM_PeerLabClahe(benchmark::State& state)
{
    cv::setNumThreads(1);
    const cv::Mat src = ColourMat();
    const cv::Ptr<cv::CLAHE> clahe = cv::createCLAHE(40.0, cv::Size(8, 8));
    cv::Mat lab, out;
    std::vector<cv::Mat> planes;
    for (auto _ : state) {
        cv::cvtColor(src, lab, cv::COLOR_BGR2Lab);
        cv::split(lab, planes);
        clahe->apply(planes[0], planes[0]);
        cv::merge(planes, lab);
        cv::cvtColor(lab, out, cv::COLOR_Lab2BGR);
        benchmark::DoNotOptimize(out.data);
    }
}
#endif

// ---- Preview latency through the exports ---------------------------------------------------

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// A dialog run whose user makes one change (`prepare` leads up to it, `change` is timed),
// until the dialog is idle again.
struct LatencyCase {
    const char* name;
    std::function<void(qa::Script&)> prepare, change;
    std::function<int32_t()> call;  // runs the export with its record
    Operation operation;            // what the dialog then computes on its copy
};

void PreviewLatency(benchmark::State& state, const LatencyCase& c)
{
    for (auto _ : state) {
        Clock::time_point start;
        double seconds = 0;
        qa::Script s;
        s.wait(600);
        if (c.prepare)
            c.prepare(s);
        s.inspect([&] { start = Clock::now(); });
        c.change(s);
        s.inspect([&] { seconds = Seconds(start); });
        s.click(qvp::IDCANCEL);
        int32_t rc = 0;
        const qa::RunResult run = qa::Run(s, [&] { rc = c.call(); });
        if (!run.ok || rc != QVDLG_CANCEL)
            state.SkipWithError(run.message().c_str());
        state.SetIterationTime(seconds);
    }
}

// Caret after the box's last digit with that digit selected; typing one digit is the change.
void SelectLastDigit(qa::Script& s, const qa::Target& box)
{
    s.click(box).key(qvp::VK_END).key(qvp::VK_LEFT, qa::kShift);
}

// One untimed change first (typing `digit` over the last one), so that the timed change meets
// the dialog in its steady state: the copy of an earlier preview's block is there for reuse
// instead of fresh memory (which the first change after opening costs once, ~4 ms here).
void Prime(qa::Script& s, const qa::Target& box, const char* digit)
{
    SelectLastDigit(s, box);
    s.typeText(digit);
    SelectLastDigit(s, box);
}

// The GrayScale slider's first thumb (red | green) dragged from one weight to another: the
// slider's track is the track bar's channel moved down 4 pixels, 2 pixels shorter at each end.
void DragFirstThumb(qa::Script& s, int from_weight, int to_weight)
{
    s.inspect([from_weight, to_weight](qa::Script& more) {
        qvp::RECT channel{};
        qvp::SendMessage(qa::FindById(7002), qvp::TBM_GETCHANNELRECT, 0, reinterpret_cast<qvp::LPARAM>(&channel));
        const int left = channel.left + 2, width = channel.right - channel.left - 4, y = channel.top + 8;
        const int from = left + from_weight * width / 1000, to = left + to_weight * width / 1000;
        more.press(qa::Target(7002).at(from, y)).move(qa::Target(7002).at(to, y)).release(qa::Target(7002).at(to, y));
    });
}

std::vector<LatencyCase> LatencyCases()
{
    QvBitmap* host = const_cast<QvBitmap*>(&Colour());
    const auto in_combo = [](int combo) { return qa::Target(kComboEdit).within(combo); };
    const auto type = [](const char* digit) { return [digit](qa::Script& s) { s.typeText(digit); }; };
    return {
        {"Gamma", [in_combo](qa::Script& s) { Prime(s, in_combo(6204), "3"); }, type("5"),
         [host] {
             QvGammaParams r{};
             r.size = sizeof r;
             r.bitmap = host;
             r.red = r.green = r.blue = 100;  // red "100" becomes "105"
             r.flags = QVDLG_FLAG_PREVIEWS;
             return Q_DlgGammaAdjustment(nullptr, &r);
         },
         [](QvBitmap* b) { return qvdlg::ApplyGammaProcedure(b, 105, 100, 100); }},
        {"LocalHisto", [in_combo](qa::Script& s) { Prime(s, in_combo(8507), "5"); }, type("0"),
         [host] {
             QvLocalHistoParams r{};
             r.size = sizeof r;
             r.bitmap = host;
             r.width = kWidth / 8 - 1;  // "499" becomes "490"
             r.height = kHeight / 8;
             r.x_ext = kWidth / 16;
             r.y_ext = kHeight / 16;
             r.color_space = QV_LOCAL_LUMINANCE;
             r.flags = QVDLG_FLAG_PREVIEWS;
             return Q_DlgLocalHistoEqualize(nullptr, &r);
         },
         [](QvBitmap* b) {
             return qvip_local_histo_equalize(b, 490, kHeight / 8, kWidth / 16, kHeight / 16, QV_LOCAL_LUMINANCE, 0);
         }},
        {"BalanceColors", [in_combo](qa::Script& s) { Prime(s, in_combo(2705), "3"); }, type("5"),
         [host] {
             QvBalanceColorsParams r{};
             r.size = sizeof r;
             r.bitmap = host;
             r.red = {28, 0.9, 0, 0};  // "90" becomes "95"
             r.green = {28, 0, 1, 0};
             r.blue = {28, 0, 0, 1};
             r.flags = QVDLG_FLAG_PREVIEWS;
             return Q_DlgBalanceColors(nullptr, &r);
         },
         [](QvBitmap* b) {
             const QvChannelWeights r{28, 0.95, 0, 0}, g{28, 0, 1, 0}, bl{28, 0, 0, 1};
             return qvip_balance_colors(b, &r, &g, &bl);
         }},
        {"ColoredGray", [](qa::Script& s) { Prime(s, qa::Target(3407), "3"); }, type("5"),
         [host] {
             QvColoredGrayParams r{};
             r.size = sizeof r;
             r.bitmap = host;
             r.red = 299;
             r.green = 587;
             r.blue = 114;
             r.gray_red = 100;  // "100" becomes "105"
             r.gray_green = r.gray_blue = 500;
             r.flags = QVDLG_FLAG_PREVIEWS;
             return Q_DlgColoredGray(nullptr, &r);
         },
         [](QvBitmap* b) { return qvip_colored_gray(b, 299, 587, 114, 105, 500, 500); }},
        {"GrayScale", [](qa::Script& s) { DragFirstThumb(s, 333, 233); },
         [](qa::Script& s) { DragFirstThumb(s, 233, 133); },
         [host] {
             QvGrayScaleParams r{};
             r.size = sizeof r;
             r.bitmap = host;
             r.red = 333;
             r.green = 333;
             r.blue = 334;
             r.flags = QVDLG_FLAG_PREVIEWS;
             return Q_DlgGrayScale(nullptr, &r);
         },
         [](QvBitmap* b) { return qvip_gray_scale(b, 133, 533, 334); }},
    };
}

// ---- Ratios ----------------------------------------------------------------------------------

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred && (run.aggregate_name.empty() || run.aggregate_name == "min")) {
                std::string name = run.benchmark_name();
                for (const char* cut : {"/iterations", "/real_time", "/manual_time"})
                    name = name.substr(0, name.find(cut));
                ms[name] = run.GetAdjustedRealTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

void Configure(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->ComputeStatistics("min", [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    });
}

void PrintRatios(const std::map<std::string, double>& ms, const std::vector<LatencyCase>& latency)
{
    struct Ratio {
        std::string ours, peer;
        double goal;
    };
    std::vector<Ratio> ratios = {
        {"BM_Gamma/Procedure", "BM_Gamma/PeerSplitLutMerge", 1.0},
        {"BM_LocalHisto/Grey", "BM_LocalHisto/PeerClaheGrey", 1.0},
        {"BM_LocalHisto/Colour", "BM_LocalHisto/PeerLabClahe", 0.5},
        {"BM_Mix/BalanceColors", "BM_Memcpy", 1.5},
        {"BM_Mix/GrayScale", "BM_Memcpy", 1.5},
        {"BM_Mix/ColoredGray", "BM_Memcpy", 1.5},
    };
    for (const LatencyCase& c : latency)
        ratios.push_back({std::string("BM_PreviewLatency/") + c.name, std::string("BM_CopyAndOperation/") + c.name, 1.3});
    std::printf("\nratios (our time / peer time, same run, one thread):\n");
    for (const Ratio& r : ratios) {
        const auto ours = ms.find(r.ours), peer = ms.find(r.peer);
        if (ours == ms.end() || peer == ms.end() || peer->second <= 0)
            continue;
        const double ratio = ours->second / peer->second;
        std::printf("  %-28s %8.1f ms / %-28s %8.1f ms = %5.2f (goal <= %.1f) %s\n", r.ours.c_str() + 3,
                    ours->second, r.peer.c_str() + 3, peer->second, ratio, r.goal, ratio <= r.goal ? "met" : "MISSED");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qvdk_init() != 1)
        return 1;
    Grey();
    const auto fresh = [](const char* name, const QvBitmap& source, Operation op) {
        benchmark::RegisterBenchmark(name, [&source, op](benchmark::State& s) { OnFreshCopies(s, source, op); })
            ->Apply(Configure)->UseRealTime();
    };
    fresh("BM_Gamma/Procedure", Colour(), GammaOp);
    fresh("BM_LocalHisto/Grey", Grey(), LocalHistoOp);
    fresh("BM_LocalHisto/Colour", Colour(), LocalHistoOp);
    fresh("BM_Mix/BalanceColors", Colour(), BalanceOp);
    fresh("BM_Mix/GrayScale", Colour(), GrayScaleOp);
    fresh("BM_Mix/ColoredGray", Colour(), ColoredGrayOp);
    benchmark::RegisterBenchmark("BM_Memcpy", BM_Memcpy)->Apply(Configure)->UseRealTime();
#ifdef QV_HAVE_OPENCV
    benchmark::RegisterBenchmark("BM_Gamma/PeerSplitLutMerge", BM_PeerSplitLutMerge)->Apply(Configure)->UseRealTime();
    benchmark::RegisterBenchmark("BM_LocalHisto/PeerClaheGrey", BM_PeerClaheGrey)->Apply(Configure)->UseRealTime();
    benchmark::RegisterBenchmark("BM_LocalHisto/PeerLabClahe", BM_PeerLabClahe)->Apply(Configure)->UseRealTime();
#endif
    static const std::vector<LatencyCase> latency = LatencyCases();
    for (const LatencyCase& c : latency) {
        benchmark::RegisterBenchmark((std::string("BM_PreviewLatency/") + c.name).c_str(), PreviewLatency, c)
            ->Apply(Configure)->UseManualTime()->Iterations(5);
        benchmark::RegisterBenchmark((std::string("BM_CopyAndOperation/") + c.name).c_str(),
                                     [&c](benchmark::State& s) { CopyAndOperation(s, Colour(), c.operation); })
            ->Apply(Configure)->UseRealTime()->Iterations(5);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter.ms, latency);
    benchmark::Shutdown();
    return 0;
}
