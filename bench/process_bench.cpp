// Image processing on a full-size picture, beside its peers in the same run: memcpy of the
// image, and (when OpenCV is installed) cv::LUT with three per-channel tables, cv::transform,
// a BGR -> HSV -> BGR round trip with a hue shift, three calcHist plus cv::LUT, and CLAHE on
// the grey plane, all on one thread. After the runs the ratios (our time / peer time) are
// printed with the goal each should meet.
//
// Pictures: 4000 x 3000 24-bit BGR (smooth gradients with noise, fixed seed); 4096 x 4096
// 16-bit grey for the 65536-entry remap, against a plain loop through a 32-bit table.
// Every iteration starts from a fresh copy of the picture (copy not timed). Run with
// --benchmark_repetitions=5 (or more) on a busy machine: the ratios then use each
// benchmark's fastest repetition.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "qvtoolkit/qvkernel.h"
#include "qvtoolkit/qvprocess.h"

#ifdef QV_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr int32_t kWidth = 4000, kHeight = 3000;
constexpr int32_t kDeepSide = 4096;

// A picture with gradients, edges and noise, as tightly packed BGR rows.
const std::vector<uint8_t>& source_picture()
{
    // Built on the first call and shared read-only by the benchmarks: 4000 * 3000 * 3 = 36,000,000
    // bytes. The callers fetch it before their timed loops, so making it is not measured.
    static const std::vector<uint8_t> pixels = [] {
        std::vector<uint8_t> p(static_cast<size_t>(kWidth) * kHeight * 3);
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> noise(-12, 12);
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) {
                uint8_t* px = &p[(static_cast<size_t>(y) * kWidth + x) * 3];
                const double fx = x / double(kWidth), fy = y / double(kHeight);
                // Blue rises from left to right, green follows a sine wave, and red rises
                // downwards, dimmed to 0.6 on alternate 500-pixel squares. At y = 1500, red is 127
                // for x = 0 (square sum 3, odd) but 76 for x = 500 (sum 4, even).
                const int base[3] = {int(255 * fx), int(255 * (0.5 + 0.5 * std::sin(6 * fx + 4 * fy))),
                                     int(255 * fy * ((x / 500 + y / 500) % 2 ? 1.0 : 0.6))};
                // Without the clamp, noise would wrap at the ends: 0 - 12 would be stored as 244
                // and put bright specks in dark areas.
                for (int c = 0; c < 3; ++c)
                    px[c] = static_cast<uint8_t>(std::clamp(base[c] + noise(rng), 0, 255));
            }
        return p;
    }();
    return pixels;
}

// A 24-bit BGR bitmap of the picture that is refreshed before every timed iteration.
struct Picture {
    // The Picture owns these pixels: the constructor allocates them, the destructor frees them,
    // and the operations only get a pointer to the record.
    QvBitmap rec{};
    Picture()
    {
        rec.size = QV_BITMAP_RECORD_SIZE;
        qvk_alloc_bitmap(&rec, 164, 1, kWidth, kHeight, 24, QV_ORDER_BGR, nullptr, 1, 0, 0);
        refresh();
    }
    ~Picture() { qvk_free_bitmap(&rec); }
    // Asks for the address of each row, so nothing here depends on the bitmap's stride or row
    // order; only the source is taken as packed, at 12000 bytes a row.
    void refresh()
    {
        const std::vector<uint8_t>& src = source_picture();
        for (int32_t y = 0; y < kHeight; ++y) {
            void* row = nullptr;
            qvk_get_row_address(&rec, y, &row);
            std::memcpy(row, &src[static_cast<size_t>(y) * kWidth * 3], static_cast<size_t>(kWidth) * 3);
        }
    }
};

// Milliseconds of wall time; with --benchmark_repetitions also the fastest repetition, which
// the ratios use: on a shared machine other work only ever adds time.
void configure(benchmark::internal::Benchmark* b)
{
    // RatioReporter looks for the statistic by the name "min", and UseRealTime puts the
    // "/real_time" into the names that it cuts off again. Changing either here means changing the
    // reporter.
    b->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    });
}

