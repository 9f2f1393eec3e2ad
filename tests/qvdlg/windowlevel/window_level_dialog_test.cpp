// The Window Level dialog end to end through Q_DlgWindowLevel: refused records, the range
// and slider from the image, the table in the host's memory, reprocessing with restarts and
// deferred OK, the flags, the carve modes' factor rules, the window boxes and the right drag.
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "platform/core/virtual_keys.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/system/metrics.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvdlg/windowlevel/window_level_fixture.h"

namespace qvdlg::testing {
namespace {

namespace qa = qvp::automation;
using namespace wl_ids;

// Drives the dialog through its exported call and checks what comes back in the record, the table
// and the host image. A test makes the host image, queues its input and checks in a script, builds
// the record, then hands both to Call, which runs the script while the dialog is open. The inspect
// callbacks therefore run inside Call, after Record has refilled the shared table, although they
// are written above it. Expected tables come straight from the display library, so the dialog's
// table is compared with an independent fill.
class WindowLevelDialog : public WindowLevelFixture {};

TEST_F(WindowLevelDialog, RefusedRecordsEndWithoutAWindow)
{
    const long page = sysconf(_SC_PAGESIZE);
    // A private page without write permission stands in for a host table that can be read but not
    // filled. It has to stay mapped through the loop, because the read-only case puts its address
    // in the record.
    void* read_only = mmap(nullptr, static_cast<size_t>(page), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(read_only, MAP_FAILED);
    struct Case {
        const char* what;
        // A plain function pointer cannot hold captures, so the address of the read-only page is
        // passed as the second argument.
        void (*change)(QvWindowLevelParams&, void*);
        int32_t result;
    } cases[] = {
        {"mode word 0x25", [](QvWindowLevelParams& r, void*) { r.mode = 0x25; }, QVDLG_ERR_BAD_RECORD},
        {"carve mode 0x50", [](QvWindowLevelParams& r, void*) { r.mode = 0x51; }, QVDLG_ERR_BAD_RECORD},
        {"no table", [](QvWindowLevelParams& r, void*) { r.table = nullptr; }, QVDLG_ERR_BAD_RECORD},
        {"table length 0", [](QvWindowLevelParams& r, void*) { r.table_length = 0; }, QVDLG_ERR_BAD_RECORD},
        {"high bit past the pixel", [](QvWindowLevelParams& r, void*) { r.high_bit = 12; }, QVDLG_ERR_BAD_RECORD},
        // A stress finding: the high bit of -1 was written into the record before the low bit
        // was refused.
        {"low bit past the depth's high bit",
         [](QvWindowLevelParams& r, void*) {
             // A high bit of -1 resolves to the depth's top bit, 11 for this 12-bit image, so a
             // low bit of 12 lies above it.
             r.high_bit = -1;
             r.low_bit = 12;
         },
         QVDLG_ERR_BAD_RECORD},
        {"read-only table",
         [](QvWindowLevelParams& r, void* ro) {
             // 64 entries of 4 bytes take 256 bytes and fit in the page, so the refusal comes from
             // the protection and not from the length.
             r.table = static_cast<QVCOLORREF*>(ro);
             r.table_length = 64;
         },
         QVDLG_ERR_BAD_RECORD},
        {"table shorter than its length", [](QvWindowLevelParams& r, void*) { r.table_length = 1u << 28; },
         QVDLG_ERR_BAD_RECORD},
        {"record size", [](QvWindowLevelParams& r, void*) { r.size = 60; }, QVDLG_ERR_RECORD_SIZE},
    };
    MakeHost(64, 48, 12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Record also refills the table with 0xDEADBEEF, so a case starts from a fresh record and
        // an untouched table, with one group of fields changed.
        QvWindowLevelParams rec = Record(0x4, 4096, 100, 200);
        c.change(rec, read_only);
        // The copy is taken after the change, so the comparison below sees writes made by the call
        // and not the case's own edit.
        const QvWindowLevelParams before = rec;
        qa::Script none;  // a window that opened would wait for input and fail the run
        EXPECT_EQ(Call(none, rec), c.result);
        EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0) << "a refused record was written";
        EXPECT_EQ(table, std::vector<QVCOLORREF>(table.size(), 0xDEADBEEFu)) << "a refused record's table was written";
    }
    // 8 bits per pixel is not a window-level image.
    qvk_free_bitmap(&host);
    ASSERT_EQ(qvk_alloc_bitmap(&host, 164, 1, 8, 8, 8, QV_ORDER_GRAY, nullptr, 1, 0, 0), QV_SUCCESS);
    QvWindowLevelParams rec = Record(0x4, 4096, 100, 200);
    qa::Script none;
    EXPECT_EQ(Call(none, rec), QVDLG_ERR_BITS_PER_PIXEL);
    munmap(read_only, static_cast<size_t>(page));
}

TEST_F(WindowLevelDialog, RangeReadoutsAndSliderFollowTheImageAndOkHandsBackTheSettings)
{
    // m and big_m are the expected ends of the slider. A short table lowers the upper end: 1024
    // entries for 12-bit data give 0 .. 1023 rather than 0 .. 4095.
    struct Case {
        int bits;
        bool is_signed;
        uint32_t length;
        int32_t low, high;
        int32_t m, big_m;
        const char* png;
    } cases[] = {
        {12, false, 4096, 1000, 3001, 0, 4095, "window_level_12bit.png"},
        {12, false, 1024, 100, 900, 0, 1023, "window_level_12bit_1024.png"},
        {16, true, 65536, -9000, 12000, -32768, 32767, "window_level_16bit_signed.png"},
        {16, false, 65536, 5000, 40000, 0, 65535, "window_level_16bit.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.png);
        MakeHost(320, 240, c.bits, c.is_signed);
        qa::Script s;
        s.wait(50).inspect([&] {
            CQVWindowLevelDialog* d = Dialog();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(qa::Text(qa::Target::ActiveDialog()), KernelText(kTitle));
            EXPECT_EQ(qa::Text(kLowReadout), std::to_string(c.low));
            EXPECT_EQ(qa::Text(kHighReadout), std::to_string(c.high));
            // The centre is an integer division: 1000 and 3001 give 4001 / 2 = 2000.
            EXPECT_EQ(qa::Text(kCentreBox), std::to_string((c.low + c.high) / 2));
            EXPECT_FALSE(qa::IsEnabled(kCentreBox));  // carve mode 0x20
            EXPECT_GE(d->steps_done(), 1);
            EXPECT_EQ(d->slider().Minimum(), c.m);
            EXPECT_EQ(d->slider().Maximum(), c.big_m);
            EXPECT_EQ((d->slider().StyleBits() & CQVLevelSlider::kSignedStart) != 0, c.is_signed);
            // Mode 0x21 carries carve mode 0x20, the second of the four list entries, hence the
            // offset of 1.
            EXPECT_EQ(qa::Text(kModeList), KernelText(kModeFirst + 1));
            EXPECT_EQ(combo::Data(kModeList), (std::vector<uint32_t>{0x10, 0x20, 0x30, 0x40}));
            EXPECT_EQ(combo::Data(kRangeList), (std::vector<uint32_t>{1, 2}));
        });
        // The snapshot has to come before OK, which closes the dialog.
        s.snapshot(qa::Target::ActiveDialog(), ::testing::TempDir() + c.png).click(qvp::IDOK);
        QvWindowLevelParams rec = Record(0x4 | 0x8 | 0x10, c.length, c.low, c.high);
        EXPECT_EQ(Call(s, rec), QVDLG_OK);
        EXPECT_EQ(rec.low_level, c.low);
        EXPECT_EQ(rec.high_level, c.high);
        EXPECT_EQ(rec.mode, 0x21u);
        // Record passes a high bit of -1; the call writes the resolved bit back, and the expected
        // table below uses that value.
        EXPECT_EQ(rec.high_bit, c.bits == 12 ? 11 : 15);
        // Signed data adds the marker 0x100 to the fill flags. The marker belongs to the fill
        // alone: the mode handed back is still 0x21.
        EXPECT_EQ(table, ExpectedTable(c.length, 0, 0xFFFFFF, c.low, c.high, rec.high_bit, c.m, c.big_m, 0,
                                       0x21 | (c.is_signed ? 0x100u : 0u)));
    }
}

TEST_F(WindowLevelDialog, OkDuringReprocessingClosesOnceTheStepHasStopped)
{
    // A large image gives reprocessing enough work for OK to arrive in the middle of it.
    MakeHost(1024, 768, 12);
    qa::Script s;
    // End puts the caret behind the existing "1", so the typed 5 is appended instead of replacing
    // it.
    s.wait(600).click(qa::Target(CQVValueCombo::kEditId).within(kFactorCombo)).key(qvp::VK_END).typeText("5");
    s.atNextPeek().click(qvp::IDOK);  // while the new table is reprocessed: deferred, posted again
    QvWindowLevelParams rec = Record(0x4 | 0x8, 4096, 1000, 3000);
    rec.factor = 1;  // "15" after the typing
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ(rec.factor, 15);
    // The host must receive the table for factor 15, the value typed just before OK, and not the
    // one for factor 1 that the dialog opened with.
    EXPECT_EQ(table, ExpectedTable(4096, 0, 0xFFFFFF, 1000, 3000, 11, 0, 4095, 15, 0x21));
}

TEST_F(WindowLevelDialog, ManyDragStepsDuringReprocessingEndShowingTheLastSetting)
{
    MakeHost(1024, 768, 12);
    qa::Script s;
    const qa::Target viewer = qa::Target(kViewer).at(200, 150);
    s.wait(50).press(viewer, qa::Button::Right);
    // The pointer goes one pixel left per move, while i % 3 shifts it up by 0 to 2 pixels so that
    // the centre changes too. Queuing the moves at the next peek lets new settings arrive while
    // earlier ones are still being reprocessed.
    for (int i = 1; i <= 50; ++i)
        s.atNextPeek().move(qa::Target(kViewer).at(200 - i, 150 - (i % 3)));
    // The release returns to y = 150, the height of the press, so the vertical shifts cancel out
    // and 50 pixels of leftward travel remain.
    s.release(qa::Target(kViewer).at(150, 150), qa::Button::Right).wait(100);
    s.inspect([&] {
        CQVWindowLevelDialog* d = Dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->computing());
        EXPECT_EQ(d->status_bar().GetPaneText(d->status_bar().CommandToIndex(kStatePaneId)),
                  KernelText(text::kStatusIdle));
        // The picture on show carries the table of the last setting.
        const QvBitmap* shown = d->viewer().holder().Record();
        uint64_t address = 0;  // an unaligned field of the packed record
        std::memcpy(&address, reinterpret_cast<const uint8_t*>(shown) + offsetof(QvBitmap, wl_table), sizeof address);
        ASSERT_NE(address, 0u);
        const auto* attached = reinterpret_cast<const uint32_t*>(static_cast<uintptr_t>(address));
        // Compares contents, not addresses: the table attached to the picture must equal the one
        // in the host's memory, which shows that no earlier setting was left on display.
        EXPECT_EQ(std::memcmp(attached, table.data(), table.size() * 4), 0);
        EXPECT_EQ(d->model().width(), 2000 + 50 * int64_t{d->model().WidthStep()});
    });
    s.click(qvp::IDOK);
    QvWindowLevelParams rec = Record(0x4 | 0x8, 4096, 1000, 3000);
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    // The step is the value range divided by the pixels between the press and the screen's right
    // edge, in whole numbers. On a screen 1920 wide, 4096 / 1720 = 2, so the width grows from 2000
    // to 2100.
    const int32_t step = 4096 / (qvp::GetSystemMetrics(qvp::SM_CXSCREEN) - 200);
    EXPECT_EQ(rec.high_level - rec.low_level, 2000 + 50 * step);
}

TEST_F(WindowLevelDialog, RangeChoiceHiddenWithoutFlagBit4StillReachesTheTable)
{
    MakeHost(64, 48, 12);
    qa::Script s;
    s.wait(50).inspect([] {
        EXPECT_FALSE(qa::IsVisible(kRangeList));
        EXPECT_FALSE(qa::IsVisible(kRangeLabel));
    });
    s.click(qvp::IDCANCEL);
    // Range choice 2 sits in the low digit of the mode. Flag 0x10 is left out, so the list stays
    // hidden and the choice can come from the record alone.
    QvWindowLevelParams rec = Record(0x4 | 0x8, 4096, 100, 300, 0x22);
    EXPECT_EQ(Call(s, rec), QVDLG_CANCEL);
    // The table is filled while the dialog is open, so it holds the settings even though the call
    // ends with Cancel.
    EXPECT_EQ(table, ExpectedTable(4096, 0, 0xFFFFFF, 100, 300, 11, 0, 4095, 0, 0x22));
}

TEST_F(WindowLevelDialog, F6SwitchesTheZoomOnlyWithTheToolbarShown)
{
    MakeHost(1000, 800, 12);
    // The two passes differ in flag 0x8 alone, which shows the toolbar; without it F6 must leave
    // the zoom choice at 0.
    for (const uint32_t flags : {0x4u, 0x4u | 0x8u}) {
        SCOPED_TRACE(flags);
        qa::Script s;
        s.wait(50).click(kCentreLabel).key(qvp::VK_F6).wait(20).inspect([flags] {
            CQVWindowLevelDialog* d = Dialog();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->toolbar_shown(), (flags & 0x8) != 0);
            EXPECT_EQ(d->zoom_choice(), (flags & 0x8) ? 1 : 0);
            EXPECT_EQ(d->viewer().fit_mode(), (flags & 0x8) != 0);
        });
        s.click(qvp::IDOK);
        QvWindowLevelParams rec = Record(flags, 4096, 100, 300);
        EXPECT_EQ(Call(s, rec), QVDLG_OK);
        EXPECT_EQ(rec.zoom, (flags & 0x8) ? 1 : 0);
    }
}

TEST_F(WindowLevelDialog, CarveModesSetTheFactorRangeAndZeroARefusedFactor)
{
    MakeHost(64, 48, 12);
    qa::Script s;
    // -300 is accepted at the start because carve mode 0x20 allows factors from -1000 to 1000.
    s.wait(50).inspect([] { EXPECT_EQ(qa::Text(qa::Target(CQVValueCombo::kEditId).within(kFactorCombo)), "-300"); });
    // Carve mode 0x30 takes 0 to 1000, so -300 is refused and becomes 0.
    combo::Choose(s, kModeList, 0x30);
    s.inspect([] {
        CQVWindowLevelDialog* d = Dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->model().factor(), 0);
        EXPECT_EQ(qa::Text(qa::Target(CQVValueCombo::kEditId).within(kFactorCombo)), "0");
        EXPECT_TRUE(qa::IsEnabled(kFactorCombo));
        EXPECT_FALSE(qa::IsEnabled(kCentreBox));
    });
    combo::Choose(s, kModeList, 0x20);
    // Returning to 0x20 does not bring -300 back, since the zero replaced the stored factor.
    s.inspect([] { EXPECT_EQ(Dialog()->model().factor(), 0); });
    combo::Choose(s, kModeList, 0x10);
    s.inspect([] {
        EXPECT_FALSE(qa::IsEnabled(kFactorCombo));
        EXPECT_TRUE(qa::IsEnabled(kCentreBox));
        EXPECT_EQ(qa::Text(kCentreBox), "200");
    });
    s.click(qvp::IDOK);
    QvWindowLevelParams rec = Record(0x4 | 0x10, 4096, 100, 300);
    rec.factor = -300;
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    // Only the carve digit has changed, from 2 to 1; range choice 1 in the low digit is kept.
    EXPECT_EQ(rec.mode, 0x11u);
    EXPECT_EQ(rec.factor, 0);
    EXPECT_EQ(table, ExpectedTable(4096, 0, 0xFFFFFF, 100, 300, 11, 0, 4095, 0, 0x11));
}

