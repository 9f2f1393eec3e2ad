// Imaging kernel benchmarks on a 4000 x 3000 24-bit image, each beside its peer in the same
// run: the preview's full copy against memcpy and OpenCV's clone, and the conversion to 8 bits
// with an optimised palette and Floyd-Steinberg dithering against libimagequant. Prints the
// ratios and each operation's peak memory at the end. Peers run on one thread.
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "support/plain_floyd_steinberg.h"
#include "toolkit_bench_support.h"

#ifdef QV_HAVE_OPENCV
#include <opencv2/core.hpp>
#endif
#include "imagequant_peer.h"

using toolkitbench::test_image;

namespace {

// Stride times height, so any row padding counts as well. Without padding a 4000 x 3000 image at 3
// bytes per pixel has 36,000,000 bytes. Both factors are widened before the multiplication.
size_t image_bytes() { return static_cast<size_t>(test_image().stride) * static_cast<size_t>(test_image().height); }
const void* image_pixels() { return reinterpret_cast<const void*>(static_cast<uintptr_t>(test_image().pixels)); }

void BM_Memcpy(benchmark::State& state)
{
    // Filling the vector writes to every page before the timing starts, so the loop measures the
    // bare copy without the cost of first touching fresh memory.
    std::vector<uint8_t> target(image_bytes(), 1);
    for (auto _ : state) {
        std::memcpy(target.data(), image_pixels(), image_bytes());
        benchmark::DoNotOptimize(target.data());
        // Makes the compiler treat the written bytes as observed, so it cannot drop the copy as
        // unused.
        benchmark::ClobberMemory();
    }
}

// The preview's steady state: the previous copy was released just before this one.
void BM_KernelCopySteady(benchmark::State& state)
{
    QvBitmap copy{};
    for (auto _ : state) {
        qvk_copy_bitmap(&copy, &test_image(), 164);
        benchmark::DoNotOptimize(copy.pixels);
        // Freed inside the timed region, so the figure covers copy and release together, and the
        // next pass can find the block again.
        qvk_free_bitmap(&copy);
    }
}

// No spare block: fresh memory every time.
void BM_KernelCopyCold(benchmark::State& state)
{
    QvBitmap copy{};
    for (auto _ : state) {
        state.PauseTiming();
        // Needed for the first pass too, since an earlier benchmark may have left a spare block
        // behind.
        qvk_release_spare_memory();
        state.ResumeTiming();
        qvk_copy_bitmap(&copy, &test_image(), 164);
        benchmark::DoNotOptimize(copy.pixels);
        state.PauseTiming();
        // Free first, then release: the freed block can itself become the spare one, and the other
        // order would leave it for the next copy.
        qvk_free_bitmap(&copy);
        qvk_release_spare_memory();
        state.ResumeTiming();
    }
}

#ifdef QV_HAVE_OPENCV
// Wraps the test image's pixels without copying them, so the result is valid only while that image
// lives. The `const_cast` is there because the constructor takes a plain `void*`; callers must
// only read through it.
cv::Mat opencv_image()
{
    return cv::Mat(test_image().height, test_image().width, CV_8UC3, const_cast<void*>(image_pixels()),
                   static_cast<size_t>(test_image().stride));
}

void BM_OpenCvClone(benchmark::State& state)
{
    const cv::Mat source = opencv_image();
    for (auto _ : state) {
        // The clone is destroyed at the end of each pass, so allocation, copy and release are all
        // timed.
        cv::Mat copy = source.clone();
        benchmark::DoNotOptimize(copy.data);
    }
}
#endif

// Peak signal-to-noise ratio of an 8-bit palette image against the 24-bit test image.
double psnr(const uint8_t* indexes, size_t index_stride, const uint8_t (*palette)[3])
{
    // Looks up each index in the palette and sums the squared differences over all three channels.
    // The sum stays exact in a double: 36,000,000 samples of at most 255 * 255 give about 2.3e12,
    // far below 2^53.
    const QvBitmap& src = test_image();
    double squared = 0;
    for (int32_t y = 0; y < src.height; ++y) {
        void* address = nullptr;
        qvk_get_row_address(&src, y, &address);
        const auto* row = static_cast<const uint8_t*>(address);
        // The index rows have their own stride: the kernel's bitmap may pad them, while
        // libimagequant's output is packed at one byte per pixel.
        const uint8_t* line = indexes + y * index_stride;
        for (int32_t x = 0; x < src.width; ++x) {
            const uint8_t* c = palette[line[x]];  // r, g, b
            for (int k = 0; k < 3; ++k) {
                // The source row is stored blue, green, red and the palette red, green, blue. So k
                // = 0 compares red at offset 2, and k = 2 compares blue at offset 0.
                const double d = double(row[3 * x + 2 - k]) - c[k];
                squared += d * d;
            }
        }
    }
    const double mse = squared / (3.0 * src.width * src.height);
    // A mean squared error of 65.025 gives 65025 / 65.025 = 1000, that is 30 dB. Identical images
    // divide by zero and give infinity.
    return 10 * std::log10(255.0 * 255.0 / mse);
}

// Set by the two quantisation benchmarks and read by `main` after the run. Zero means that the
// benchmark did not run, for instance because a filter left it out or libimagequant is absent.
double kernel_quantize_psnr = 0, imagequant_psnr = 0;

// The timed loop, the quality pass and the memory measurement all convert through this one call,
// so their figures describe the same settings. The caller frees `out`.
int32_t kernel_quantize(QvBitmap* out)
{
    return qvk_color_resolution(out, &test_image(), 164, 8, QV_PAL_OPTIMIZED | QV_DITHER_FLOYD, 0, nullptr, 0, 0, 0);
}

void BM_KernelQuantizeFloyd(benchmark::State& state)
{
    QvBitmap out{};
    for (auto _ : state) {
        kernel_quantize(&out);
        benchmark::DoNotOptimize(out.pixels);
        state.PauseTiming();
        qvk_free_bitmap(&out);
        state.ResumeTiming();
    }
    // One more conversion after the loop, whose result is kept for the quality figure; scoring it
    // here adds nothing to the measured time.
    kernel_quantize(&out);
    // Zeroed because the count is not asked for: slots the call does not fill stay black instead
    // of undefined.
    QVRGBQUAD entries[256] = {};
    qvk_get_palette_entries(&out, entries, 256, nullptr);
    uint8_t palette[256][3];
    for (int i = 0; i < 256; ++i)
        palette[i][0] = entries[i].rgbRed, palette[i][1] = entries[i].rgbGreen, palette[i][2] = entries[i].rgbBlue;
    void* pixels = nullptr;
    int32_t stride = 0;
    qvk_get_row_address(&out, 0, &pixels);
    qvk_get_stride(&out, &stride);
    kernel_quantize_psnr = psnr(static_cast<const uint8_t*>(pixels), static_cast<size_t>(stride), palette);
    state.counters["PSNR_dB"] = kernel_quantize_psnr;
    qvk_free_bitmap(&out);
}

#ifdef QV_HAVE_IMAGEQUANT
using toolkitbench::imagequant_run;
using toolkitbench::rgba_image;

// The RGBA input is prepared before the loop, so only libimagequant's own work is timed. The
// palette is fetched in one extra run afterwards, which supplies the PSNR.
void BM_ImagequantFloyd(benchmark::State& state)
{
    const std::vector<uint8_t> rgba = rgba_image();
    std::vector<uint8_t> indexes(static_cast<size_t>(test_image().width) * test_image().height);
    for (auto _ : state) {
        imagequant_run(rgba, indexes, nullptr);
        benchmark::DoNotOptimize(indexes.data());
    }
    uint8_t palette[256][3] = {};
    imagequant_run(rgba, indexes, palette);
    imagequant_psnr = psnr(indexes.data(), static_cast<size_t>(test_image().width), palette);
    state.counters["PSNR_dB"] = imagequant_psnr;
}
#endif

// The kernel's Floyd-Steinberg beside the plain scalar form to the same palette (the
// kernel's own optimised palette, and the fixed 3-3-2 one): blurred PSNR and the largest
// shift of a channel's mean against the source.
void print_plain_floyd_comparison()
{
    const QvBitmap& src = test_image();
    // Packed red, green, blue without row padding, the layout in which the source is handed to all
    // the comparison helpers below.
    std::vector<uint8_t> rgb(3 * static_cast<size_t>(src.width) * static_cast<size_t>(src.height));
    for (int32_t y = 0; y < src.height; ++y) {
        void* address = nullptr;
        qvk_get_row_address(&src, y, &address);
        const auto* row = static_cast<const uint8_t*>(address);
        uint8_t* out = &rgb[3 * static_cast<size_t>(y) * static_cast<size_t>(src.width)];
        for (int32_t x = 0; x < src.width; ++x)
            out[3 * x] = row[3 * x + 2], out[3 * x + 1] = row[3 * x + 1], out[3 * x + 2] = row[3 * x];
    }
    const std::array<double, 3> source_means = qvtest::channel_means(rgb);
    // Shows whether dithering made the picture lighter, darker or tinted. Source means of 100, 120
    // and 140 against 100.5, 119 and 140 give a shift of 1.0, the largest of the three
    // differences.
    const auto worst_shift = [&](const std::vector<uint8_t>& shown) {
        const std::array<double, 3> m = qvtest::channel_means(shown);
        return std::max({std::fabs(m[0] - source_means[0]), std::fabs(m[1] - source_means[1]), std::fabs(m[2] - source_means[2])});
    };
    std::printf("\nFloyd-Steinberg beside the plain scalar form to the same palette (blurred PSNR, worst mean shift):\n");
    for (const uint32_t palette_kind : {uint32_t{QV_PAL_OPTIMIZED}, uint32_t{QV_PAL_FIXED}}) {
        QvBitmap out{};
        // Without a converted picture there is nothing to compare, so a failure ends the program.
        if (qvk_color_resolution(&out, &src, 164, 8, palette_kind | QV_DITHER_FLOYD, 0, nullptr, 0, 0, 0) != QV_SUCCESS)
            std::abort();
        QVRGBQUAD entries[256] = {};
        // Only the entries really present go into `palette`. Handing over all 256 slots would
        // offer the plain form black entries that the kernel's palette may not have.
        uint32_t count = 0;
        qvk_get_palette_entries(&out, entries, 256, &count);
        std::vector<qvtest::PaletteRgb> palette;
        for (uint32_t i = 0; i < count; ++i)
            palette.push_back({entries[i].rgbRed, entries[i].rgbGreen, entries[i].rgbBlue});
        std::vector<uint8_t> indexes;
        for (int32_t y = 0; y < out.height; ++y) {
            void* address = nullptr;
            qvk_get_row_address(&out, y, &address);
            // Takes only `width` bytes of each row, which drops the padding and leaves the indexes
            // packed like `rgb`.
            indexes.insert(indexes.end(), static_cast<const uint8_t*>(address), static_cast<const uint8_t*>(address) + out.width);
        }
        qvk_free_bitmap(&out);
        const std::vector<uint8_t> ours = qvtest::palette_colours(indexes, palette);
        const std::vector<uint8_t> plain =
            qvtest::palette_colours(qvtest::plain_floyd_steinberg(rgb, src.width, src.height, palette), palette);
        const double ours_psnr = qvtest::blurred_psnr(rgb, ours, src.width, src.height);
        const double plain_psnr = qvtest::blurred_psnr(rgb, plain, src.width, src.height);
        // The kernel may fall at most 0.05 dB behind the plain form: 34.96 against 35.00 is met,
        // 34.90 is not. The mean shifts are printed for information and do not affect the verdict.
        std::printf("  %-10s kernel %6.2f dB, %5.3f levels   plain %6.2f dB, %5.3f levels   PSNR difference %+5.2f dB  %s\n",
                    palette_kind == QV_PAL_FIXED ? "3-3-2" : "optimised", ours_psnr, worst_shift(ours), plain_psnr,
                    worst_shift(plain), ours_psnr - plain_psnr, ours_psnr >= plain_psnr - 0.05 ? "met" : "NOT MET");
    }
#ifdef QV_HAVE_IMAGEQUANT
    // libimagequant damps its diffused error: less grain (a higher plain PSNR), a blurrier mean.
    std::vector<uint8_t> indexes(static_cast<size_t>(src.width) * static_cast<size_t>(src.height));
    // Slots beyond the returned colour count stay black. All 256 are copied below, so every index
    // keeps its position in the palette.
    uint8_t liq_palette[256][3] = {};
    imagequant_run(rgba_image(), indexes, liq_palette);
    std::vector<qvtest::PaletteRgb> palette;
    for (const auto& e : liq_palette)
        palette.push_back({e[0], e[1], e[2]});
    const std::vector<uint8_t> liq = qvtest::palette_colours(indexes, palette);
    std::printf("  libimagequant (its own palette) %6.2f dB, %5.3f levels\n", qvtest::blurred_psnr(rgb, liq, src.width, src.height),
                worst_shift(liq));
#endif
}

// The OpenMP function is looked up at run time, so the benchmark need not link against that
// runtime. If none is loaded the lookup yields null and the step is skipped.
void set_peers_to_one_thread()
{
#ifdef QV_HAVE_OPENCV
    cv::setNumThreads(1);
#endif
    // libimagequant parallelises with OpenMP; its thread count is set through the runtime.
    if (auto* set_threads = reinterpret_cast<void (*)(int)>(dlsym(RTLD_DEFAULT, "omp_set_num_threads")))
        set_threads(1);
}

void print_memory()
{
    const double image_mib = image_bytes() / 1048576.0;
    std::printf("\nPeak memory beyond the input (image %.1f MiB); goal: output + at most one image\n", image_mib);
    QvBitmap out{};
    // Without this the copy could reuse a block left over from the benchmarks, and the measured
    // peak would come out too small.
    qvk_release_spare_memory();
    const double copy = toolkitbench::peak_extra_mib([&] { qvk_copy_bitmap(&out, &test_image(), 164); });
    // The first output and its spare block must both be gone before the next measurement, or the
    // conversion could draw on them.
    qvk_free_bitmap(&out);
    qvk_release_spare_memory();
    const double quantize = toolkitbench::peak_extra_mib([&] { kernel_quantize(&out); });
    // Read before `out` is freed below. At one byte per pixel without padding this is 12,000,000
    // bytes, about 11.4 MiB, and whatever the peak shows above it is working memory.
    const double quantize_output = static_cast<double>(out.stride) * out.height / 1048576.0;
    qvk_free_bitmap(&out);
    qvk_release_spare_memory();
    std::printf("  kernel copy:                %7.1f MiB (output %.1f MiB, extra %.1f)\n", copy, image_mib, copy - image_mib);
    std::printf("  kernel 8-bit optimised+FS:  %7.1f MiB (output %.1f MiB, extra %.1f)\n", quantize, quantize_output,
                quantize - quantize_output);
#ifdef QV_HAVE_OPENCV
    const cv::Mat source = opencv_image();
    // The clone is created and destroyed inside the measured call, so the peak includes it while
    // nothing remains afterwards.
    const double clone = toolkitbench::peak_extra_mib([&] { cv::Mat c = source.clone(); benchmark::DoNotOptimize(c.data); });
    std::printf("  OpenCV clone (peer):        %7.1f MiB\n", clone);
#endif
#ifdef QV_HAVE_IMAGEQUANT
    // Input and index buffer are allocated before the measurement, so the peak contains neither of
    // them, only what libimagequant allocates itself.
    const std::vector<uint8_t> rgba = rgba_image();
    std::vector<uint8_t> indexes(static_cast<size_t>(test_image().width) * test_image().height);
    const double liq = toolkitbench::peak_extra_mib([&] { imagequant_run(rgba, indexes, nullptr); });
    std::printf("  libimagequant (peer, RGBA input not counted): %.1f MiB\n", liq);
#endif
}

}  // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_KernelCopySteady)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_KernelCopyCold)->Unit(benchmark::kMillisecond)->Repetitions(5);
#ifdef QV_HAVE_OPENCV
BENCHMARK(BM_OpenCvClone)->Unit(benchmark::kMillisecond)->Repetitions(5);
#endif
// A fixed three passes, instead of letting the library choose a count by elapsed time.
BENCHMARK(BM_KernelQuantizeFloyd)->Unit(benchmark::kMillisecond)->Iterations(3);
#ifdef QV_HAVE_IMAGEQUANT
BENCHMARK(BM_ImagequantFloyd)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