template <class Op>
void run_on_picture(benchmark::State& state, Op op)
{
    // The operations work in place, so without the refresh in each iteration the second one would
    // process the result of the first, and the time would depend on the iteration count.
    Picture picture;
    for (auto _ : state) {
        state.PauseTiming();
        picture.refresh();
        state.ResumeTiming();
        const int32_t rc = op(&picture.rec);
        if (rc != QV_SUCCESS)
            state.SkipWithError("operation failed");
        benchmark::ClobberMemory();
    }
}

// The call must name its bitmap b, the parameter of the lambda. The lambda captures nothing, so
// operations that need local tables or weights are written out as functions below. The name given
// is also the one print_ratios looks up.
#define QV_PICTURE_BENCH(name, call)                                                         \
    void name(benchmark::State& state) { run_on_picture(state, [](QvBitmap* b) { return call; }); } \
    BENCHMARK(name)->Apply(configure)

void BM_Memcpy(benchmark::State& state)
{
    const std::vector<uint8_t>& src = source_picture();
    std::vector<uint8_t> dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy)->Apply(configure);

QV_PICTURE_BENCH(BM_Brightness, qvip_brightness(b, 300));
QV_PICTURE_BENCH(BM_Contrast, qvip_contrast(b, 400));
QV_PICTURE_BENCH(BM_Solarize, qvip_solarize(b, 128));
QV_PICTURE_BENCH(BM_Posterize, qvip_posterize(b, 6));
QV_PICTURE_BENCH(BM_PlaneGamma, qvip_plane_gamma(b, 180));
QV_PICTURE_BENCH(BM_IntensityDetectChannels, qvip_intensity_detect(b, 60, 180, 0x0000FF, 0xFF0000, 0x111));
QV_PICTURE_BENCH(BM_IntensityDetectWhole, qvip_intensity_detect(b, 60, 180, 0, 0, 0));
QV_PICTURE_BENCH(BM_GrayScale, qvip_gray_scale(b, 299, 587, 114));
QV_PICTURE_BENCH(BM_ColoredGray, qvip_colored_gray(b, 299, 587, 114, 500, 300, -200));
QV_PICTURE_BENCH(BM_Hue, qvip_hue(b, 30));
QV_PICTURE_BENCH(BM_Saturation, qvip_saturation(b, 400));
QV_PICTURE_BENCH(BM_HistoContrast, qvip_histo_contrast(b, 600));
// The four sizes come out as 500, 375, 250 and 187, the last rounded down from 187.5 by the
// integer division.
QV_PICTURE_BENCH(BM_LocalHisto, qvip_local_histo_equalize(b, kWidth / 8, kHeight / 8, kWidth / 16, kHeight / 16,
                                                         QV_LOCAL_LUMINANCE, 0));
QV_PICTURE_BENCH(BM_Halftone, qvip_halftone(b, QV_HALFTONE_ROUND, 0, 8, nullptr));

void BM_BalanceColors(benchmark::State& state)
{
    // The three fractions of each record add up to 1. The lambda holds the records by reference,
    // which works because run_on_picture returns before they go out of scope.
    const QvChannelWeights r{28, 0.6, 0.3, 0.1}, g{28, 0.1, 0.8, 0.1}, bl{28, 0.2, 0.2, 0.6};
    run_on_picture(state, [&](QvBitmap* b) { return qvip_balance_colors(b, &r, &g, &bl); });
}
BENCHMARK(BM_BalanceColors)->Apply(configure);

void BM_RemapIntensity(benchmark::State& state)
{
    std::vector<uint32_t> table(256);
    // A square-root curve, rounded to the nearest integer: 0 stays 0, 64 becomes 128 and 255 stays
    // 255.
    for (uint32_t i = 0; i < 256; ++i)
        table[i] = static_cast<uint32_t>(255.0 * std::sqrt(i / 255.0) + 0.5);
    run_on_picture(state, [&](QvBitmap* b) { return qvip_remap_intensity(b, table.data(), 256, QV_REMAP_MASTER); });
}
BENCHMARK(BM_RemapIntensity)->Apply(configure);

