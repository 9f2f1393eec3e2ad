// Color Resolution on the 4000 x 3000 photo-like test image, one thread, every figure beside
// its peer in the same run:
//   BM_Memcpy: the image's bytes copied once (the yardstick of the dithering goals);
//   BM_OptimisedFloyd / BM_Imagequant: 8 bits with an optimised 256-colour palette and
//     Floyd-Steinberg, ours and libimagequant's (defaults, full dithering); counters give the
//     PSNR and the largest drift of a channel's mean from the source's;
//   BM_UserPalette/<dithering>: 8 bits with that optimised palette handed in as a user
//     palette, so the time is the mapping and dithering beyond the palette search;
//   BM_PreviewLatency: the dialog through its export (headless, automation driver), from the
//     Down key that changes its dithering list to the dialog idle with the After picture
//     repainted; BM_CopyAndConversion, its peer: the preview's full copy and the conversion.
// After the runs, untimed: where the PSNR goes (each palette with and without our dithering,
// libimagequant's through our conversion, a damped Floyd-Steinberg as a trial).
// The ratios use each benchmark's fastest repetition: run with --benchmark_repetitions=3 or
// more on a shared machine.
#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/virtual_keys.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/qvdlg.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvplatform/qvp_automation.h"
#include "toolkit_bench_support.h"
#include "toolkit/kernel/colorres/nearest_color.h"

#include "imagequant_peer.h"