int main(int argc, char** argv)
{
    // Comes before any benchmark or memory measurement, so all peer figures are taken with the
    // same setting.
    set_peers_to_one_thread();
    benchmark::Initialize(&argc, argv);
    test_image();
    toolkitbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios (same run, 4000 x 3000 24-bit image):\n");
    reporter.print_ratio("kernel copy, steady state / memcpy", "BM_KernelCopySteady", "BM_Memcpy", 1.5);
    reporter.print_ratio("kernel copy, cold / OpenCV clone", "BM_KernelCopyCold", "BM_OpenCvClone", 1.0);
    reporter.print_ratio("8-bit optimised + Floyd-Steinberg / libimagequant", "BM_KernelQuantizeFloyd", "BM_ImagequantFloyd", 1.0);
    // Compared only when both benchmarks have run. A kernel at 35.2 dB against 36.0 dB gives -0.80
    // and is met; at 34.8 dB the difference is -1.20 and is not.
    if (kernel_quantize_psnr > 0 && imagequant_psnr > 0)
        std::printf("%-58s %+6.2f dB  goal >= -1.00  %s\n", "PSNR kernel - libimagequant", kernel_quantize_psnr - imagequant_psnr,
                    kernel_quantize_psnr - imagequant_psnr >= -1.0 ? "met" : "NOT MET");
    print_memory();
    print_plain_floyd_comparison();
    benchmark::Shutdown();
    return 0;
}
