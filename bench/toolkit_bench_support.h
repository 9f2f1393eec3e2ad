// Shared by the toolkit benchmarks: a deterministic photo-like test image, peak-memory
// measurement, and a reporter that prints ratios of benchmarks measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "qvtoolkit/qvkernel.h"

namespace toolkitbench {

constexpr int32_t kWidth = 4000;
constexpr int32_t kHeight = 3000;

// Smooth shading, soft-edged discs of colour, fine texture and sensor-like grain: the mix of
// gradients and detail that makes palette choice and dithering hard.
inline void render_test_image(QvBitmap* b)
{
    struct Disc {
        double x, y, r;
        uint8_t c[3];
    };
    std::vector<Disc> discs;
    uint32_t seed = 2024;
    const auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    for (int i = 0; i < 40; ++i)
        discs.push_back({double(next() % kWidth), double(next() % kHeight), 80.0 + next() % 500,
                         {uint8_t(next()), uint8_t(next()), uint8_t(next())}});
    for (int32_t y = 0; y < b->height; ++y) {
        void* address = nullptr;
        qvk_get_row_address(b, y, &address);
        auto* row = static_cast<uint8_t*>(address);  // order BGR
        for (int32_t x = 0; x < b->width; ++x) {
            double c[3] = {110 + 70 * std::sin(x / 700.0 + y / 900.0), 120 + 60 * std::sin(y / 500.0 - x / 1300.0),
                           100 + 80 * std::cos((x + y) / 1100.0)};
            for (const Disc& d : discs) {
                const double dist = std::hypot(x - d.x, y - d.y);
                const double a = std::clamp((d.r - dist) / 40.0, 0.0, 1.0) * 0.8;
                if (a > 0)
                    for (int k = 0; k < 3; ++k)
                        c[k] = c[k] * (1 - a) + d.c[k] * a * (0.8 + 0.2 * std::sin(dist / 9.0));
            }
            const double texture = 10 * std::sin(x / 3.0) * std::cos(y / 4.0);
            for (int k = 0; k < 3; ++k) {
                const double grain = int32_t(next() % 13) - 6;
                const double v = std::clamp(c[k] + texture + grain, 0.0, 255.0);
                row[3 * x + (2 - k)] = static_cast<uint8_t>(v);
            }
        }
    }
}

// The test image, made once per process (BGR, 24 bits).
inline QvBitmap& test_image()
{
    static QvBitmap image = [] {
        QvBitmap b{};
        qvk_alloc_bitmap(&b, 164, 1, kWidth, kHeight, 24, QV_ORDER_BGR, nullptr, 1, 0, 0);
        render_test_image(&b);
        return b;
    }();
    return image;
}

inline long status_kib(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0)
            return std::stol(line.substr(n + 1));
    return -1;
}

// Peak resident memory that `op` adds, in MiB (resets the high-water mark first).
inline double peak_extra_mib(const std::function<void()>& op)
{
    {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
    }
    const long before = status_kib("VmRSS:");
    op();
    const long peak = status_kib("VmHWM:");
    return (peak - before) / 1024.0;
}

// Console output as usual, and the mean real time of every benchmark kept by name.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !medians_.count(run.run_name.function_name))
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();  // repeated: the median counts
                medians_.insert(run.run_name.function_name);
            }
    }
    // time(a) / time(b), or a negative number when either is missing. A goal <= 0: none.
    double ratio(const std::string& a, const std::string& b) const
    {
        const auto ia = times_.find(a), ib = times_.find(b);
        return ia == times_.end() || ib == times_.end() || ib->second <= 0 ? -1 : ia->second / ib->second;
    }
    void print_ratio(const char* label, const std::string& a, const std::string& b, double goal) const
    {
        const double r = ratio(a, b);
        if (r < 0)
            std::printf("%-58s  (not measured)\n", label);
        else if (goal <= 0)
            std::printf("%-58s %6.2f x   (for information)\n", label, r);
        else
            std::printf("%-58s %6.2f x   goal <= %.2f  %s\n", label, r, goal, r <= goal ? "met" : "NOT MET");
    }

private:
    std::map<std::string, double> times_;
    std::set<std::string> medians_;
};

}  // namespace toolkitbench