void BM_RemapHue(benchmark::State& state)
{
    std::vector<uint32_t> mask(256), hue(256), sat(256), val(256);
    // The mask is 1 for entries below 200 and 0 from there on. Hue moves by 20 and wraps at 255
    // (234 gives 254, 235 gives 0), saturation grows by a quarter and stays at 255 from entry 204
    // on, and value shrinks to nine tenths (255 gives 229).
    for (uint32_t i = 0; i < 256; ++i) {
        mask[i] = i < 200;
        hue[i] = (i + 20) % 255;
        sat[i] = std::min<uint32_t>(255, i * 5 / 4);
        val[i] = i * 9 / 10;
    }
    run_on_picture(state, [&](QvBitmap* b) {
        return qvip_remap_hue(b, mask.data(), hue.data(), sat.data(), val.data(), 256);
    });
}
BENCHMARK(BM_RemapHue)->Apply(configure);

// 16-bit grey through a 65536-entry table, and the plain loop it is measured against.
const std::vector<uint16_t>& deep_picture()
{
    static const std::vector<uint16_t> words = [] {
        std::vector<uint16_t> w(static_cast<size_t>(kDeepSide) * kDeepSide);
        std::mt19937 rng(11);
        // A ramp along each row, up to 4095 * 16 = 65520, plus noise of 0 to 255, so the words
        // spread over the 16-bit range. Sums above 65535 wrap in the cast: 65540 becomes 4.
        for (size_t i = 0; i < w.size(); ++i)
            w[i] = static_cast<uint16_t>((i % kDeepSide) * 16 + (rng() & 255));
        return w;
    }();
    return words;
}

std::vector<uint32_t> deep_table()
{
    std::vector<uint32_t> t(65536);
    // The table falls from 65535 at entry 0 to 43690 at entry 65535. Every value fits in 16 bits,
    // so the cast in BM_PlainTable16 loses nothing.
    for (uint32_t i = 0; i < 65536; ++i)
        t[i] = 65535 - i / 3;
    return t;
}

void BM_RemapIntensity16(benchmark::State& state)
{
    QvBitmap rec{};
    rec.size = QV_BITMAP_RECORD_SIZE;
    qvk_alloc_bitmap(&rec, 164, 1, kDeepSide, kDeepSide, 16, QV_ORDER_GRAY, nullptr, 1, 0, 0);
    const std::vector<uint32_t> table = deep_table();
    for (auto _ : state) {
        state.PauseTiming();
        // The remap changes the bitmap in place, so the rows are copied in again while the clock
        // is stopped. That also keeps the first deep_picture call, which builds the words, out of
        // the time.
        for (int32_t y = 0; y < kDeepSide; ++y) {
            void* row = nullptr;
            qvk_get_row_address(&rec, y, &row);
            std::memcpy(row, &deep_picture()[static_cast<size_t>(y) * kDeepSide], kDeepSide * 2);
        }
        state.ResumeTiming();
        if (qvip_remap_intensity(&rec, table.data(), 65536, QV_REMAP_MASTER) != QV_SUCCESS)
            state.SkipWithError("operation failed");
        benchmark::ClobberMemory();
    }
    qvk_free_bitmap(&rec);
}
BENCHMARK(BM_RemapIntensity16)->Apply(configure);