namespace {

namespace qa = qvp::automation;
using toolkitbench::test_image;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kOptimisedFloyd = QV_PAL_OPTIMIZED | QV_DITHER_FLOYD;
constexpr int kDitherList = 3502;

struct Dithering {
    const char* name;
    uint32_t value;
};
constexpr std::array<Dithering, 9> kDitherings{{{"none", QV_DITHER_NONE},
                                                {"floyd", QV_DITHER_FLOYD},
                                                {"stucki", QV_DITHER_STUCKI},
                                                {"burkes", QV_DITHER_BURKES},
                                                {"sierra", QV_DITHER_SIERRA},
                                                {"stevenson", QV_DITHER_STEVENSON},
                                                {"jarvis", QV_DITHER_JARVIS},
                                                {"ordered", QV_DITHER_ORDERED},
                                                {"clustered", QV_DITHER_CLUSTERED}}};

size_t ImageBytes() { return static_cast<size_t>(test_image().stride) * static_cast<size_t>(test_image().height); }
const uint8_t* Row(const QvBitmap& b, int y)
{
    void* address = nullptr;
    qvk_get_row_address(&b, y, &address);
    return static_cast<const uint8_t*>(address);
}

// What a result looks like beside the source: PSNR over the three channels and the largest
// difference between a channel's mean in the result and in the source.
struct Quality {
    double psnr = 0, mean_drift = 0, block_psnr = 0;
};
Quality Compare(const uint8_t* indexes, size_t index_stride, const uint8_t (*palette)[3])
{
    const QvBitmap& src = test_image();
    double squared = 0, sum_src[3] = {}, sum_out[3] = {};
    // 4 x 4 blocks' mean difference per channel: what the eye averages of a dither.
    constexpr int kBlock = 4;
    std::vector<double> block(static_cast<size_t>(src.width / kBlock + 1) * 3);
    double block_squared = 0;
    for (int y = 0; y < src.height; ++y) {
        const uint8_t* row = Row(src, y);  // BGR
        const uint8_t* line = indexes + static_cast<size_t>(y) * index_stride;
        for (int x = 0; x < src.width; ++x) {
            const uint8_t* c = palette[line[x]];  // r, g, b
            for (int k = 0; k < 3; ++k) {
                const double s = row[3 * x + 2 - k], d = s - c[k];
                squared += d * d;
                sum_src[k] += s;
                sum_out[k] += c[k];
                block[static_cast<size_t>(x / kBlock) * 3 + k] += d;
            }
        }
        if (y % kBlock == kBlock - 1) {
            for (double& b : block) {
                block_squared += (b / (kBlock * kBlock)) * (b / (kBlock * kBlock));
                b = 0;
            }
        }
    }
    const double n = double(src.width) * src.height;
    Quality q;
    q.psnr = 10 * std::log10(255.0 * 255.0 / (squared / (3 * n)));
    q.block_psnr = 10 * std::log10(255.0 * 255.0 / (block_squared / (3 * n / (kBlock * kBlock))));
    for (int k = 0; k < 3; ++k)
        q.mean_drift = std::max(q.mean_drift, std::abs(sum_out[k] - sum_src[k]) / n);
    return q;
}

Quality CompareBitmap(const QvBitmap& out)
{
    QVRGBQUAD entries[256] = {};
    qvk_get_palette_entries(&out, entries, 256, nullptr);
    uint8_t palette[256][3];
    for (int i = 0; i < 256; ++i)
        palette[i][0] = entries[i].rgbRed, palette[i][1] = entries[i].rgbGreen, palette[i][2] = entries[i].rgbBlue;
    int32_t stride = 0;
    qvk_get_stride(&out, &stride);
    return Compare(Row(out, 0), static_cast<size_t>(stride), palette);
}

std::map<std::string, Quality> g_quality;

void BM_Memcpy(benchmark::State& state)
{
    std::vector<uint8_t> target(ImageBytes(), 1);
    for (auto _ : state) {
        std::memcpy(target.data(), Row(test_image(), 0), ImageBytes());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}

void BM_OptimisedFloyd(benchmark::State& state)
{
    QvBitmap out{};
    for (auto _ : state) {
        if (qvk_color_resolution(&out, &test_image(), 164, 8, kOptimisedFloyd, 0, nullptr, 0, 0, 0) != QV_SUCCESS)
            state.SkipWithError("conversion failed");
        state.PauseTiming();
        const Quality q = CompareBitmap(out);
        g_quality["ours"] = q;
        state.counters["PSNR_dB"] = q.psnr;
        state.counters["mean_drift"] = q.mean_drift;
        qvk_free_bitmap(&out);
        state.ResumeTiming();
    }
}

// The optimised palette of the test image, as a logical palette (made once).
QVHPALETTE OptimisedPalette()
{
    static QVHPALETTE palette = [] {
        QvBitmap out{};
        qvk_color_resolution(&out, &test_image(), 164, 8, QV_PAL_OPTIMIZED, 0, nullptr, 0, 0, 0);
        QVHPALETTE p = qvk_bitmap_palette(&out);
        qvk_free_bitmap(&out);
        return p;
    }();
    return palette;
}

void BM_UserPalette(benchmark::State& state, Dithering d)
{
    const QVHPALETTE palette = OptimisedPalette();
    QvBitmap out{};
    for (auto _ : state) {
        if (qvk_color_resolution(&out, &test_image(), 164, 8, QV_PAL_USER | d.value, 0, palette, 256, 0, 0) !=
            QV_SUCCESS)
            state.SkipWithError("conversion failed");
        state.PauseTiming();
        const Quality q = CompareBitmap(out);
        g_quality[std::string("user ") + d.name] = q;
        state.counters["PSNR_dB"] = q.psnr;
        state.counters["mean_drift"] = q.mean_drift;
        qvk_free_bitmap(&out);
        state.ResumeTiming();
    }
}

#ifdef QV_HAVE_IMAGEQUANT
void BM_Imagequant(benchmark::State& state)
{
    const std::vector<uint8_t> rgba = toolkitbench::rgba_image();
    std::vector<uint8_t> indexes(static_cast<size_t>(test_image().width) * test_image().height);
    uint8_t palette[256][3] = {};
    for (auto _ : state) {
        toolkitbench::imagequant_run(rgba, indexes, palette);
        benchmark::DoNotOptimize(indexes.data());
    }
    const Quality q = Compare(indexes.data(), static_cast<size_t>(test_image().width), palette);
    g_quality["libimagequant"] = q;
    state.counters["PSNR_dB"] = q.psnr;
    state.counters["mean_drift"] = q.mean_drift;
}
#endif

// Where the PSNR goes: each palette mapped without dithering (the palette's quality alone)
// and with our Floyd-Steinberg (the dithering's share), libimagequant's palette through our
// own conversion beside its own remapping, and a damped Floyd-Steinberg (only part of each
// error passed on, as a trial of the dithering, not the kernel's). Not timed.
QVHPALETTE PaletteOf(const uint8_t (*colours)[3], uint32_t count)
{
    QvBitmap holder{};
    qvk_alloc_bitmap(&holder, 164, 1, 1, 1, 8, QV_ORDER_BGR, nullptr, 1, 0, 0);
    QVRGBQUAD entries[256] = {};
    for (uint32_t i = 0; i < count; ++i)
        entries[i] = QVRGBQUAD{colours[i][2], colours[i][1], colours[i][0], 0};
    qvk_set_palette_entries(&holder, entries, count);
    QVHPALETTE palette = qvk_bitmap_palette(&holder);
    qvk_free_bitmap(&holder);
    return palette;
}

void MeasureThroughOurConversion(const std::string& name, QVHPALETTE palette)
{
    for (const uint32_t dithering : {uint32_t{QV_DITHER_NONE}, uint32_t{QV_DITHER_FLOYD}}) {
        QvBitmap out{};
        if (qvk_color_resolution(&out, &test_image(), 164, 8, QV_PAL_USER | dithering, 0, palette, 256, 0, 0) != QV_SUCCESS)
            std::abort();
        g_quality[name + (dithering == QV_DITHER_NONE ? ", our none" : ", our floyd")] = CompareBitmap(out);
        qvk_free_bitmap(&out);
    }
}

// Floyd-Steinberg as the kernel does it (the wanted colour clamped, the nearest entry, the
// error on in float) with the error scaled by `damping` before it is passed on; 1 is the
// kernel's own result. With `wanted`, each entry's sum of the colours it was chosen for and
// their count (r, g, b, n); with `parts` > 1 only the bands of 8 rows numbered `part` modulo
// `parts`, as the kernel's refinement does.
std::vector<uint8_t> DampedFloyd(const qvt::ColorTable& table, float damping, std::vector<std::array<double, 4>>* wanted,
                                 int32_t parts = 1, int32_t part = 0)
{
    qvt::NearestColor nearest(table);
    const QvBitmap& src = test_image();
    const int32_t w = src.width;
    std::vector<uint8_t> indexes(static_cast<size_t>(w) * src.height);
    std::vector<float> here(static_cast<size_t>(w + 2) * 3), below(here.size());
    for (int32_t y = 0; y < src.height; ++y) {
        if ((y / 8) % parts != part)
            continue;
        std::fill(below.begin(), below.end(), 0.f);
        const uint8_t* row = Row(src, y);  // BGR
        for (int32_t x = 0; x < w; ++x) {
            float want[3];
            for (int k = 0; k < 3; ++k)
                want[k] = std::clamp(row[3 * x + 2 - k] + here[3 * (x + 1) + k], 0.f, 255.f);
            const uint8_t index = nearest.find(int32_t(want[0] + .5f), int32_t(want[1] + .5f), int32_t(want[2] + .5f));
            indexes[static_cast<size_t>(y) * w + x] = index;
            if (wanted != nullptr) {
                std::array<double, 4>& sum = (*wanted)[index];
                sum[0] += want[0], sum[1] += want[1], sum[2] += want[2], sum[3] += 1;
            }
            const int16_t* c = nearest.color(index);
            for (int k = 0; k < 3; ++k) {
                const float e = (want[k] - c[k]) * damping;
                here[3 * (x + 2) + k] += e * 7 / 16;
                below[3 * x + k] += e * 3 / 16;
                below[3 * (x + 1) + k] += e * 5 / 16;
                below[3 * (x + 2) + k] += e * 1 / 16;
            }
        }
        std::swap(here, below);
    }
    return indexes;
}

qvt::ColorTable TableOf(QVHPALETTE palette)
{
    QvBitmap holder{};
    qvk_color_resolution(&holder, &test_image(), 164, 8, QV_PAL_USER, 0, palette, 256, 0, 0);
    QVRGBQUAD entries[256] = {};
    uint32_t count = 0;
    qvk_get_palette_entries(&holder, entries, 256, &count);
    qvk_free_bitmap(&holder);
    qvt::ColorTable table;
    for (uint32_t i = 0; i < count; ++i)
        table.add(entries[i].rgbRed, entries[i].rgbGreen, entries[i].rgbBlue);
    return table;
}

void MeasureDampedFloyd(const std::string& name, const qvt::ColorTable& table, float damping)
{
    uint8_t palette[256][3] = {};
    for (uint32_t i = 0; i < table.count; ++i)
        palette[i][0] = table.entries[i].rgbRed, palette[i][1] = table.entries[i].rgbGreen, palette[i][2] = table.entries[i].rgbBlue;
    char label[80];
    std::snprintf(label, sizeof label, "%s, floyd damped to %.2f", name.c_str(), damping);
    g_quality[label] = Compare(DampedFloyd(table, damping, nullptr).data(), static_cast<size_t>(test_image().width), palette);
}

// The kernel's refinement of the optimised palette (32 passes over a sixteenth of the bands
// each, every entry 40 % of the way to what the dithering asked of it), against the damped
// dithering.
qvt::ColorTable RefinedForDampedFloyd(qvt::ColorTable table, float damping)
{
    for (int32_t pass = 0; pass < 32; ++pass) {
        std::vector<std::array<double, 4>> wanted(256, std::array<double, 4>{});
        DampedFloyd(table, damping, &wanted, 16, pass % 16);
        for (uint32_t i = 0; i < table.count; ++i) {
            if (wanted[i][3] == 0)
                continue;
            QVRGBQUAD& e = table.entries[i];
            const auto moved = [&](uint8_t level, int c) {
                return static_cast<uint8_t>(std::clamp(std::lround(level + 0.4 * (wanted[i][c] / wanted[i][3] - level)), 0l, 255l));
            };
            const uint8_t r = moved(e.rgbRed, 0), g = moved(e.rgbGreen, 1), b = moved(e.rgbBlue, 2);
            if (!table.contains(r, g, b))
                e = QVRGBQUAD{b, g, r, 0};
        }
    }
    return table;
}

void MeasureWhereThePsnrGoes()
{
    QvBitmap out{};
    qvk_color_resolution(&out, &test_image(), 164, 8, kOptimisedFloyd, 0, nullptr, 0, 0, 0);
    MeasureThroughOurConversion("ours (floyd's palette)", qvk_bitmap_palette(&out));
    qvk_free_bitmap(&out);
    const qvt::ColorTable plain = TableOf(OptimisedPalette());
    for (const float damping : {1.0f, 0.9f, 0.85f, 0.8f})
        MeasureDampedFloyd("ours refined so", RefinedForDampedFloyd(plain, damping), damping);
#ifdef QV_HAVE_IMAGEQUANT
    const std::vector<uint8_t> rgba = toolkitbench::rgba_image();
    std::vector<uint8_t> indexes(static_cast<size_t>(test_image().width) * test_image().height);
    uint8_t palette[256][3] = {};
    toolkitbench::imagequant_run(rgba, indexes, palette, 0.0f);
    g_quality["liq palette, liq none"] = Compare(indexes.data(), static_cast<size_t>(test_image().width), palette);
    MeasureThroughOurConversion("liq palette", PaletteOf(palette, 256));
#endif
}

// ---- The dialog ----

// 8 bits, the optimised palette, no dithering or Floyd-Steinberg: the Down key in the
// dithering list moves from the first to the second.
QvColorResParams DialogRecord()
{
    QvColorResParams r{};
    r.size = sizeof r;
    r.bitmap = &test_image();
    r.bits_per_pixel = 8;
    r.flags = 0x4;  // previews
    r.options = 0x80 | 0x4000 | 0x8000 | 0x1000000;
    return r;
}

void BM_PreviewLatency(benchmark::State& state)
{
    qvdk_init();
    for (auto _ : state) {
        Clock::time_point start;
        double seconds = 0;
        qa::Script s;
        s.inspect([] { qvp::SetFocus(qa::FindById(kDitherList)); })
            .inspect([&] { start = Clock::now(); })
            .key(qvp::VK_DOWN)
            .inspect([&] {
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
                if (qa::Text(kDitherList).find("Floyd") == std::string::npos)
                    state.SkipWithError("the dithering list did not change");
            })
            .click(qvp::IDCANCEL);
        QvColorResParams rec = DialogRecord();
        int32_t rc = 0;
        const qa::RunResult run = qa::Run(s, [&] { rc = Q_DlgColorRes(nullptr, &rec); });
        if (!run.ok || rc != QVDLG_CANCEL)
            state.SkipWithError(run.message().c_str());
        state.SetIterationTime(seconds);
    }
}

void BM_CopyAndConversion(benchmark::State& state)
{
    for (auto _ : state) {
        QvBitmap copy{}, out{};
        if (qvk_copy_bitmap(&copy, &test_image(), 164) != QV_SUCCESS ||
            qvk_color_resolution(&out, &copy, 164, 8, kOptimisedFloyd, 0, nullptr, 0, 0, 0) != QV_SUCCESS)
            state.SkipWithError("copy or conversion failed");
        qvk_free_bitmap(&copy);
        qvk_free_bitmap(&out);
    }
}

// Console output, and each benchmark's fastest time by name.
class BestReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const std::string name = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
            const double t = run.GetAdjustedRealTime();
            if (!best_.count(name) || t < best_[name])
                best_[name] = t;
        }
    }
    double Best(const std::string& name) const
    {
        const auto i = best_.find(name);
        return i == best_.end() ? -1 : i->second;
    }
    void Ratio(const std::string& label, const std::string& a, const std::string& b, double goal, double minus = 0) const
    {
        const double ta = Best(a), tb = Best(b);
        if (ta < 0 || tb <= 0) {
            std::printf("%-62s  (not measured)\n", label.c_str());
            return;
        }
        const double r = (ta - minus) / tb;
        std::printf("%-62s %6.2f x   goal <= %.2f  %s\n", label.c_str(), r, goal, r <= goal ? "met" : "NOT MET");
    }