// The boxes take every text as it is typed, digit by digit, whenever the window it gives fits.
TEST_F(WindowLevelDialog, TypedCentresAndWidthsAreTakenOnlyWhenTheWindowFits)
{
    MakeHost(64, 48, 12);
    qa::Script s;  // centre 2048, width 4000
    // With width 4000 the window reaches 2000 to either side, so a centre must lie in 2000 .. 2095
    // to stay within 0 .. 4095.
    TypeInto(s, kCentreBox, "2100");  // 2, 21, 210 and 2100 would all leave 0 .. 4095: none taken
    s.inspect([] {
        EXPECT_EQ(Dialog()->model().centre(), 2048);
        EXPECT_EQ(qa::Text(kLowReadout), "48");
    });
    s.key(qvp::VK_TAB).inspect([] { EXPECT_EQ(qa::Text(kCentreBox), "2048"); });  // restored on leaving
    TypeInto(s, kWidthBox, "9000");  // 9, 90 and 900 are taken; 9000 is past M - m: the box shows 900
    s.inspect([] {
        EXPECT_EQ(qa::Text(kWidthBox), "900");
        // Width 900 around centre 2048 gives 2048 - 450 = 1598 and 2048 + 450 = 2498.
        EXPECT_EQ(qa::Text(kLowReadout), "1598");
        EXPECT_EQ(qa::Text(kHighReadout), "2498");
    });
    // At width 900 the prefixes 3, 30 and 300 would start below 0 and are passed over; 3000 gives
    // 2550 .. 3450 and is taken.
    TypeInto(s, kCentreBox, "3000");
    // Unlike 9000, a width of 3000 does fit the range as a whole, so the window 1500 .. 4500 is
    // moved instead of refused: high 4095, low 1095, centre 5190 / 2 = 2595.
    TypeInto(s, kWidthBox, "3000");  // too wide at centre 3000: fitted down from M
    s.inspect([] {
        EXPECT_EQ(qa::Text(kLowReadout), "1095");
        EXPECT_EQ(qa::Text(kHighReadout), "4095");
        EXPECT_EQ(qa::Text(kCentreBox), "2595");
    });
    s.click(qvp::IDOK);
    // Carve mode 0x10 is needed here because the centre box is disabled under 0x20.
    QvWindowLevelParams rec = Record(0x4, 4096, 48, 4048, 0x11);
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    EXPECT_EQ(rec.low_level, 1095);
    EXPECT_EQ(rec.high_level, 4095);
}

