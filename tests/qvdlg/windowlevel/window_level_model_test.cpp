// The window-level model on its own: record intake and its refusals, the value range, the
// level arithmetic both ways, the thumb rounding, fitting, the right-drag steps, the carve
// modes' factor rules and the hand-back.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <vector>

#include "qvdlg/windowlevel/window_level_model.h"
#include "qvtoolkit/qvdisplay.h"
#include "qvtoolkit/qvkernel.h"

namespace qvdlg {
namespace {

class WindowLevelModelTest : public ::testing::Test {
protected:
    void TearDown() override { qvk_free_bitmap(&bitmap_); }

    // A grey bitmap of `bpp` bits and a record for it: low bit 0, high bit -1, the whole
    // table, mode 0x21, previews on.
    QvWindowLevelParams Record(int32_t bpp, uint32_t length, uint32_t bitmap_flags = 0)
    {
        qvk_free_bitmap(&bitmap_);
        EXPECT_EQ(qvk_alloc_bitmap(&bitmap_, sizeof bitmap_, 1, 8, 8, bpp, QV_ORDER_GRAY, nullptr, 1, 0,
                                   bitmap_flags),
                  1);
        table_.assign(length, 0xDEADBEEF);
        QvWindowLevelParams r{};
        r.size = sizeof r;
        r.bitmap = &bitmap_;
        r.table = table_.data();
        r.table_length = length;
        r.low_bit = 0;
        r.high_bit = -1;
        r.low_level = 100;
        r.high_level = 201;
        r.start_color = 0x000000;
        r.end_color = 0xFFFFFF;
        r.mode = 0x21;
        r.flags = QVDLG_FLAG_PREVIEWS;
        return r;
    }

