// Palette files of 256 colours (1045 bytes), saved and loaded through the editor's reader and
// writer, beside the same bytes written and read with stdio in the same run. Goal: each at
// most 1 ms. The files go to the system's temporary folder.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "qvdlg/palette/palette_file.h"
#include "qvdlg/palette/palette_file_format.h"

namespace {

using namespace qvdlg::palette;

// The process id keeps two runs at the same time from sharing a file, and the suffix keeps the
// benchmarks of one run apart. Each benchmark removes its own file at the end.
std::string Path(const char* what) { return "/tmp/qv_palette_bench_" + std::to_string(::getpid()) + what; }

std::vector<uint32_t> FullPalette()
{
    // The 256 entries all differ: i = 0 gives 0, i = 1 gives 0x00010203, i = 2 gives 0x00020406.
    std::vector<uint32_t> colors;
    for (uint32_t i = 0; i < 256; ++i)
        colors.push_back(i * 0x00010203u);
    return colors;
}

void BM_SavePalette(benchmark::State& state)
{
    const std::vector<uint32_t> colors = FullPalette();
    const std::string path = Path("save.qvp");
    for (auto _ : state)
        if (!WritePaletteFileQuietly(path, colors).ok)
            state.SkipWithError("save failed");
    std::remove(path.c_str());
}

void BM_LoadPalette(benchmark::State& state)
{
    const std::string path = Path("load.qvp");
    // Written once before the loop, so the timed part only reads; every iteration loads the same
    // file.
    if (!WritePaletteFileQuietly(path, FullPalette()).ok)
        state.SkipWithError("cannot write the file");
    std::vector<uint32_t> colors;
    for (auto _ : state) {
        if (!ReadPaletteFileQuietly(path, colors).ok || colors.size() != 256)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(colors.data());
    }
    std::remove(path.c_str());
}

// The peers: the same bytes with stdio.
void BM_StdioWrite(benchmark::State& state)
{
    // Encoded ahead of the loop, so the peer's time is file work alone, while BM_SavePalette
    // starts from colours.
    const std::vector<uint8_t> bytes = EncodePaletteFile(FullPalette());
    const std::string path = Path("stdio_w.qvp");
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "wb");
        // The order matters: fwrite needs an open file, and fclose is checked too because stdio
        // may hold the bytes in its buffer until then, so a full disk can first show there.
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
            state.SkipWithError("stdio write failed");
    }
    std::remove(path.c_str());
}

void BM_StdioRead(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = EncodePaletteFile(FullPalette());
    const std::string path = Path("stdio_r.qvp");
    FILE* out = std::fopen(path.c_str(), "wb");
    // A failure to open is not reported here; the loop's fopen then fails and marks the run as an
    // error.
    if (out) {
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    std::vector<uint8_t> back(bytes.size());
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f || std::fread(back.data(), 1, back.size(), f) != back.size())
            state.SkipWithError("stdio read failed");
        if (f)
            std::fclose(f);
        benchmark::DoNotOptimize(back.data());
    }
    std::remove(path.c_str());
}

class BestReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> best_us;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
                // The time comes in the unit the benchmark was registered with, so best_us holds
                // microseconds only because of the Unit calls below.
                const double us = run.GetAdjustedRealTime();
                // emplace leaves an existing entry alone and reports fresh as false, so the
                // smaller time is kept by hand: repetitions of 120, 95 and 110 leave 95.
                auto [it, fresh] = best_us.emplace(run.run_name.function_name, us);
                if (!fresh && us < it->second)
                    it->second = us;
            }
    }
};

}  // namespace

// Each benchmark is followed by its peer. The function names are also the keys main looks up, so a
// rename has to be made there as well.
BENCHMARK(BM_SavePalette)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StdioWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadPalette)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StdioRead)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BestReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The loop below asks count before using [], which would insert a 0 for a missing name. A pair
    // with one half filtered out or failed is therefore not printed.
    auto& b = reporter.best_us;
    std::printf("\n256-colour palette file (fastest repetitions, same run):\n");
    for (const auto& [ours, peer, label] : {std::tuple{"BM_SavePalette", "BM_StdioWrite", "save"},
                                            std::tuple{"BM_LoadPalette", "BM_StdioRead", "load"}})
        if (b.count(ours) && b.count(peer))
            std::printf("  %s: %8.1f us (%.2f x stdio)   goal <= 1000 us  %s\n", label, b[ours], b[ours] / b[peer],
                        b[ours] <= 1000 ? "met" : "NOT MET");
    benchmark::Shutdown();
    return 0;
}