TEST_F(WindowLevelDialog, RightDragStartsFromTheStoredWindowOrTheSlidersByCarveMode)
{
    MakeHost(640, 480, 12);
    for (const uint32_t mode : {0x21u, 0x11u}) {
        SCOPED_TRACE(mode);
        qa::Script s;
        s.wait(50).inspect([] {
            const double moved[2] = {500, 700};  // as a user moving both thumbs
            // The values are set on the slider itself, so the model's stored centre and width stay
            // at 1500 and 1000. That difference reveals which of the two a drag starts from.
            Dialog()->slider().SetValues(moved);
        });
        s.press(qa::Target(kViewer).at(100, 100), qa::Button::Right)
            .move(qa::Target(kViewer).at(90, 100))
            .release(qa::Target(kViewer).at(90, 100), qa::Button::Right)
            .wait(20)
            .click(qvp::IDOK);
        QvWindowLevelParams rec = Record(0x4, 4096, 1000, 2000, mode);
        EXPECT_EQ(Call(s, rec), QVDLG_OK);
        // A drag of 10 pixels left widens the window by 10 steps. On a screen 1920 wide the step
        // is 4096 / 1820 = 2, giving widths of 1020 and 220; the unchanged height keeps the
        // centre.
        const int32_t step = 4096 / (qvp::GetSystemMetrics(qvp::SM_CXSCREEN) - 100);
        if (mode == 0x21) {  // from centre 1500 and width 1000, stored before the slider move
            EXPECT_EQ(rec.high_level - rec.low_level, 1000 + 10 * step);
            EXPECT_EQ((rec.high_level + rec.low_level) / 2, 1500);
        } else {  // from the slider's window 500 .. 700
            EXPECT_EQ(rec.high_level - rec.low_level, 200 + 10 * step);
            EXPECT_EQ((rec.high_level + rec.low_level) / 2, 600);
        }
    }
}

