// The Local Histo Equalize dialog end to end through Q_DlgLocalHistoEqualize: ranges from
// the image and its region, the smoothing rules, the colour-space list, the record's
// read-in and write-back, and OK on the host's bitmap compared with the library's operation.
#include <array>
#include <limits>

#include "platform/controls/combobox/combobox_defs.h"
#include "platform/core/message_api.h"
#include "platform/core/virtual_keys.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region.h"
#include "qvdlg/dialogs/adjustment_fixture.h"
#include "qvdlg/dialogs/local_histo/local_histo_dialog.h"
#include "qvdlg/dialogs/local_histo/local_histo_ids.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvtoolkit/qvdisplay.h"
#include "qvtoolkit/qvprocess.h"

namespace qvdlg::testing {
namespace {

namespace qa = qvp::automation;
using namespace local_histo_ids;

class LocalHistoDialog : public AdjustmentFixture {
protected:
    void SetUp() override
    {
        AdjustmentFixture::SetUp();
        MakeHost(64, 48);
    }

    QvLocalHistoParams Record(uint32_t flags, int w, int h, int xe, int ye, int cs, int smooth)
    {
        QvLocalHistoParams p{};
        p.size = sizeof p;
        p.bitmap = &host;
        p.width = w;
        p.height = h;
        p.x_ext = xe;
        p.y_ext = ye;
        p.color_space = cs;
        p.smooth = smooth;
        p.flags = flags;
        return p;
    }

    int32_t Call(qa::Script& s, QvLocalHistoParams& rec) { return RunExport(s, Q_DlgLocalHistoEqualize, rec); }

    static CQVLocalHistoDialog* Dialog() { return Running<CQVLocalHistoDialog>(); }

