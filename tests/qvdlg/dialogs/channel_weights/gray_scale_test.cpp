// The GrayScale dialog end to end through Q_DlgGrayScale: the record's weights on the
// two-thumb slider, drags that set the weights by the thumb rounding and cannot cross, and
// OK compared with the grey-scale operation called directly.
#include <functional>

#include "platform/dialog/dialog_defs.h"
#include "qvdlg/dialogs/adjustment_fixture.h"
#include "qvdlg/dialogs/channel_weights/channel_weight_ids.h"
#include "qvdlg/dialogs/channel_weights/gray_scale_dialog.h"
#include "qvdlg/dialogs/channel_weights/weight_rules.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvtoolkit/qvprocess.h"

namespace qvdlg::testing {
namespace {

namespace qa = qvp::automation;
using namespace channel_weight_ids::gray_scale;

class GrayScaleDialog : public AdjustmentFixture {
protected:
    void SetUp() override
    {
        AdjustmentFixture::SetUp();
        MakeHost(80, 60);
    }

    QvGrayScaleParams Record(uint32_t flags, int r, int g, int b)
    {
        QvGrayScaleParams p{};
        p.size = sizeof p;
        p.bitmap = &host;
        p.red = r;
        p.green = g;
        p.blue = b;
        p.flags = flags;
        return p;
    }

    int32_t Call(qa::Script& s, QvGrayScaleParams& rec) { return RunExport(s, Q_DlgGrayScale, rec); }

    static CQVGrayScaleDialog* Dialog() { return Running<CQVGrayScaleDialog>(); }
    static std::array<std::string, 3> Shown()
    {
        return {qa::Text(kValueIds[0]), qa::Text(kValueIds[1]), qa::Text(kValueIds[2])};
    }
};

// A pixel of the slider's track whose value rounds to `whole`, preferring one with a fraction.
int PixelFor(const CQVMultiThumbSlider& s, int whole)
{
    int plain = -1;
    for (int x = s.TrackRect().left; x <= s.TrackRect().right; ++x) {
        const double v = s.ValueOfPixel(x);
        if (RoundThumbValue(v) != whole)
            continue;
        if (v != static_cast<int>(v))
            return x;
        plain = x;
    }
    return plain;
}

// A drag of thumb `index` to the pixel `target` picks on the slider.
void DragThumb(qa::Script& s, int index, std::function<int(const CQVMultiThumbSlider&)> target)
{
    s.inspect([index, target](qa::Script& more) {
        auto* d = dynamic_cast<CQVGrayScaleDialog*>(
            qvp::fw::WindowObject::FromHandlePermanent(qa::Target::ActiveDialog().find()));
        ASSERT_NE(d, nullptr);
        const CQVMultiThumbSlider& slider = d->slider();
        const qvp::RECT body = slider.ThumbAt(index).body;
        const int y = (body.top + body.bottom) / 2, x0 = (body.left + body.right) / 2;
        const int x = target(slider);
        ASSERT_GE(x, 0);
        more.drag(qa::Target(kSliderId).at(x0, y), qa::Target(kSliderId).at(x, y));
    });
}

// A drag of thumb `index` to the pixel where the value rounds to `whole`.
void DragThumb(qa::Script& s, int index, int whole)
{
    DragThumb(s, index, [whole](const CQVMultiThumbSlider& slider) { return PixelFor(slider, whole); });
}

TEST_F(GrayScaleDialog, OpensWithThumbsAtRedAndRedPlusGreenAndADragSetsTheWeights)
{
    QvBitmap expected = CopyOfHost();
    ASSERT_EQ(qvip_gray_scale(&expected, 299, 601, 100), QV_SUCCESS);
    qa::Script s;
    s.wait(50).inspect([&] {
        CQVGrayScaleDialog* d = Dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(qa::Text(qa::Target::ActiveDialog()), KernelText(kTitleString));
        EXPECT_EQ(qa::Text(kGroupId), KernelText(kGroupString));
        EXPECT_EQ(qa::Text(kLabelIds[1]), KernelText(kLabelStrings[1]));
        EXPECT_EQ(d->slider().Values(), (std::vector<double>{299, 886}));
        EXPECT_EQ(d->slider().StyleBits(), 0x12Fu);
        EXPECT_EQ(Shown(), (std::array<std::string, 3>{"299", "587", "114"}));
    });
    DragThumb(s, 1, 900);
    s.wait(20).inspect([&] {
        EXPECT_EQ(Dialog()->weights(), (Weights{299, 601, 100}));
        EXPECT_EQ(Shown(), (std::array<std::string, 3>{"299", "601", "100"}));
        EXPECT_EQ(StoredBytes(*Dialog()->after_bitmap().Record()), StoredBytes(expected));
    });
    s.snapshot(qa::Target::ActiveDialog(), ::testing::TempDir() + "gray_scale_dialog.png").click(qvp::IDOK);
    QvGrayScaleParams rec = Record(0x5, 299, 587, 114);
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ((Weights{rec.red, rec.green, rec.blue}), (Weights{299, 601, 100}));
    EXPECT_EQ(StoredBytes(host), StoredBytes(expected));
    qvk_free_bitmap(&expected);
}

// The first thumb dragged past the second stops at it: red takes all up to it, green none.
TEST_F(GrayScaleDialog, ThumbsCannotCross)
{
    qa::Script s;
    s.wait(50);
    // Halfway between the second thumb and the track's end: not every whole value has a
    // pixel of its own, so the target is a pixel, not a value.
    DragThumb(s, 0, [](const CQVMultiThumbSlider& slider) {
        return (slider.ThumbAt(1).body.right + slider.TrackRect().right) / 2;
    });
    s.wait(20).inspect([&] {
        EXPECT_EQ(Dialog()->slider().Values(), (std::vector<double>{886, 886}));
        EXPECT_EQ(Dialog()->weights(), (Weights{886, 0, 114}));
    });
    s.click(qvp::IDOK);
    QvGrayScaleParams rec = Record(0x4, 299, 587, 114);
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ((Weights{rec.red, rec.green, rec.blue}), (Weights{886, 0, 114}));
}

// Weights that do not add up to 1000 open as 333, 333, 334; OK without flag bit 0 writes them
// and leaves the host's bitmap; Cancel keeps record and bitmap byte for byte.
TEST_F(GrayScaleDialog, UnusableWeightsOpenAsTheDefaultsAndCancelKeepsEverything)
{
    const std::vector<uint8_t> pixels = StoredBytes(host);
    qa::Script s;
    s.wait(50).inspect([&] { EXPECT_EQ(Dialog()->slider().Values(), (std::vector<double>{333, 666})); });
    s.click(qvp::IDOK);
    QvGrayScaleParams rec = Record(0x4, 500, 500, 100);
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ((Weights{rec.red, rec.green, rec.blue}), kDefaultWeights);
    EXPECT_EQ(StoredBytes(host), pixels);

    qa::Script cancel;
    cancel.wait(50);
    DragThumb(cancel, 0, 100);
    cancel.wait(20).click(qvp::IDCANCEL);
    QvGrayScaleParams rec2 = Record(0x5, 299, 587, 114);
    const QvGrayScaleParams before = rec2;
    EXPECT_EQ(Call(cancel, rec2), QVDLG_CANCEL);
    EXPECT_EQ(std::memcmp(&rec2, &before, sizeof rec2), 0);
    EXPECT_EQ(StoredBytes(host), pixels);
}

}  // namespace
}  // namespace qvdlg::testing
