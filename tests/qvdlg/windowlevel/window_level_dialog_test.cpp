// The Window Level dialog end to end through Q_DlgWindowLevel.
#include "qvdlg/windowlevel/window_level_fixture.h"

#include "platform/dialog/dialog_defs.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvtoolkit/qvdisplay.h"

namespace qvdlg::testing {
namespace {

namespace qa = qvp::automation;
using namespace wl_ids;

class WindowLevelDialog : public WindowLevelFixture {};

TEST_F(WindowLevelDialog, OpensWithTheRecordsWindowAndOkHandsBackTheSettings)
{
    MakeHost(320, 240, 12);
    qa::Script s;
    s.wait(50).inspect([&] {
        CQVWindowLevelDialog* d = Dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(qa::Text(qa::Target::ActiveDialog()), KernelText(kTitle));
        EXPECT_EQ(qa::Text(kLowReadout), "1000");
        EXPECT_EQ(qa::Text(kHighReadout), "3001");
        EXPECT_EQ(qa::Text(kCentreBox), "2000");
        EXPECT_EQ(qa::Text(kWidthBox), "2001");
        EXPECT_FALSE(qa::IsEnabled(kCentreBox));  // mode 0x20
        EXPECT_GE(d->steps_done(), 1);
        EXPECT_EQ(d->model().min_value(), 0);
        EXPECT_EQ(d->model().max_value(), 4095);
    });
    s.snapshot(qa::Target::ActiveDialog(), ::testing::TempDir() + "window_level_dialog.png").click(qvp::IDOK);
    QvWindowLevelParams rec = Record(0x4 | 0x8 | 0x10, 4096, 1000, 3001);
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ(rec.low_level, 1000);
    EXPECT_EQ(rec.high_level, 3001);
    EXPECT_EQ(rec.mode, 0x21u);
    std::vector<uint32_t> want(4096);
    ASSERT_EQ(qvdsp_fill_wl_table(want.data(), 4096, 0, 0xFFFFFF, 1000, 3001, 0, 11, 0, 4095, 0, 0x21), QV_SUCCESS);
    EXPECT_EQ(table, want);
}

}  // namespace
}  // namespace qvdlg::testing
