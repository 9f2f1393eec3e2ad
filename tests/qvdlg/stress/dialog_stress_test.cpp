// A few seeded stress sequences per dialog in the normal suite; qvdlg_stress runs 1000.
#include <gtest/gtest.h>

#include "qvdlgkernel/qvdlgkernel.h"
#include "stress/dialog_stress.h"

namespace qvdlg::stress {
namespace {

// Runs every entry of StressDialogs() as a parameterized test of its own, after initialising the
// kernel. The parameter is an index into that table, and an empty string from RunStressSequence
// means the sequence held.
constexpr uint32_t kSequencesInSuite = 6;

class DialogStress : public ::testing::TestWithParam<size_t> {
protected:
    void SetUp() override { ASSERT_EQ(qvdk_init(), 1); }
};

TEST_P(DialogStress, RandomSequencesKeepRecordAndBitmapInvariants)
{
    const StressDialog& d = StressDialogs()[GetParam()];
    // The seeds are fixed, so a failing sequence can be repeated.
    for (uint32_t seed = 1; seed <= kSequencesInSuite; ++seed)
        EXPECT_EQ(RunStressSequence(d, seed), "");
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogStress, ::testing::Range<size_t>(0, StressDialogs().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) { return std::string(StressDialogs()[info.param].name); });

}  // namespace
}  // namespace qvdlg::stress