void BM_PlainTable16(benchmark::State& state)
{
    std::vector<uint16_t> words = deep_picture();
    const std::vector<uint32_t> table = deep_table();
    for (auto _ : state) {
        state.PauseTiming();
        words = deep_picture();
        state.ResumeTiming();
        // No range check is needed: a 16-bit word cannot pass the last of the 65536 entries.
        for (uint16_t& w : words)
            w = static_cast<uint16_t>(table[w]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainTable16)->Apply(configure);

#ifdef QV_HAVE_OPENCV
cv::Mat source_mat()
{
    // The inner Mat only wraps the shared pixels, and the const_cast is there because its
    // constructor wants a non-const pointer. The clone gives the caller its own copy, so the
    // shared picture is never written through it.
    return cv::Mat(kHeight, kWidth, CV_8UC3, const_cast<uint8_t*>(source_picture().data())).clone();
}

void BM_PeerLut(benchmark::State& state)
{
    // One thread, as in the other peers, because the goals compare single-thread times.
    cv::setNumThreads(1);
    const cv::Mat src = source_mat();
    cv::Mat lut(1, 256, CV_8UC3), out;
    // Each channel has its own table: entry 64 holds 191, 32 and 127.
    for (int i = 0; i < 256; ++i)
        lut.at<cv::Vec3b>(i) = cv::Vec3b(uint8_t(255 - i), uint8_t(i / 2), uint8_t(std::sqrt(i / 255.0) * 255));
    for (auto _ : state) {
        cv::LUT(src, lut, out);
        benchmark::DoNotOptimize(out.data);
    }
}
BENCHMARK(BM_PeerLut)->Apply(configure);

void BM_PeerTransform(benchmark::State& state)
{
    cv::setNumThreads(1);
    const cv::Mat src = source_mat();
    cv::Mat out;
    // The three rows are equal, so the three output channels come out the same, as in a grey
    // picture stored in colour.
    const cv::Matx33f m(0.299f, 0.587f, 0.114f, 0.299f, 0.587f, 0.114f, 0.299f, 0.587f, 0.114f);
    for (auto _ : state) {
        cv::transform(src, out, m);
        benchmark::DoNotOptimize(out.data);
    }
}
BENCHMARK(BM_PeerTransform)->Apply(configure);

void BM_PeerHsvRoundTrip(benchmark::State& state)
{
    cv::setNumThreads(1);
    const cv::Mat src = source_mat();
    cv::Mat hsv, out;
    uint8_t shift[256];
    // OpenCV keeps 8-bit hue as half degrees, 0 to 179, so adding 15 turns it by 30 degrees and
    // 170 wraps to 5. Bytes from 180 up map to themselves, which gives every possible byte an
    // entry.
    for (int i = 0; i < 256; ++i)
        shift[i] = static_cast<uint8_t>(i < 180 ? (i + 15) % 180 : i);
    for (auto _ : state) {
        cv::cvtColor(src, hsv, cv::COLOR_BGR2HSV);
        // Taken after cvtColor, which allocates hsv on the first pass. The loop walks the pixels
        // as one unbroken run and changes only the first of the three bytes, the hue.
        uint8_t* p = hsv.data;
        for (size_t i = 0, n = hsv.total(); i < n; ++i)
            p[3 * i] = shift[p[3 * i]];
        cv::cvtColor(hsv, out, cv::COLOR_HSV2BGR);
        benchmark::DoNotOptimize(out.data);
    }
}
BENCHMARK(BM_PeerHsvRoundTrip)->Apply(configure);

void BM_PeerCalcHistLut(benchmark::State& state)
{
    cv::setNumThreads(1);
    const cv::Mat src = source_mat();
    cv::Mat out, lut(1, 256, CV_8UC3);
    for (auto _ : state) {
        cv::Mat hist[3];
        const int hist_size = 256;
        // The upper bound is exclusive, so 256 is needed for value 255 to be counted.
        const float range[] = {0, 256};
        const float* ranges[] = {range};
        for (int c = 0; c < 3; ++c)
            cv::calcHist(&src, 1, &c, cv::Mat(), hist[c], 1, &hist_size, ranges);
        // The table is the identity and is filled inside the timed loop: the time covers three
        // histograms, the table and the lookup, and the picture comes out unchanged.
        for (int i = 0; i < 256; ++i)
            lut.at<cv::Vec3b>(i) = cv::Vec3b(uint8_t(i), uint8_t(i), uint8_t(i));
        cv::LUT(src, lut, out);
        benchmark::DoNotOptimize(out.data);
    }
}
BENCHMARK(BM_PeerCalcHistLut)->Apply(configure);

void BM_PeerClahe(benchmark::State& state)
{
    cv::setNumThreads(1);
    cv::Mat grey, out;
    // The grey plane is made before the loop, so only CLAHE itself is timed. Its 8 x 8 grid makes
    // tiles of 500 x 375 pixels.
    cv::cvtColor(source_mat(), grey, cv::COLOR_BGR2GRAY);
    const cv::Ptr<cv::CLAHE> clahe = cv::createCLAHE(40.0, cv::Size(8, 8));
    for (auto _ : state) {
        clahe->apply(grey, out);
        benchmark::DoNotOptimize(out.data);
    }
}
BENCHMARK(BM_PeerClahe)->Apply(configure);
#endif

// Keeps every run's time so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            // With --benchmark_repetitions the fastest repetition is kept (reported after the runs).
            if (!run.error_occurred && (run.aggregate_name.empty() || run.aggregate_name == "min")) {
                std::string name = run.benchmark_name();
                // An aggregate's name ends in "/real_time_min", so the cut at the first slash
                // removes the statistic's suffix as well, and the minimum replaces the single
                // repetitions under the same key.
                name = name.substr(0, name.find('/'));  // without "/real_time"
                // Milliseconds, because configure sets that unit for every benchmark here.
                ms[name] = run.GetAdjustedRealTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

struct Ratio {
    const char* ours;
    const char* peer;
    double goal;
};

void print_ratios(const std::map<std::string, double>& ms)
{
    // The names must match the registered functions exactly, as a pair that is not found is left
    // out without a message. Without OpenCV only the BM_Halftone and BM_RemapIntensity16 pairs
    // have both halves.
    static const Ratio ratios[] = {
        {"BM_Brightness", "BM_PeerLut", 0.5},          {"BM_Contrast", "BM_PeerLut", 0.5},
        {"BM_Solarize", "BM_PeerLut", 0.5},            {"BM_Posterize", "BM_PeerLut", 0.5},
        {"BM_PlaneGamma", "BM_PeerLut", 0.5},          {"BM_RemapIntensity", "BM_PeerLut", 0.5},
        {"BM_IntensityDetectChannels", "BM_PeerLut", 0.5}, {"BM_IntensityDetectWhole", "BM_PeerLut", 0.5},
        {"BM_GrayScale", "BM_PeerTransform", 0.5},     {"BM_ColoredGray", "BM_PeerTransform", 0.5},
        {"BM_BalanceColors", "BM_PeerTransform", 0.5}, {"BM_Hue", "BM_PeerHsvRoundTrip", 1.0},
        {"BM_Saturation", "BM_PeerHsvRoundTrip", 1.0}, {"BM_RemapHue", "BM_PeerHsvRoundTrip", 1.0},
        {"BM_HistoContrast", "BM_PeerCalcHistLut", 0.7}, {"BM_LocalHisto", "BM_PeerClahe", 1.5},
        {"BM_Halftone", "BM_Memcpy", 3.0},             {"BM_RemapIntensity16", "BM_PlainTable16", 1.2},
    };
    std::printf("\nratios (our time / peer time, same run, one thread):\n");
    for (const Ratio& r : ratios) {
        const auto ours = ms.find(r.ours), peer = ms.find(r.peer);
        // Covers benchmarks that were filtered out, failed or not built, and keeps the division
        // below from a zero peer time.
        if (ours == ms.end() || peer == ms.end() || peer->second <= 0)
            continue;
        const double ratio = ours->second / peer->second;
        // Adding 3 skips the "BM_" prefix. The verdict uses the unrounded ratio, so 0.504 against
        // a goal of 0.5 prints as 0.50 and MISSED.
        std::printf("  %-28s / %-20s %6.2f  (goal <= %.1f)  %s\n", r.ours + 3, r.peer + 3, ratio, r.goal,
                    ratio <= r.goal ? "met" : "MISSED");
    }
    // The peers' own cost in units of a plain copy, for judging the machine; no goal applies to
    // these rows.
    const auto memcpy_ms = ms.find("BM_Memcpy");
    if (memcpy_ms != ms.end())
        for (const char* peer : {"BM_PeerLut", "BM_PeerTransform", "BM_PeerHsvRoundTrip", "BM_PeerClahe"})
            if (const auto p = ms.find(peer); p != ms.end())
                std::printf("  %-28s / memcpy               %6.2f\n", peer + 3, p->second / memcpy_ms->second);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize takes the benchmark flags out of argv, so whatever is left is a mistyped option,
    // and the program stops before a long run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Has to come after the run, since ReportRuns fills the map while the benchmarks finish.
    print_ratios(reporter.ms);
    benchmark::Shutdown();
    return 0;
}
