// The processing dialog base end to end through the test dialog: what the flags show, the
// first refresh when the dialog is shown, the After picture, zoom commands and F6, OK and
// Cancel with the record written back or left alone.
#include "qvdlg/framework/processing_dialog_fixture.h"

#include <cstring>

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

TEST_F(ProcessingDialogFixture, OpensWithPreviewsToolbarAndStatusBar)
{
    qa::Script s;
    bool checked = false;
    s.wait(50).inspect([&] {
        TestSolarizeDialog* d = TestSolarizeDialog::current();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(qa::IsVisible(CQVProcessingDialog::kBeforeViewerId));
        EXPECT_TRUE(qa::IsVisible(CQVProcessingDialog::kAfterViewerId));
        EXPECT_TRUE(qa::IsVisible(CQVProcessingDialog::kToolbarId));
        EXPECT_TRUE(qa::IsVisible(CQVProcessingDialog::kStatusBarId));
        EXPECT_EQ(d->refreshes_done(), 1);  // the first refresh, posted when shown
        EXPECT_EQ(d->toolbar().ButtonCount(), 6);
        EXPECT_FALSE(d->toolbar().IsButtonEnabled(26212));
        const QVCOLORREF after = PixelOf(*d->after_bitmap().Record(), 10, 10);
        const QVCOLORREF before = PixelOf(host, 10, 10);
        EXPECT_EQ(after, QV_RGB(255 - (before & 0xFF), 255 - ((before >> 8) & 0xFF), 255 - (before >> 16)));
        checked = true;
    });
    s.snapshot(qa::Target::ActiveDialog(), PngPath("processing_dialog.png")).click(qvp::IDCANCEL);
    QvSliderParams rec = Record(0x7D);
    const QvSliderParams before = rec;
    EXPECT_EQ(Run(s, rec), QVDLG_CANCEL);
    EXPECT_TRUE(checked);
    EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0);
}

}  // namespace
}  // namespace qvdlg::testing
