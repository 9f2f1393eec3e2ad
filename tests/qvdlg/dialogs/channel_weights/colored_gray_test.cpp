// The Colored Gray dialog end to end through Q_DlgColoredGray: the record's clamps, the
// grey weights' sliders and boxes bound both ways while typing and when a box loses the
// focus, and OK compared with the coloured-grey operation called directly.
#include "platform/core/virtual_keys.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/dialogs/adjustment_fixture.h"
#include "qvdlg/dialogs/channel_weights/channel_weight_ids.h"
#include "qvdlg/dialogs/channel_weights/colored_gray_dialog.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvtoolkit/qvprocess.h"

namespace qvdlg::testing {
namespace {

namespace qa = qvp::automation;
using namespace channel_weight_ids::colored_gray;

class ColoredGrayDialog : public AdjustmentFixture {
protected:
    void SetUp() override
    {
        AdjustmentFixture::SetUp();
        MakeHost(80, 60);
    }

    QvColoredGrayParams Record(uint32_t flags, Weights color, std::array<int, 3> grey)
    {
        QvColoredGrayParams p{};
        p.size = sizeof p;
        p.bitmap = &host;
        p.red = color[0];
        p.green = color[1];
        p.blue = color[2];
        p.gray_red = grey[0];
        p.gray_green = grey[1];
        p.gray_blue = grey[2];
        p.flags = flags;
        return p;
    }

    int32_t Call(qa::Script& s, QvColoredGrayParams& rec) { return RunExport(s, Q_DlgColoredGray, rec); }

    static CQVColoredGrayDialog* Dialog() { return Running<CQVColoredGrayDialog>(); }
    static double Thumb(int channel)
    {
        CQVColoredGrayDialog* d = Dialog();
        double v = -9999;
        if (d)
            d->grey_slider(channel).GetValue(0, &v);
        return v;
    }
    static void TypeIntoEdit(qa::Script& s, int edit_id, const std::string& text)
    {
        s.wait(510).click(edit_id).key('A', qa::kCtrl).typeText(text);
    }
};

TEST_F(ColoredGrayDialog, ShowsItsWeightsAndOkAppliesTheOperationToTheHost)
{
    QvBitmap expected = CopyOfHost();
    ASSERT_EQ(qvip_colored_gray(&expected, 200, 300, 500, 800, -300, 0), QV_SUCCESS);
    qa::Script s;
    s.wait(50).inspect([&] {
        CQVColoredGrayDialog* d = Dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(qa::Text(qa::Target::ActiveDialog()), KernelText(kTitleString));
        EXPECT_EQ(qa::Text(kGreyGroupId), KernelText(kGreyGroupString));
        EXPECT_EQ(qa::Text(kGreyLabelIds[2]), KernelText(kGreyLabelStrings[2]));
        EXPECT_EQ(d->color_slider().Values(), (std::vector<double>{200, 500}));
        EXPECT_EQ(qa::Text(kColorValueIds[2]), "500");
        EXPECT_EQ(d->grey_slider(1).StyleBits(), 0x10Du);
        EXPECT_EQ(Thumb(1), -300);
        EXPECT_EQ(qa::Text(kGreyEditIds[1]), "-300");
        EXPECT_EQ(StoredBytes(*d->after_bitmap().Record()), StoredBytes(expected));
    });
    s.snapshot(qa::Target::ActiveDialog(), ::testing::TempDir() + "colored_gray_dialog.png").click(qvp::IDOK);
    QvColoredGrayParams rec = Record(0x5, {200, 300, 500}, {800, -300, 0});
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ(StoredBytes(host), StoredBytes(expected));
    EXPECT_EQ(rec.gray_green, -300);
    qvk_free_bitmap(&expected);
}

// Colour weights out of range or not adding up to 1000 open as 333, 333, 334; a grey weight
// out of range as 500. Cancel keeps record and bitmap byte for byte.
TEST_F(ColoredGrayDialog, RecordClampsAndCancelKeepsEverything)
{
    const std::vector<uint8_t> pixels = StoredBytes(host);
    qa::Script s;
    s.wait(50).inspect([&] {
        EXPECT_EQ(Dialog()->color_slider().Values(), (std::vector<double>{333, 666}));
        EXPECT_EQ(Thumb(0), 500);
        EXPECT_EQ(qa::Text(kGreyEditIds[0]), "500");
    });
    s.click(qvp::IDOK);
    QvColoredGrayParams rec = Record(0x4, {1200, 500, 500}, {2000, -1000, 1000});
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ((Weights{rec.red, rec.green, rec.blue}), kDefaultWeights);
    EXPECT_EQ((std::array<int, 3>{rec.gray_red, rec.gray_green, rec.gray_blue}), (std::array<int, 3>{500, -1000, 1000}));
    EXPECT_EQ(StoredBytes(host), pixels);

    qa::Script cancel;
    TypeIntoEdit(cancel, kGreyEditIds[2], "-100");
    cancel.wait(20).click(qvp::IDCANCEL);
    QvColoredGrayParams rec2 = Record(0x5, {1200, 500, 500}, {2000, 0, 0});
    const QvColoredGrayParams before = rec2;
    EXPECT_EQ(Call(cancel, rec2), QVDLG_CANCEL);
    EXPECT_EQ(std::memcmp(&rec2, &before, sizeof rec2), 0);
    EXPECT_EQ(StoredBytes(host), pixels);
}

// Typing moves the thumb while typing; leaving the box with a number past the range writes
// the range's end into the box and moves the thumb there; dragging the thumb writes the box.
TEST_F(ColoredGrayDialog, GreyBoxesAndSlidersFollowEachOther)
{
    qa::Script s;
    s.wait(50);
    TypeIntoEdit(s, kGreyEditIds[0], "-250");
    s.wait(20).inspect([&] {
        EXPECT_EQ(Thumb(0), -250);
        EXPECT_EQ(Dialog()->grey_weight(0), -250);
    });
    TypeIntoEdit(s, kGreyEditIds[0], "5000");
    s.wait(20).inspect([&] { EXPECT_EQ(Dialog()->grey_weight(0), 500); });  // "500" on the way, 5000 is out of range
    s.key(qvp::VK_TAB).wait(20).inspect([&] {
        EXPECT_EQ(qa::Text(kGreyEditIds[0]), "1000");
        EXPECT_EQ(Thumb(0), 1000);
        EXPECT_EQ(Dialog()->grey_weight(0), 1000);
    });
    s.inspect([](qa::Script& more) {
        const CQVMultiThumbSlider& slider = Running<CQVColoredGrayDialog>()->grey_slider(1);
        const qvp::RECT body = slider.ThumbAt(0).body;
        const int y = (body.top + body.bottom) / 2, x0 = (body.left + body.right) / 2;
        more.drag(qa::Target(kGreySliderIds[1]).at(x0, y), qa::Target(kGreySliderIds[1]).at(slider.TrackRect().left, y));
    });
    s.wait(20).inspect([&] {
        EXPECT_EQ(Dialog()->grey_weight(1), -1000);
        EXPECT_EQ(qa::Text(kGreyEditIds[1]), "-1000");
    });
    s.click(qvp::IDOK);
    QvColoredGrayParams rec = Record(0x4, {299, 587, 114}, {500, 500, 500});
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ(rec.gray_red, 1000);
    EXPECT_EQ(rec.gray_green, -1000);
    EXPECT_EQ(rec.gray_blue, 500);
    EXPECT_EQ((Weights{rec.red, rec.green, rec.blue}), (Weights{299, 587, 114}));
}

}  // namespace
}  // namespace qvdlg::testing