TEST_F(WindowLevelDialog, CancelKeepsTheRecordAndLeavesTheLastTableInTheHostsMemory)
{
    MakeHost(64, 48, 12);
    qa::Script s;
    combo::Choose(s, kRangeList, 2);
    s.click(qvp::IDCANCEL);
    QvWindowLevelParams rec = Record(0x4 | 0x10, 4096, 100, 300);
    // Intake writes the resolved high bit into the record even when the dialog is cancelled, so
    // leaving -1 here would make the byte comparison fail.
    rec.high_bit = 11;  // as intake would normalise it
    const QvWindowLevelParams before = rec;
    EXPECT_EQ(Call(s, rec), QVDLG_CANCEL);
    EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0);
    // The table carries range choice 2 from the list, while the record still says 0x21: Cancel
    // protects the record but does not undo the table.
    EXPECT_EQ(table, ExpectedTable(4096, 0, 0xFFFFFF, 100, 300, 11, 0, 4095, 0, 0x22));
}

TEST_F(WindowLevelDialog, OkWithFlagBit0ConvertsTheHostsImageThroughTheTable)
{
    MakeHost(96, 64, 16, true);
    QvBitmap expected{};
    // The copy must be made before the call, because OK converts the host's own image in place and
    // the original values would be gone.
    ASSERT_EQ(qvk_copy_bitmap(&expected, &host, 164), QV_SUCCESS);
    qa::Script s;
    s.wait(50).click(qvp::IDOK);
    QvWindowLevelParams rec = Record(0x1 | 0x4, 65536, -2000, 9000, 0x42);
    rec.factor = 300;
    EXPECT_EQ(Call(s, rec), QVDLG_OK);
    // Uses the table the dialog left behind, so this has to follow the call. Converting the copy
    // with it gives the picture the host should now hold.
    ASSERT_EQ(qvdsp_apply_wl_table(&expected, 0, 15, table.data(), 65536, QV_WL_CONVERT), QV_SUCCESS);
    ASSERT_EQ(host.bits_per_pixel, 24);
    // Comparing a grid of every 7th row and 5th column samples the whole image without reading all
    // its pixels.
    for (int y = 0; y < 64; y += 7)
        for (int x = 0; x < 96; x += 5) {
            QVCOLORREF a = 0, b = 0;
            qvk_get_pixel(&host, y, x, &a, nullptr);
            qvk_get_pixel(&expected, y, x, &b, nullptr);
            ASSERT_EQ(a, b) << x << "," << y;
        }
    // TearDown frees the host image alone, so the copy is released here.
    qvk_free_bitmap(&expected);
}

}  // namespace
}  // namespace qvdlg::testing
