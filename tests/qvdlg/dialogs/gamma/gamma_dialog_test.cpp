// The Gamma Adjustment dialog end to end through Q_DlgGammaAdjustment: what it shows, the
// record's read-in and write-back, the linked channels and their refusal rule, grey and
// 12-bit images, the flag bits of this dialog, and OK on the host's bitmap in several
// formats, each compared with the image-processing library called directly.
#include <array>

#include "platform/dialog/dialog_defs.h"
#include "platform/core/virtual_keys.h"
#include "qvdlg/dialogs/adjustment_fixture.h"
#include "qvdlg/dialogs/gamma/gamma_dialog.h"
#include "qvdlg/dialogs/gamma/gamma_procedure.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvtoolkit/qvdisplay.h"
#include "qvtoolkit/qvprocess.h"

namespace qvdlg::testing {
namespace {

namespace qa = qvp::automation;
using namespace gamma_ids;

class GammaDialog : public AdjustmentFixture {
protected:
    void SetUp() override
    {
        AdjustmentFixture::SetUp();
        MakeHost(96, 64);
    }

    QvGammaParams Record(uint32_t flags, int r, int g, int b, int all = 0)
    {
        QvGammaParams p{};
        p.size = sizeof p;
        p.bitmap = &host;
        p.red = r;
        p.green = g;
        p.blue = b;
        p.all_channels = all;
        p.flags = flags;
        return p;
    }

    int32_t Call(qa::Script& s, QvGammaParams& rec) { return RunExport(s, Q_DlgGammaAdjustment, rec); }

    static CQVGammaDialog* Dialog() { return Running<CQVGammaDialog>(); }

