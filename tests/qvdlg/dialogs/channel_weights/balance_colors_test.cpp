// The Balance Colors dialog end to end through Q_DlgBalanceColors: its texts, the factors'
// read-in as percentages and their exact hand-back, typing, and OK on the host's bitmap
// compared with the channel mixer called directly.
#include <cmath>
#include <limits>

#include "platform/core/virtual_keys.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/dialogs/adjustment_fixture.h"
#include "qvdlg/dialogs/channel_weights/balance_colors_dialog.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvtoolkit/qvprocess.h"

namespace qvdlg::testing {
namespace {

namespace qa = qvp::automation;
using namespace channel_weight_ids::balance;

// Drives the balance dialog through its export with scripted input and checks three things: what
// the combos show, what the record holds afterwards, and what happens to the host's pixels. Each
// test first queues its steps in a script. Nothing runs until Call opens the dialog, so the
// lambdas see the dialog live and everything they capture must outlast that call. Factors are
// indexed output channel first, then input channel, in the combo ids as in percentage().
class BalanceColorsDialog : public AdjustmentFixture {
protected:
    void SetUp() override
    {
        AdjustmentFixture::SetUp();
        MakeHost(80, 60);
    }

    QvBalanceColorsParams Record(uint32_t flags, QvWeights r, QvWeights g, QvWeights b)
    {
        QvBalanceColorsParams p{};
        p.size = sizeof p;
        // The record only borrows the fixture's bitmap, so a dialog that applies its result
        // changes host itself.
        p.bitmap = &host;
        p.red = r;
        p.green = g;
        p.blue = b;
        p.flags = flags;
        return p;
    }