    // The range of the value combo `id`, and whether it is enabled.
    struct Range {
        int minimum, maximum;
        bool enabled;
        bool operator==(const Range&) const = default;
    };
    static Range RangeOf(int id)
    {
        auto* combo = dynamic_cast<CQVValueCombo*>(qvp::fw::WindowObject::FromHandlePermanent(qa::FindById(id)));
        if (!combo)
            return {-1, -1, false};
        return {combo->minimum(), combo->maximum(), qa::IsEnabled(id)};
    }
    static int Selection()
    {
        return static_cast<int>(qvp::SendMessage(qa::FindById(kColorSpaceId), qvp::CB_GETCURSEL, 0, 0));
    }
};

TEST_F(LocalHistoDialog, ShowsItsTextsAndOkAppliesTheOperationToTheHost)
{
    QvBitmap expected = CopyOfHost();
    ASSERT_EQ(qvip_local_histo_equalize(&expected, 16, 12, 4, 3, 2, 2), QV_SUCCESS);
    qa::Script s;
    s.wait(50).inspect([&] {
        CQVLocalHistoDialog* d = Dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(qa::Text(qa::Target::ActiveDialog()), KernelText(kTitleString));
        const std::pair<int, int> labels[] = {{kWidthLabelId, kWidthString},   {kHeightLabelId, kHeightString},
                                              {kSmoothLabelId, kSmoothString}, {kXExtLabelId, kXExtString},
                                              {kYExtLabelId, kYExtString},     {kColorSpaceLabelId, kColorSpaceString}};
        for (const auto& [id, number] : labels)
            EXPECT_EQ(qa::Text(id), KernelText(number));
        const int items = static_cast<int>(qvp::SendMessage(qa::FindById(kColorSpaceId), qvp::CB_GETCOUNT, 0, 0));
        ASSERT_EQ(items, 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(qvp::SendMessage(qa::FindById(kColorSpaceId), qvp::CB_GETITEMDATA, i, 0), kColorSpaces[i]);
        EXPECT_EQ(Selection(), 1);
        EXPECT_EQ(qa::Text(ComboEdit(kWidthId)), "16");
        EXPECT_EQ(qa::Text(ComboEdit(kYExtId)), "3");
        EXPECT_EQ(qa::Text(ComboEdit(kSmoothId)), "2");
        EXPECT_EQ(StoredBytes(*d->after_bitmap().Record()), StoredBytes(expected));
    });
    s.snapshot(qa::Target::ActiveDialog(), ::testing::TempDir() + "local_histo_dialog.png").click(qvp::IDOK);
    QvLocalHistoParams rec = Record(0x5, 16, 12, 4, 3, 2, 2);
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ(StoredBytes(host), StoredBytes(expected));
    EXPECT_EQ(rec.width, 16);
    EXPECT_EQ(rec.color_space, 2);
    qvk_free_bitmap(&expected);
}

// Ranges from the image: its size, a region's bounds less one, the smoothing range from the
// smaller side (disabled on a side of one pixel, where smooth becomes 0).
TEST_F(LocalHistoDialog, RangesComeFromTheImageOrItsRegion)
{
    struct Case {
        const char* name;
        int w, h;
        qvp::RECT region;  // empty: none
        Range width, height, x_ext, y_ext, smooth;
        int smooth_written;
    };
    const Case cases[] = {
        {"640 x 480", 640, 480, {}, {1, 640, true}, {1, 480, true}, {0, 640, true}, {0, 480, true}, {0, 9, true}, 0},
        {"5 x 8 region", 100, 90, {10, 20, 15, 28}, {1, 4, true}, {1, 7, true}, {0, 4, true}, {0, 7, true},
         {0, 3, true}, 0},
        {"one pixel high", 50, 1, {}, {1, 50, true}, {1, 1, true}, {0, 50, true}, {0, 1, true}, {0, 9, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeHost(c.w, c.h);
        if (c.region.right > 0) {
            qvp::HRGN r = qvp::CreateRectRgn(c.region.left, c.region.top, c.region.right, c.region.bottom);
            ASSERT_EQ(qvdsp_set_region(&host, nullptr, r, QV_RGN_SET), QV_SUCCESS);
            qvp::DeleteObject(r);
        }
        qa::Script s;
        s.wait(50).inspect([&] {
            EXPECT_EQ(RangeOf(kWidthId), c.width);
            EXPECT_EQ(RangeOf(kHeightId), c.height);
            EXPECT_EQ(RangeOf(kXExtId), c.x_ext);
            EXPECT_EQ(RangeOf(kYExtId), c.y_ext);
            EXPECT_EQ(RangeOf(kSmoothId), c.smooth);
        });
        s.click(qvp::IDOK);
        QvLocalHistoParams rec = Record(0x4, 1, 1, 0, 0, 1, 0);
        if (c.h == 1)
            rec.smooth = 0;
        EXPECT_EQ(Call(s, rec), QVDLG_OK);
        EXPECT_EQ(rec.smooth, c.smooth_written);
    }
}

// Raising smooth raises width and height above it and their lower range ends with it.
TEST_F(LocalHistoDialog, RaisingSmoothRaisesWidthAndHeight)
{
    MakeHost(640, 480);
    qa::Script s;
    s.wait(50);
    TypeInto(s, kSmoothId, "7");
    s.wait(20).inspect([&] {
        CQVLocalHistoDialog* d = Dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->smooth(), 7);
        EXPECT_EQ(d->width(), 8);
        EXPECT_EQ(d->height(), 20);
        EXPECT_EQ(qa::Text(ComboEdit(kWidthId)), "8");
        EXPECT_EQ(RangeOf(kWidthId).minimum, 8);
        EXPECT_EQ(RangeOf(kHeightId).minimum, 8);
    });
    // A width typed below the new lower end is pulled up when the box loses the focus.
    TypeInto(s, kWidthId, "3");
    s.key(qvp::VK_TAB).wait(20).inspect([&] { EXPECT_EQ(Dialog()->width(), 8); });
    s.click(qvp::IDOK);
    QvLocalHistoParams rec = Record(0x4, 5, 20, 0, 0, 1, 0);
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ(rec.smooth, 7);
    EXPECT_EQ(rec.width, 8);
    EXPECT_EQ(rec.height, 20);
}

// Read-in rules: width <= 0 and a height not above smooth read as 1, an unknown colour space
// as the first item (written back as 1), extensions and smooth as they are; what lies
// outside a combo's range is then pulled into it as the combo shows it (height 1 below
// smooth 3 + 1 becomes 4); a number typed past the range is corrected when the box loses
// the focus; Cancel keeps every byte.
TEST_F(LocalHistoDialog, ReadsTheRecordAsTheRulesSayAndCancelKeepsEverything)
{
    struct Case {
        const char* name;
        QvLocalHistoParams in;
        std::array<int, 6> written;  // width, height, x, y, colour space, smooth
    };
    const Case cases[] = {
        {"height 3, smooth 3", Record(0x4, 6, 3, 2, 2, 1, 3), {6, 4, 2, 2, 1, 3}},
        {"colour space 3", Record(0x4, 6, 6, 0, 0, 3, 0), {6, 6, 0, 0, 1, 0}},
        {"width 0, height -4, x extension 70", Record(0x4, 0, -4, 70, 0, 4, 0), {1, 1, 64, 0, 4, 0}},
        {"smooth 12", Record(0x4, 20, 20, 0, 0, 2, 12), {20, 20, 0, 0, 2, 9}},
        {"smooth INT_MAX", Record(0x4, 20, 20, 0, 0, 1, std::numeric_limits<int32_t>::max()), {20, 10, 0, 0, 1, 9}},
        {"smooth INT_MIN", Record(0x4, 20, 20, -3, 0, 1, std::numeric_limits<int32_t>::min()), {20, 20, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qa::Script s;
        s.wait(50).inspect([&] {
            EXPECT_EQ(Selection(), c.written[4] == 4 ? 2 : c.written[4] == 2 ? 1 : 0);
            EXPECT_EQ(qa::Text(ComboEdit(kHeightId)), std::to_string(c.written[1]));
        });
        s.click(qvp::IDOK);
        QvLocalHistoParams rec = c.in;
        EXPECT_EQ(Call(s, rec), QVDLG_OK);
        EXPECT_EQ((std::array<int, 6>{rec.width, rec.height, rec.x_ext, rec.y_ext, rec.color_space, rec.smooth}),
                  c.written);
    }

    qa::Script typed;
    typed.wait(50);
    TypeInto(typed, kWidthId, "5000");
    typed.key(qvp::VK_TAB).wait(20).inspect([&] {
        EXPECT_EQ(qa::Text(ComboEdit(kWidthId)), "64");
        EXPECT_EQ(Dialog()->width(), 64);
    });
    typed.click(qvp::IDOK);
    QvLocalHistoParams rec = Record(0x4, 8, 8, 0, 0, 1, 0);
    EXPECT_EQ(Call(typed, rec), QVDLG_OK);
    EXPECT_EQ(rec.width, 64);

    const std::vector<uint8_t> pixels = StoredBytes(host);
    qa::Script cancel;
    TypeInto(cancel, kHeightId, "20");
    cancel.wait(50).click(qvp::IDCANCEL);
    QvLocalHistoParams rec2 = Record(0x5, 0, 3, 9, 9, 3, 3);
    const QvLocalHistoParams before = rec2;
    EXPECT_EQ(Call(cancel, rec2), QVDLG_CANCEL);
    EXPECT_EQ(std::memcmp(&rec2, &before, sizeof rec2), 0);
    EXPECT_EQ(StoredBytes(host), pixels);
}

// Choosing a colour space from the list recomputes the preview with it.
TEST_F(LocalHistoDialog, ChoosingAColorSpaceRecomputesThePreview)
{
    QvBitmap expected = CopyOfHost();
    ASSERT_EQ(qvip_local_histo_equalize(&expected, 16, 16, 0, 0, 4, 0), QV_SUCCESS);
    qa::Script s;
    s.wait(50).click(kColorSpaceId).wait(20).key(qvp::VK_DOWN).key(qvp::VK_DOWN).key(qvp::VK_RETURN).wait(50);
    s.inspect([&] {
        CQVLocalHistoDialog* d = Dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->color_space(), 4);
        EXPECT_EQ(StoredBytes(*d->after_bitmap().Record()), StoredBytes(expected));
    });
    s.click(qvp::IDOK);
    QvLocalHistoParams rec = Record(0x4, 16, 16, 0, 0, 1, 0);
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ(rec.color_space, 4);
    qvk_free_bitmap(&expected);
}

}  // namespace
}  // namespace qvdlg::testing

namespace qvdlg::testing {
namespace {

// Smoothing taken as it is can exceed what the window allows (width 2, smooth 5): the
// operation refuses, OK with flag bit 0 answers the library's code, the settings are still
// written back and the host's bitmap is untouched.
TEST_F(LocalHistoDialog, AWindowTheOperationRefusesAtOkGivesTheLibrarysCode)
{
    const std::vector<uint8_t> pixels = StoredBytes(host);
    QvBitmap probe = CopyOfHost();
    const int32_t refused = qvip_local_histo_equalize(&probe, 2, 20, 0, 0, 1, 5);
    qvk_free_bitmap(&probe);
    ASSERT_LT(refused, 0);
    qa::Script s;
    s.wait(50).click(qvp::IDOK);
    QvLocalHistoParams rec = Record(0x5, 2, 20, 0, 0, 1, 5);
    EXPECT_EQ(Call(s, rec), refused);
    EXPECT_EQ(rec.width, 2);
    EXPECT_EQ(rec.smooth, 5);
    EXPECT_EQ(StoredBytes(host), pixels);
}

}  // namespace
}  // namespace qvdlg::testing

namespace qvdlg::testing {
namespace {

// Without an image (a record need not carry one when it asks neither for previews nor for
// OK's processing) the window has no limit; the smoothing keeps its full range.
TEST(LocalHistoLimits, WithoutAnImageNothingIsLimited)
{
    QvBitmap empty{};
    empty.size = 164;
    empty.width = 3;  // a stale width is not believed
    for (const QvBitmap* b : {static_cast<const QvBitmap*>(nullptr), static_cast<const QvBitmap*>(&empty)}) {
        const LocalHistoLimits limits = LocalHistoLimits::Of(b);
        EXPECT_EQ(limits.width, std::numeric_limits<int32_t>::max());
        EXPECT_EQ(limits.height, std::numeric_limits<int32_t>::max());
        EXPECT_EQ(SmoothRangeFor(limits).maximum, 9);
    }
}

}  // namespace
}  // namespace qvdlg::testing
