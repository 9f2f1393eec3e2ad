/*
 * Checks how the rows of a loop become percentages for the status callback, and how its answer
 * ends the loop. Each test installs its callback, or none, before it creates a Progress, and the
 * previous one is put back at the end. run() plays the part of an image operation.
 */
#include <gtest/gtest.h>

#include "kernel_fixture.h"
#include "toolkit/kernel/progress.h"

using kerneltest::CallbackProbe;
using kerneltest::ScopedCallback;

namespace {

// Runs `rows` steps; answers the number of rows that were started.
int run(qvt::Progress& progress, int rows)
{
    for (int y = 0; y < rows; ++y)
        if (!progress.step())
            return y;
    // Reached only if no step was refused, so a stopped run reports nothing further.
    progress.finish();
    return rows;
}

TEST(KernelProgress, FewRowsReportEachRowAndNeverRepeatAPercentage)
{
    CallbackProbe probe;
    ScopedCallback installed(probe);
    qvt::Progress progress(3);
    EXPECT_EQ(run(progress, 3), 3);
    EXPECT_EQ(probe.percents, (std::vector<int32_t>{0, 33, 66, 100}));
}

TEST(KernelProgress, StopTakesEffectOnTheRowOfTheAnswer)
{
    CallbackProbe probe;
    probe.stop_at = 25;
    ScopedCallback installed(probe);
    qvt::Progress progress(400);
    EXPECT_EQ(run(progress, 400), 100);  // 25 % of 400 rows: row 100 is never started
    EXPECT_TRUE(progress.stopped());
    EXPECT_EQ(probe.percents.back(), 25);
}

TEST(KernelProgress, PassesShareTheScale)
{
    CallbackProbe probe;
    ScopedCallback installed(probe);
    // The first pass covers 0 to 40 and the second 40 to 100; percentages may repeat at the seam
    // but not fall.
    qvt::Progress first(50, 0, 40), second(50, 40, 100);
    run(first, 50);
    run(second, 50);
    EXPECT_EQ(probe.percents.front(), 0);
    EXPECT_EQ(probe.percents.back(), 100);
    for (size_t i = 1; i < probe.percents.size(); ++i)
        EXPECT_LE(probe.percents[i - 1], probe.percents[i]);
}

TEST(KernelProgress, NoCallbackMeansNoStop)
{
    QvStatusCallback old_cb = nullptr;
    void* old_user = nullptr;
    qvk_set_status_callback(nullptr, nullptr, &old_cb, &old_user);
    qvt::Progress progress(1000);
    EXPECT_EQ(run(progress, 1000), 1000);
    qvk_set_status_callback(old_cb, old_user, nullptr, nullptr);
}

}  // namespace