private:
    std::map<std::string, double> best_;
};

void SetPeersToOneThread()
{
    // libimagequant parallelises with OpenMP; its thread count is set through the runtime.
    if (auto* set_threads = reinterpret_cast<void (*)(int)>(dlsym(RTLD_DEFAULT, "omp_set_num_threads")))
        set_threads(1);
}

}  // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OptimisedFloyd)->Unit(benchmark::kMillisecond)->Iterations(1);
#ifdef QV_HAVE_IMAGEQUANT
BENCHMARK(BM_Imagequant)->Unit(benchmark::kMillisecond)->Iterations(1);
#endif
BENCHMARK_CAPTURE(BM_UserPalette, none, kDitherings[0])->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_UserPalette, floyd, kDitherings[1])->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_UserPalette, stucki, kDitherings[2])->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_UserPalette, burkes, kDitherings[3])->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_UserPalette, sierra, kDitherings[4])->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_UserPalette, stevenson, kDitherings[5])->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_UserPalette, jarvis, kDitherings[6])->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_UserPalette, ordered, kDitherings[7])->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_UserPalette, clustered, kDitherings[8])->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PreviewLatency)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_CopyAndConversion)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    SetPeersToOneThread();
    benchmark::Initialize(&argc, argv);
    test_image();
    OptimisedPalette();
    BestReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    MeasureWhereThePsnrGoes();
    std::printf("\nRatios (same run, fastest repetitions, 4000 x 3000 24-bit image, one thread):\n");
    reporter.Ratio("8 bits optimised + Floyd-Steinberg / libimagequant", "BM_OptimisedFloyd", "BM_Imagequant", 1.0);
    // A given palette: the conversion minus the palette search, against copying the image.
    // (Floyd-Steinberg's goal is the one above; its figure here is for comparison.)
    std::printf("Each dithering beyond the palette search (a user palette of 256 colours):\n");
    for (const Dithering& d : kDitherings)
        reporter.Ratio(std::string("  ") + d.name + (d.value == QV_DITHER_FLOYD ? " (goal above)" : "") + " / memcpy",
                       "BM_UserPalette/" + std::string(d.name), "BM_Memcpy", 3.0);
    reporter.Ratio("preview latency of a list change / copy + conversion", "BM_PreviewLatency", "BM_CopyAndConversion",
                   1.3);
    std::printf("\nQuality (PSNR over R, G, B; mean drift: largest change of a channel's mean; 4x4 means:\n"
                "PSNR of the mean errors of 4 x 4 blocks, what the eye averages of a dither):\n");
    for (const auto& [name, q] : g_quality)
        std::printf("  %-38s PSNR %6.2f dB   mean drift %5.2f   4x4 means %6.2f dB\n", name.c_str(), q.psnr, q.mean_drift, q.block_psnr);
    if (g_quality.count("ours") && g_quality.count("libimagequant")) {
        const double gap = g_quality["ours"].psnr - g_quality["libimagequant"].psnr;
        std::printf("  PSNR ours - libimagequant: %+.2f dB   goal >= 0  %s\n", gap, gap >= 0 ? "met" : "NOT MET");
    }
    benchmark::Shutdown();
    return 0;
}