    int32_t Call(qa::Script& s, QvBalanceColorsParams& rec) { return RunExport(s, Q_DlgBalanceColors, rec); }
};

TEST_F(BalanceColorsDialog, ShowsItsTextsAndOkMixesTheHostAsTheLibraryDoes)
{
    const QvChannelWeights r{28, 0.6, 0.3, 0.1}, g{28, 0.1, 0.8, 0.1}, b{28, 0.2, 0.2, 0.6};
    // Copied before the dialog runs, because OK overwrites host and the unmixed pixels would be
    // gone.
    QvBitmap expected = CopyOfHost();
    ASSERT_EQ(qvip_balance_colors(&expected, &r, &g, &b), QV_SUCCESS);
    qa::Script s;
    s.wait(50).inspect([&] {
        auto* d = Running<CQVBalanceColorsDialog>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(qa::Text(qa::Target::ActiveDialog()), KernelText(kTitleString));
        for (int out = 0; out < 3; ++out) {
            EXPECT_EQ(qa::Text(kGroupIds[out]), KernelText(kGroupStrings[out]));
            for (int in = 0; in < 3; ++in)
                EXPECT_EQ(qa::Text(kLabelIds[out][in]), KernelText(kLabelStrings[in]));
        }
        EXPECT_EQ(qa::Text(ComboEdit(kComboIds[0][0])), "60");
        EXPECT_EQ(qa::Text(ComboEdit(kComboIds[1][1])), "80");
        EXPECT_EQ(qa::Text(ComboEdit(kComboIds[2][2])), "60");
        // The preview must already equal the full result before OK is clicked, format and every
        // stored row included.
        EXPECT_EQ(StoredBytes(*d->after_bitmap().Record()), StoredBytes(expected));
    });
    s.snapshot(qa::Target::ActiveDialog(), ::testing::TempDir() + "balance_colors_dialog.png").click(qvp::IDOK);
    QvBalanceColorsParams rec =
        Record(0x5, {28, 0.6, 0.3, 0.1}, {0, 0.1, 0.8, 0.1}, {12345, 0.2, 0.2, 0.6});  // sizes are not read
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ(StoredBytes(host), StoredBytes(expected));
    // The sizes went in as 28, 0 and 12345; all three must come back as 28.
    for (const QvWeights* w : {&rec.red, &rec.green, &rec.blue})
        EXPECT_EQ(w->size, 28u);
    EXPECT_DOUBLE_EQ(rec.green.green, 0.8);
    qvk_free_bitmap(&expected);
}

// Factors read in as percentages: what the combo shows and what an untouched OK hands back.
TEST_F(BalanceColorsDialog, FactorsComeBackAsTheirWholePercentagesUnlessBelowOnePercent)
{
    struct Case {
        double factor;
        const char* shown;
        double returned;
    };
    // 0.333 shows 33 and returns 0.33, while 0.004 shows 0 yet returns unchanged. Factors outside
    // 0 to 1 become 0 rather than the nearest end, so 1.5 does not give 100. 0.29 guards the
    // rounding: times 100 it is just under 29 in a double, and truncation would show 28. NaN fails
    // every ordered comparison, so it checks that the range test rejects it too.
    const Case cases[] = {
        {0.333, "33", 0.33}, {0.004, "0", 0.004}, {1.5, "0", 0.0},  {-0.2, "0", 0.0},
        {0.29, "29", 0.29},  {1.0, "100", 1.0},   {std::numeric_limits<double>::quiet_NaN(), "0", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        const std::vector<uint8_t> pixels = StoredBytes(host);
        qa::Script s;
        s.wait(50).inspect([&] { EXPECT_EQ(qa::Text(ComboEdit(kComboIds[0][0])), c.shown); }).click(qvp::IDOK);
        QvBalanceColorsParams rec = Record(0x4, {28, c.factor, 0, 0}, {28, 0, 1, 0}, {28, 0, 0, 1});
        EXPECT_EQ(Call(s, rec), QVDLG_OK);
        EXPECT_DOUBLE_EQ(rec.red.red, c.returned);
        EXPECT_DOUBLE_EQ(rec.green.green, 1.0);
        EXPECT_EQ(StoredBytes(host), pixels);  // flag bit 0 clear: the host's bitmap is not touched
    }
}

// Typing sets a percentage; a number past 100 is pulled in when the box loses the focus;
// Cancel leaves record and bitmap byte for byte.
TEST_F(BalanceColorsDialog, TypingSetsAPercentageAndCancelKeepsEverything)
{
    qa::Script s;
    s.wait(50);
    TypeInto(s, kComboIds[1][0], "75");
    TypeInto(s, kComboIds[2][1], "150");
    // Tab moves the focus out of the box, which triggers the pull from 150 to 100; without it the
    // box would still hold the typed number.
    s.key(qvp::VK_TAB).wait(20).inspect([&] {
        auto* d = Running<CQVBalanceColorsDialog>();
        ASSERT_NE(d, nullptr);
        EXPECT_DOUBLE_EQ(d->percentage(1, 0), 75);
        EXPECT_DOUBLE_EQ(d->percentage(2, 1), 100);
        EXPECT_EQ(qa::Text(ComboEdit(kComboIds[2][1])), "100");
    });
    s.click(qvp::IDOK);
    QvBalanceColorsParams rec = Record(0x4, {28, 1, 0, 0}, {28, 0, 1, 0}, {28, 0, 0, 1});
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    // Combo [1][0] is red's share of the green output, so 75 lands in green.red.
    EXPECT_DOUBLE_EQ(rec.green.red, 0.75);
    EXPECT_DOUBLE_EQ(rec.blue.green, 1.0);

    const std::vector<uint8_t> pixels = StoredBytes(host);
    qa::Script cancel;
    TypeInto(cancel, kComboIds[0][1], "40");
    cancel.wait(50).click(qvp::IDCANCEL);
    // OK would alter these values (size 7 to 28, 0.333 to 0.33, 2.0 to 0) and, with bit 0 set, the
    // pixels, so any write on Cancel shows.
    QvBalanceColorsParams rec2 = Record(0x5, {7, 0.333, 2.0, 0.004}, {28, 0, 1, 0}, {28, 0, 0, 1});
    const QvBalanceColorsParams before = rec2;
    EXPECT_EQ(Call(cancel, rec2), QVDLG_CANCEL);
    EXPECT_EQ(std::memcmp(&rec2, &before, sizeof rec2), 0);
    EXPECT_EQ(StoredBytes(host), pixels);
}

}  // namespace
}  // namespace qvdlg::testing