    QvBitmap bitmap_{};
    std::vector<QVCOLORREF> table_;
};

TEST_F(WindowLevelModelTest, ModeWordAndFactorAtIntake)
{
    struct Case {
        uint32_t mode;
        int32_t factor;
        int32_t result;
        int32_t factor_taken;
    } cases[] = {
        {0x25, 0, QVDLG_ERR_BAD_RECORD, 0},  // range choice 5
        {0x20, 0, QVDLG_ERR_BAD_RECORD, 0},  // range choice 0
        {0x51, 0, QVDLG_ERR_BAD_RECORD, 0},  // carve mode 0x50
        {0x01, 0, QVDLG_ERR_BAD_RECORD, 0},  // no carve mode
        {0x11, 77, 1, 0},                    // linear: factor taken as 0
        {0x31, -5, 1, 0},                    // logarithmic: 0 .. 1000
        {0x21, -5, 1, -5},                   // exponential: -1000 .. 1000
        {0x41, 1000, 1, 1000},
        {0x42, 1001, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode 0x" << std::hex << c.mode << std::dec << " factor " << c.factor);
        QvWindowLevelParams r = Record(12, 4096);
        r.mode = c.mode;
        r.factor = c.factor;
        WindowLevelModel model;
        ASSERT_EQ(model.TakeIn(&r), c.result);
        if (c.result == 1) {
            EXPECT_EQ(model.factor(), c.factor_taken);
            EXPECT_EQ(model.carve_mode(), c.mode & 0xF0);
            EXPECT_EQ(model.range_choice(), c.mode & 0x0F);
        }
    }
}

TEST_F(WindowLevelModelTest, RefusedTablesAndBits)
{
    WindowLevelModel model;
    QvWindowLevelParams r = Record(12, 4096);
    r.table = nullptr;
    EXPECT_EQ(model.TakeIn(&r), QVDLG_ERR_BAD_RECORD);
    r = Record(12, 4096);
    r.table_length = 0;
    EXPECT_EQ(model.TakeIn(&r), QVDLG_ERR_BAD_RECORD);
    r = Record(12, 4096);
    r.high_bit = 12;  // past bits per pixel - 1
    EXPECT_EQ(model.TakeIn(&r), QVDLG_ERR_BAD_RECORD);
    r = Record(12, 4096);
    r.low_bit = 8;
    r.high_bit = 3;  // no bits at all
    EXPECT_EQ(model.TakeIn(&r), QVDLG_ERR_BAD_RECORD);
    r = Record(12, 4096);
    r.flags = 0;  // no bitmap used: a high bit of -1 stays -1
    EXPECT_EQ(model.TakeIn(&r), QVDLG_ERR_BAD_RECORD);
    // A refused record leaves the model as it was.
    EXPECT_EQ(model.table(), nullptr);
}

TEST_F(WindowLevelModelTest, ReadOnlyTableRefusedBeforeAnythingIsWritten)
{
    const long page = sysconf(_SC_PAGESIZE);
    void* mem = mmap(nullptr, page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mem, MAP_FAILED);
    QvWindowLevelParams r = Record(12, 4096);
    r.table = static_cast<QVCOLORREF*>(mem);
    r.table_length = static_cast<uint32_t>(page / sizeof(QVCOLORREF));
    WindowLevelModel model;
    EXPECT_EQ(model.TakeIn(&r), QVDLG_ERR_BAD_RECORD);
    // Writable, but shorter than the declared length.
    std::vector<QVCOLORREF> small(16);
    r = Record(12, 4096);
    r.table = small.data();
    r.table_length = 1u << 30;
    munmap(mem, page);
    EXPECT_EQ(model.TakeIn(&r), QVDLG_ERR_BAD_RECORD);
}

TEST_F(WindowLevelModelTest, ValueRangeFromBitsSignAndTableLength)
{
    struct Case {
        int32_t bpp;
        uint32_t bitmap_flags;
        int32_t low_bit, high_bit;
        uint32_t length;
        int32_t m, big_m;
        uint32_t marker;
    } cases[] = {
        {12, 0, 0, 11, 4096, 0, 4095, 0},
        {12, 0, 0, 11, 1024, 0, 1023, 0},
        {12, 0, 0, -1, 4096, 0, 4095, 0},
        {12, QV_FLAG_SIGNED, 0, 11, 4096, -2048, 2047, 0x100},
        {16, 0, 0, 15, 65536, 0, 65535, 0},
        {16, 0, 4, 11, 65536, 0, 255, 0},
        {16, QV_FLAG_SIGNED, 0, 15, 4096, -32768, 4095, 0x100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bpp << " bits, bits " << c.low_bit << ".." << c.high_bit << ", length "
                                        << c.length);
        QvWindowLevelParams r = Record(c.bpp, c.length, c.bitmap_flags);
        r.low_bit = c.low_bit;
        r.high_bit = c.high_bit;
        WindowLevelModel model;
        ASSERT_EQ(model.TakeIn(&r), 1);
        EXPECT_EQ(model.min_value(), c.m);
        EXPECT_EQ(model.max_value(), c.big_m);
        EXPECT_EQ(model.signed_marker(), c.marker);
        EXPECT_EQ(r.high_bit, c.high_bit == -1 ? c.bpp - 1 : c.high_bit);  // written back into the record
    }
}

TEST_F(WindowLevelModelTest, WithoutUsableBitmapTheRangeIsTheFallback)
{
    QvWindowLevelParams r = Record(12, 4096);
    r.flags = 0;
    r.high_bit = 11;
    qvk_free_bitmap(&bitmap_);  // the record's bitmap is no longer allocated
    WindowLevelModel model;
    ASSERT_EQ(model.TakeIn(&r), 1);
    EXPECT_EQ(model.min_value(), 0);
    EXPECT_EQ(model.max_value(), 16);
    EXPECT_EQ(model.low_bit(), 15);
    EXPECT_EQ(model.high_bit(), 65535);
    EXPECT_EQ(model.bitmap(), nullptr);
    EXPECT_EQ(model.FillTable(), 1);
}

TEST_F(WindowLevelModelTest, LevelsNormalisedInTheRecord)
{
    struct Case {
        int32_t low, high;
        int32_t want_low, want_high;
    } cases[] = {
        {0, 0, 0, 1},          // high 0 becomes 1
        {5000, 300, 299, 300},  // low above high
        {-50, 9000, 0, 4095},   // both ends clamped
        {100, 201, 100, 201},
        {4095, 4095, 4095, 4095},  // equal levels are kept at intake (the table steps at H)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << " / " << c.high);
        QvWindowLevelParams r = Record(12, 4096);
        r.low_level = c.low;
        r.high_level = c.high;
        WindowLevelModel model;
        ASSERT_EQ(model.TakeIn(&r), 1);
        EXPECT_EQ(r.low_level, c.want_low);
        EXPECT_EQ(r.high_level, c.want_high);
        EXPECT_EQ(model.low(), c.want_low);
        EXPECT_EQ(model.high(), c.want_high);
    }
}

TEST_F(WindowLevelModelTest, CentreAndWidthBothWays)
{
    QvWindowLevelParams r = Record(12, 4096);
    WindowLevelModel model;
    ASSERT_EQ(model.TakeIn(&r), 1);
    EXPECT_EQ(model.centre(), 150);
    EXPECT_EQ(model.width(), 101);
    // Entering the same centre derives the levels from it: the odd unit goes below.
    ASSERT_TRUE(model.SetCentre(150));
    EXPECT_EQ(model.low(), 99);
    EXPECT_EQ(model.high(), 200);
    EXPECT_EQ(model.high() - model.low(), model.width());
    // A centre whose window would leave the range is not taken.
    EXPECT_FALSE(model.SetCentre(4090));
    EXPECT_FALSE(model.SetCentre(10));
    EXPECT_EQ(model.centre(), 150);
    // Negative centres truncate toward zero.
    QvWindowLevelParams s = Record(12, 4096, QV_FLAG_SIGNED);
    s.low_level = -301;
    s.high_level = -100;
    ASSERT_EQ(model.TakeIn(&s), 1);
    EXPECT_EQ(model.centre(), -200);
    EXPECT_EQ(model.width(), 201);
}

TEST_F(WindowLevelModelTest, ThumbRounding)
{
    struct Case {
        double a, b;
        int32_t low, high;
    } cases[] = {
        {512.2, 512.4, 512, 513},  // equal pair split upward
        {511.5, 600.49, 512, 600},
        {2.45, 2.5, 2, 3},
        {-3.7, 10.0, -3, 10},
        {4095.0, 4095.2, 4094, 4095},  // split downward at M
    };
    QvWindowLevelParams u = Record(12, 4096);
    WindowLevelModel model;
    ASSERT_EQ(model.TakeIn(&u), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        const WindowLevelPair p = model.LevelsFromThumbs(c.a, c.b);
        EXPECT_EQ(p.low, c.low);
        EXPECT_EQ(p.high, c.high);
    }
}

TEST_F(WindowLevelModelTest, FitWidthMovesTheWindowInsideTheRange)
{
    QvWindowLevelParams r = Record(12, 4096);
    r.low_level = 3900;
    r.high_level = 4000;  // centre 3950
    WindowLevelModel model;
    ASSERT_EQ(model.TakeIn(&r), 1);
    EXPECT_FALSE(model.WidthValid(400));
    ASSERT_TRUE(model.FitWidth(400));
    EXPECT_EQ(model.high(), 4095);
    EXPECT_EQ(model.low(), 3695);
    EXPECT_EQ(model.centre(), 3895);
    EXPECT_EQ(model.width(), 400);
    // Near the bottom the window moves up from m.
    model.SetLevels(10, 20);
    model.RecomputeCentreWidth();
    ASSERT_TRUE(model.FitWidth(100));
    EXPECT_EQ(model.low(), 0);
    EXPECT_EQ(model.high(), 100);
    // A negative width gives H < L: refused, nothing changes.
    EXPECT_FALSE(model.FitWidth(-10));
    EXPECT_EQ(model.width(), 100);
}

TEST_F(WindowLevelModelTest, RightDragSteps)
{
    QvWindowLevelParams r = Record(12, 4096);
    r.low_level = 1000;
    r.high_level = 2000;
    WindowLevelModel model;
    ASSERT_EQ(model.TakeIn(&r), 1);
    model.BeginDrag(24, 300, 1024, 768);
    EXPECT_EQ(model.WidthStep(), 4u);            // 4096 div 1000
    EXPECT_EQ(model.CentreStep(), 2048u / 468);  // (4096 div 2) div (768 - 300)
    ASSERT_TRUE(model.DragTo(14, 300));          // 10 pixels left
    EXPECT_EQ(model.width(), 1000 + 40);
    EXPECT_EQ(model.centre(), 1500);
    EXPECT_EQ(model.high() - model.low(), 1040);
    ASSERT_TRUE(model.DragTo(14, 290));  // 10 pixels up raises the centre
    EXPECT_EQ(model.centre(), 1500 + 10 * int64_t{model.CentreStep()});
    // A width that would pass the range is dropped on that axis only.
    EXPECT_TRUE(model.DragTo(-2000, 280));
    EXPECT_EQ(model.width(), 1040);
    // Pressing at or past the screen's edge gives step 1.
    model.BeginDrag(1024, 768, 1024, 768);
    EXPECT_EQ(model.WidthStep(), 1u);
    EXPECT_EQ(model.CentreStep(), 1u);
    model.BeginDrag(2000, 0, 1024, 768);
    EXPECT_EQ(model.WidthStep(), 1u);
}

TEST_F(WindowLevelModelTest, CarveModeFactorRules)
{
    QvWindowLevelParams r = Record(12, 4096);
    r.factor = -300;
    WindowLevelModel model;
    ASSERT_EQ(model.TakeIn(&r), 1);
    EXPECT_EQ(model.factor(), -300);
    model.SetCarveMode(0x30);
    EXPECT_EQ(model.factor(), 0);
    model.SetCarveMode(0x20);
    EXPECT_EQ(model.factor(), 0);
    model.SetFactor(-300);
    model.SetCarveMode(0x10);
    EXPECT_EQ(model.factor(), -300);  // kept, unused
    model.SetCarveMode(0x99);
    EXPECT_EQ(model.carve_mode(), 0x10u);
    model.SetCarveMode(0x30);
    model.SetFactor(5000);
    EXPECT_EQ(model.factor(), 1000);
}

TEST_F(WindowLevelModelTest, FillTableWritesEveryEntryAndHandBackWritesTheSettings)
{
    QvWindowLevelParams r = Record(12, 4096);
    r.mode = 0x12;
    WindowLevelModel model;
    ASSERT_EQ(model.TakeIn(&r), 1);
    ASSERT_EQ(model.FillTable(), 1);
    std::vector<uint32_t> want(4096);
    ASSERT_EQ(qvdsp_fill_wl_table(want.data(), 4096, 0, 0xFFFFFF, 100, 201, 0, 11, 0, 4095, 0, 0x12), 1);
    EXPECT_EQ(table_, want);
    model.SetLevels(7, 9);
    model.SetStartColor(0x0000FF);
    model.SetCarveMode(0x40);
    model.SetFactor(-20);
    model.SetRangeChoice(1);
    QvWindowLevelParams out = r;
    model.HandBack(&out, 1);
    EXPECT_EQ(out.zoom, 1);
    EXPECT_EQ(out.low_level, 7);
    EXPECT_EQ(out.high_level, 9);
    EXPECT_EQ(out.start_color, 0x0000FFu);
    EXPECT_EQ(out.factor, -20);
    EXPECT_EQ(out.mode, 0x41u);
}

}  // namespace
}  // namespace qvdlg