    static std::array<std::string, 3> Shown()
    {
        return {qa::Text(ComboEdit(kComboIds[0])), qa::Text(ComboEdit(kComboIds[1])),
                qa::Text(ComboEdit(kComboIds[2]))};
    }
    static std::array<int, 3> Gammas()
    {
        CQVGammaDialog* d = Dialog();
        return d ? std::array<int, 3>{d->gamma(0), d->gamma(1), d->gamma(2)} : std::array<int, 3>{-1, -1, -1};
    }
};

// The expected result on a 24-bit BGR bitmap, from the library's plane gamma on whole copies:
// each output channel from the copy that had that channel's gamma.
std::vector<uint8_t> ExpectedBgr(const QvBitmap& source, int r, int g, int b)
{
    std::vector<uint8_t> out = StoredBytes(source);
    const int gammas[3] = {b, g, r};  // byte order blue, green, red
    for (int c = 0; c < 3; ++c) {
        QvBitmap copy{};
        EXPECT_EQ(qvk_copy_bitmap(&copy, &source, 164), QV_SUCCESS);
        EXPECT_EQ(qvip_plane_gamma(&copy, gammas[c]), QV_SUCCESS);
        const std::vector<uint8_t> channel = StoredBytes(copy);
        for (size_t i = 2 + c; i < out.size(); i += 3)
            out[i] = channel[i];
        qvk_free_bitmap(&copy);
    }
    return out;
}

TEST_F(GammaDialog, ShowsItsTextsSwatchesAndPreviewAndOkAppliesTheGammaToTheHost)
{
    const std::vector<uint8_t> expected = ExpectedBgr(host, 180, 100, 60);
    qa::Script s;
    s.wait(50).inspect([&] {
        CQVGammaDialog* d = Dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(qa::Text(qa::Target::ActiveDialog()), KernelText(kTitleString));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(qa::Text(kLabelIds[i]), KernelText(kLabelStrings[i]));
        EXPECT_EQ(qa::Text(kCheckId), KernelText(kCheckString));
        EXPECT_TRUE(qa::IsVisible(kCheckId));
        EXPECT_EQ(qa::Text(kBeforeLabelId), KernelText(text::kBefore));
        EXPECT_EQ(qa::Text(qvp::IDCANCEL), KernelText(text::kCancel));
        EXPECT_EQ(Shown(), (std::array<std::string, 3>{"180", "100", "60"}));
        EXPECT_EQ(StoredBytes(*d->after_bitmap().Record()), expected);
        // Swatches: a checkerboard of the pure colour and black over the client area, a
        // half-intensity patch from a quarter to three quarters of it.
        const QVCOLORREF pure[3] = {0x0000FF, 0x00FF00, 0xFF0000}, half[3] = {0x000080, 0x008000, 0x800000};
        for (int i = 0; i < 3; ++i) {
            const CQVGammaSwatch& w = d->swatch(i);
            const QvBitmap& checker = *w.checkerboard().Record();
            const qvp::RECT client = w.GetClientRect();
            ASSERT_EQ(checker.width, client.right);
            ASSERT_EQ(checker.height, client.bottom);
            for (int y : {0, 1, checker.height - 1})
                for (int x : {0, 1, 2, checker.width - 1}) {
                    QVCOLORREF c = 0;
                    qvk_get_pixel(&checker, y, x, &c, nullptr);
                    EXPECT_EQ(c, (x + y) % 2 == 0 ? pure[i] : 0u) << i << " " << x << "," << y;
                }
            const qvp::RECT patch = w.patch_rect();
            EXPECT_EQ(patch.left, client.right / 4);
            EXPECT_EQ(patch.bottom, client.bottom * 3 / 4);
            EXPECT_EQ(w.patch().Record()->width, client.right / 2);
            QVCOLORREF c = 0;
            qvk_get_pixel(w.patch().Record(), 0, 0, &c, nullptr);
            EXPECT_EQ(c, half[i]);
        }
    });
    s.snapshot(qa::Target::ActiveDialog(), ::testing::TempDir() + "gamma_dialog.png").click(qvp::IDOK);
    QvGammaParams rec = Record(0x5 | 0x8, 180, 100, 60);
    rec.zoom = 1;
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ(StoredBytes(host), expected);
    EXPECT_EQ(rec.red, 180);
    EXPECT_EQ(rec.blue, 60);
    EXPECT_EQ(rec.zoom, 1);
}

// Out-of-range gammas read as 100; without flag bit 0 OK writes the record and leaves the
// host's pixels; Cancel leaves record and bitmap byte for byte.
TEST_F(GammaDialog, ReadsOutOfRangeGammasAs100AndCancelKeepsEverything)
{
    const std::vector<uint8_t> pixels = StoredBytes(host);
    qa::Script s;
    s.wait(50).inspect([&] { EXPECT_EQ(Shown(), (std::array<std::string, 3>{"100", "250", "100"})); }).click(qvp::IDOK);
    QvGammaParams rec = Record(0x4, 5, 250, 600);
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ(rec.red, 100);
    EXPECT_EQ(rec.green, 250);
    EXPECT_EQ(rec.blue, 100);
    EXPECT_EQ(StoredBytes(host), pixels);

    qa::Script cancel;
    TypeInto(cancel, kComboIds[1], "300");
    cancel.wait(50).click(qvp::IDCANCEL);
    QvGammaParams rec2 = Record(0x5, 5, 250, 600, 1);
    const QvGammaParams before = rec2;
    EXPECT_EQ(Call(cancel, rec2), QVDLG_CANCEL);
    EXPECT_EQ(std::memcmp(&rec2, &before, sizeof rec2), 0);
    EXPECT_EQ(StoredBytes(host), pixels);
}

// Linked: a change that would take a channel below 10 changes nothing; one that fits moves
// all three by the same amount; leaving a refused number shows the gamma again.
TEST_F(GammaDialog, LinkedChangesMoveAllChannelsOrNothing)
{
    qa::Script s;
    s.wait(50);
    TypeInto(s, kComboIds[0], "50");
    s.wait(20).inspect([&] {
        EXPECT_EQ(Gammas(), (std::array<int, 3>{100, 20, 100}));
        EXPECT_EQ(Shown()[1], "20");
        EXPECT_EQ(Shown()[2], "100");
    });
    s.key(qvp::VK_TAB).wait(20).inspect([&] { EXPECT_EQ(Shown()[0], "100"); });
    TypeInto(s, kComboIds[0], "120");
    s.wait(20).inspect([&] {
        EXPECT_EQ(Gammas(), (std::array<int, 3>{120, 40, 120}));
        EXPECT_EQ(Shown(), (std::array<std::string, 3>{"120", "40", "120"}));
        EXPECT_EQ(qa::CheckState(kCheckId), 1);
    });
    s.click(qvp::IDOK);
    QvGammaParams rec = Record(0x4, 100, 20, 100, 1);
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ(rec.red, 120);
    EXPECT_EQ(rec.green, 40);
    EXPECT_EQ(rec.blue, 120);
    EXPECT_EQ(rec.all_channels, 1);
}

// Unlinked, a channel moves alone; unchecking and checking the box is read at each change.
TEST_F(GammaDialog, UnlinkedChannelsMoveAloneAndTheCheckBoxIsReadAtEachChange)
{
    qa::Script s;
    s.wait(50);
    TypeInto(s, kComboIds[1], "250");
    s.wait(20).inspect([&] { EXPECT_EQ(Gammas(), (std::array<int, 3>{100, 250, 100})); });
    s.click(kCheckId);
    TypeInto(s, kComboIds[2], "150");
    s.wait(20).inspect([&] { EXPECT_EQ(Gammas(), (std::array<int, 3>{150, 300, 150})); });
    s.click(qvp::IDOK);
    QvGammaParams rec = Record(0x4, 100, 100, 100, 0);
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ(rec.green, 300);
    EXPECT_EQ(rec.all_channels, 1);
}

// Grey and 12-bit images, and flag 0x10 on a colour image, link the channels for good: no
// check box; a grey image shows the red gamma in all three combos.
TEST_F(GammaDialog, GreyAnd12BitImagesAndFlag0x10LinkTheChannelsWithoutACheckBox)
{
    struct Case {
        const char* name;
        int bpp, order;
        uint32_t flags;
        std::array<int, 3> opened;
    };
    const Case cases[] = {
        {"12-bit grey", 12, QV_ORDER_GRAY, 0x4, {150, 150, 150}},
        {"16-bit grey", 16, QV_ORDER_GRAY, 0x4, {150, 150, 150}},
        {"8-bit grey", 8, QV_ORDER_GRAY, 0x4, {150, 150, 150}},
        {"24-bit, flag 0x10", 24, QV_ORDER_BGR, 0x14, {150, 300, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeHost(40, 30, c.bpp, c.order);
        qa::Script s;
        s.wait(50).inspect([&] {
            EXPECT_FALSE(qa::IsVisible(kCheckId));
            EXPECT_EQ(Gammas(), c.opened);
            EXPECT_EQ(Shown()[2], std::to_string(c.opened[2]));
        });
        TypeInto(s, kComboIds[0], "200");
        s.wait(20).inspect([&] { EXPECT_EQ(Gammas()[1], c.opened[1] + 50); }).click(qvp::IDOK);
        QvGammaParams rec = Record(c.flags, 150, 300, 400, 0);
        EXPECT_EQ(Call(s, rec), QVDLG_OK);
        EXPECT_EQ(rec.all_channels, 1);
        EXPECT_EQ(rec.blue, c.opened[2] + 50);
    }
}

// This dialog's preview-callback buttons are bits 0x20, 0x40, 0x80; 0x10 adds none of them.
TEST_F(GammaDialog, ToolbarButtonsFollowThisDialogsBitPositions)
{
    constexpr int kLive = 26202, kSend = 26203, kOriginal = 26212;
    struct Case {
        uint32_t flags;
        bool live, send, original;
    };
    for (const Case& c : {Case{0x04 | 0x10, false, false, false}, Case{0x04 | 0x20, true, false, false},
                          Case{0x04 | 0x40, false, true, false}, Case{0x04 | 0x20 | 0x80, true, false, true}}) {
        SCOPED_TRACE(c.flags);
        qa::Script s;
        s.wait(50).inspect([&] {
            CQVGammaDialog* d = Dialog();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->toolbar().CommandToIndex(kLive) >= 0, c.live);
            EXPECT_EQ(d->toolbar().CommandToIndex(kSend) >= 0, c.send);
            EXPECT_EQ(d->toolbar().CommandToIndex(kOriginal) >= 0, c.original);
        });
        s.click(qvp::IDCANCEL);
        QvGammaParams rec = Record(c.flags, 100, 100, 100);
        EXPECT_EQ(Call(s, rec), QVDLG_CANCEL);
    }
}

// OK on the host keeps its format: 16-bit colour stays 16 bits, palette and grey images
// keep their depth (grey stays grey), 24-bit RGB keeps its byte order; the pixels are the
// procedure's on a copy.
TEST_F(GammaDialog, OkKeepsTheHostsFormat)
{
    struct Case {
        const char* name;
        int bpp, order;
    };
    for (const Case& c : {Case{"16-bit colour", 16, QV_ORDER_BGR}, Case{"48-bit colour", 48, QV_ORDER_BGR},
                          Case{"8-bit palette", 8, QV_ORDER_BGR}, Case{"16-bit grey", 16, QV_ORDER_GRAY},
                          Case{"12-bit grey", 12, QV_ORDER_GRAY}, Case{"8-bit grey", 8, QV_ORDER_GRAY},
                          Case{"24-bit RGB order", 24, QV_ORDER_RGB}}) {
        SCOPED_TRACE(c.name);
        MakeHost(50, 40, c.bpp, c.order);
        const bool grey = c.order == QV_ORDER_GRAY || c.bpp == 12;
        const int r = 200, g = grey ? 200 : 120, b = grey ? 200 : 70;
        const std::vector<QVCOLORREF> original = ShownColors(host);
        QvBitmap copy = CopyOfHost();
        ASSERT_EQ(ApplyGammaProcedure(&copy, r, g, b), QV_SUCCESS);
        qa::Script s;
        s.wait(50).click(qvp::IDOK);
        QvGammaParams rec = Record(0x1, r, g, b);
        EXPECT_EQ(Call(s, rec), QVDLG_OK);
        EXPECT_EQ(host.bits_per_pixel, c.bpp);
        EXPECT_EQ(host.order, c.order);
        EXPECT_EQ(qvk_check_bitmap(&host), 1);
        EXPECT_EQ(ShownColors(host), ShownColors(copy));
        EXPECT_NE(ShownColors(host), original);
        qvk_free_bitmap(&copy);
    }
}

}  // namespace
}  // namespace qvdlg::testing
