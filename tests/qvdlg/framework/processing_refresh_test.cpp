// The refresh while the dialog stays responsive: a setting changed during a computation
// restarts it and the last setting is the one shown; OK or Cancel during a computation is
// deferred until it has stopped. The driver's steps arrive while the status callback pumps.
#include "qvdlg/framework/processing_dialog_fixture.h"

#include <vector>

#include "platform/core/virtual_keys.h"
#include "platform/dialog/dialog_defs.h"

namespace qvdlg::testing {
namespace {

namespace qa = qvp::automation;

QVCOLORREF PixelOf(const QvBitmap& b, int x, int y)
{
    QVCOLORREF c = 0;
    qvk_get_pixel(&b, y, x, &c, nullptr);
    return c;
}

// Solarize at threshold t, channel by channel (values above t are inverted).
QVCOLORREF Solarized(QVCOLORREF c, int t)
{
    auto ch = [t](int v) { return v > t ? 255 - v : v; };
    return QV_RGB(ch(c & 0xFF), ch((c >> 8) & 0xFF), ch((c >> 16) & 0xFF));
}

class ProcessingRefresh : public ProcessingDialogFixture {
protected:
    void SetUp() override
    {
        ProcessingDialogFixture::SetUp();
        MakeHost(800, 600);  // large enough for many progress reports per computation
    }
};

TEST_F(ProcessingRefresh, ChangeDuringComputationRestartsAndTheLastSettingIsShown)
{
    qa::Script s;
    int operations = 0, refreshes = 0;
    QVCOLORREF shown = 0;
    s.wait(20).click(kThresholdEdit).key(qvp::VK_END);
    s.typeText("9");                 // 09: a refresh starts
    s.atNextPeek().typeText("9");    // 099 arrives while it runs: restart
    s.wait(50).inspect([&] {
        TestSolarizeDialog* d = TestSolarizeDialog::current();
        operations = d->operations_run();
        refreshes = d->refreshes_done();
        shown = PixelOf(*d->after_bitmap().Record(), 700, 500);
        EXPECT_FALSE(d->computing());
    });
    s.click(qvp::IDCANCEL);
    QvSliderParams rec = Record(0x4 | 0x8);
    EXPECT_EQ(Run(s, rec), QVDLG_CANCEL);
    EXPECT_EQ(shown, Solarized(PixelOf(host, 700, 500), 99));
    // The first refresh and the one for 99 finished; the one for 9 was stopped in its copy
    // or its operation.
    EXPECT_EQ(refreshes, 2);
    EXPECT_LE(operations, 3);
    EXPECT_EQ(rec.value, 0);  // Cancel left the record alone
}

TEST_F(ProcessingRefresh, OkDuringComputationWaitsAndAppliesTheSettingInEffect)
{
    const QVCOLORREF original = PixelOf(host, 600, 400);
    qa::Script s;
    s.wait(20).click(kThresholdEdit).key(qvp::VK_END);
    s.typeText("5");                   // 05: a refresh starts
    s.atNextPeek().click(qvp::IDOK);   // OK while it runs: deferred, posted again
    QvSliderParams rec = Record(0x1 | 0x4 | 0x8);
    EXPECT_EQ(Run(s, rec), QVDLG_OK);
    EXPECT_EQ(rec.value, 5);
    EXPECT_EQ(PixelOf(host, 600, 400), Solarized(original, 5));  // flag bit 0: applied in place
}

TEST_F(ProcessingRefresh, CancelDuringComputationLeavesEverythingAlone)
{
    const QVCOLORREF original = PixelOf(host, 600, 400);
    qa::Script s;
    s.wait(20).click(kThresholdEdit).key(qvp::VK_END);
    s.typeText("7");
    s.atNextPeek().click(qvp::IDCANCEL);
    QvSliderParams rec = Record(0x1 | 0x4 | 0x8);
    const QvSliderParams before = rec;
    EXPECT_EQ(Run(s, rec), QVDLG_CANCEL);
    EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0);
    EXPECT_EQ(PixelOf(host, 600, 400), original);
}

// A press and its release queued together on OK or Cancel while the threshold box holds a
// number it corrects as it loses the focus: the correction's refresh must not deliver the
// release before the button has taken the press. OK applies the corrected value; Cancel
// leaves everything alone; a refresh for the correction runs when the focus goes by Tab.
TEST_F(ProcessingRefresh, ClickThatTakesTheFocusFromACorrectingBoxIsNotLost)
{
    for (const int command : {qvp::IDOK, qvp::IDCANCEL}) {
        SCOPED_TRACE(command);
        MakeHost(800, 600);
        const QVCOLORREF original = PixelOf(host, 600, 400);
        qa::Script s;
        s.wait(20).click(kThresholdEdit).key('A', qa::kCtrl).typeText("300").wait(20).click(command);
        QvSliderParams rec = Record(0x1 | 0x4 | 0x8, 10);
        EXPECT_EQ(Run(s, rec), command == qvp::IDOK ? QVDLG_OK : QVDLG_CANCEL);
        EXPECT_EQ(rec.value, command == qvp::IDOK ? 255 : 10);
        EXPECT_EQ(PixelOf(host, 600, 400), command == qvp::IDOK ? Solarized(original, 255) : original);
    }
    qa::Script s;
    int refreshes = 0;
    s.wait(20).click(kThresholdEdit).key('A', qa::kCtrl).typeText("300").wait(20).inspect([&] {
        refreshes = TestSolarizeDialog::current()->refreshes_done();
    });
    s.key(qvp::VK_TAB).wait(20).inspect([&] {
        const TestSolarizeDialog* d = TestSolarizeDialog::current();
        EXPECT_EQ(d->refreshes_done(), refreshes + 1);
        EXPECT_EQ(d->threshold(), 255);
    });
    s.click(qvp::IDCANCEL);
    QvSliderParams rec = Record(0x4 | 0x8);
    EXPECT_EQ(Run(s, rec), QVDLG_CANCEL);
}

// Each refresh copies into the storage of the picture the previous one replaced, which the
// dialog keeps however long it stands idle (the kernel returns its own spare blocks to the
// system after a few seconds; here at once), and never into the picture on show.
TEST_F(ProcessingRefresh, RefreshCopiesIntoTheRetiredPictureNeverTheOneOnShow)
{
    std::vector<uint64_t> shown, retired;
    std::vector<int> thresholds;
    const auto note = [&] {
        const TestSolarizeDialog* d = TestSolarizeDialog::current();
        shown.push_back(d->after_bitmap().Record()->block);
        retired.push_back(d->retired_bitmap().block);
        thresholds.push_back(d->threshold());
        qvk_release_spare_memory();  // an idle pause longer than the kernel keeps spares
    };
    qa::Script s;
    s.wait(20).inspect(note).click(kThresholdEdit);  // the first refresh
    for (const char* digit : {"1", "2", "3"})
        s.key('A', qa::kCtrl).typeText(digit).wait(20).inspect(note);
    s.click(qvp::IDCANCEL);
    QvSliderParams rec = Record(0x4 | 0x8);
    EXPECT_EQ(Run(s, rec), QVDLG_CANCEL);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(thresholds, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(retired[0], 0u);
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_NE(shown[i], shown[i - 1]) << i;
        EXPECT_EQ(retired[i], shown[i - 1]) << i;  // the replaced picture stays with the dialog
        if (i >= 2) {
            EXPECT_EQ(shown[i], shown[i - 2]) << i;  // and the next copy is made in it
        }
    }
}

TEST_F(ProcessingDialogFixture, ProgressPaneShowsPercentThenAnEmptyBar)
{
    qa::Script s;
    std::string at37, at100;
    s.wait(20).inspect([&] {
        TestSolarizeDialog* d = TestSolarizeDialog::current();
        const int pane = d->status_bar().CommandToIndex(21212);
        d->SetProgress(37);
        at37 = d->status_bar().GetPaneText(pane);
        d->SetProgress(100);
        at100 = d->status_bar().GetPaneText(pane);
        EXPECT_NE(d->status_bar().ProgressWindow(pane), nullptr);  // reset keeps the bar
    });
    s.click(qvp::IDCANCEL);
    QvSliderParams rec = Record(0x4);
    EXPECT_EQ(Run(s, rec), QVDLG_CANCEL);
    EXPECT_EQ(at37, "37%");
    EXPECT_EQ(at100, "0%");
}

}  // namespace
}  // namespace qvdlg::testing
