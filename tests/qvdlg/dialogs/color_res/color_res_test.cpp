// The Color Resolution dialog through its export: what the options mask offers and in which
// order, the enabling rules, the web-palette and grey byte-order items following the depth,
// the conversion flags and palette handed back, the After preview from the real conversion,
// palette files (refused, added once, limited to 256 colours), Cancel, and the layout on an
// 8-bit screen.
#include "qvdlg/dialogs/color_res/color_res_fixture.h"

#include <cstring>

#include "platform/dialog/dialog_defs.h"
#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"
#include "platform/backend/headless/headless.h"
#include "platform/system/beep.h"
#include "qvdlg/dialogs/color_res/palette_file_reader.h"
#include "qvdlg/framework/kernel_texts.h"

namespace qvdlg::testing {
namespace {

using namespace qvdlg::color_res;

// Runs the colour resolution dialog through its export and checks the lists, the enabling rules,
// the preview and the record handed back. Most tests follow one pattern: queue list choices,
// inspect the running dialog, close it with OK or Cancel, then compare the record and the host
// bitmap. Lambdas in a script run later, inside Run, so captured locals must still be alive then.
// Message boxes are read after the run, and palettes handed back with OK are freed by the test.
std::vector<uint8_t> Pixels(const QvBitmap& b) { return PixelBytes(b); }

std::vector<qvp::PALETTEENTRY> Entries(qvp::HPALETTE p)
{
    // Without a buffer GetPaletteEntries returns the number of entries, which sizes the vector for
    // the second call.
    const qvp::UINT n = qvp::GetPaletteEntries(p, 0, 0, nullptr);
    std::vector<qvp::PALETTEENTRY> out(n);
    if (n)
        qvp::GetPaletteEntries(p, 0, n, out.data());
    return out;
}

using ColorResTest = ColorResFixture;

TEST_F(ColorResTest, TheMaskOffersItsItemsInTableOrder)
{
    qa::Script s;
    s.wait(50).inspect([] {
        EXPECT_EQ(Data(kBitsList), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 24, 32, 48, 64}));
        // These numbers are the item data, which later goes into the conversion flags unchanged:
        // 0x10000 for the second item, for example.
        EXPECT_EQ(Data(kDitherList), (std::vector<uint32_t>{0, 0x10000, 0x20000, 0x30000, 0x40000, 0x50000, 0x60000,
                                                            0x70000, 0x80000}));
        // Item 64 stands before 8, so the order is the table's and not a numeric one.
        EXPECT_EQ(Data(kPaletteList), (std::vector<uint32_t>{1, 2, 64, 8, 200, 201, 202}));
        EXPECT_EQ(Data(kByteOrderList), (std::vector<uint32_t>{4, 0}));
        EXPECT_EQ(Items(kBitsList)[0].text, KernelText(1264));
        EXPECT_EQ(Items(kDitherList)[8].text, KernelText(1286));
        EXPECT_EQ(Items(kPaletteList)[2].text, KernelText(1289));
        EXPECT_EQ(Items(kByteOrderList)[1].text, KernelText(1296));
        // The record asks for 8 bits, and the selection is looked up by data because the item's
        // position depends on the mask.
        EXPECT_EQ(Selection(kBitsList), IndexOf(kBitsList, 8));
        EXPECT_EQ(qa::Text(qa::Target::ActiveDialog()), KernelText(1255));
        EXPECT_EQ(qa::Text(kBitsLabel), KernelText(1256));
        EXPECT_EQ(qa::Text(kOpenFileButton), KernelText(1260));
        EXPECT_TRUE(qa::IsVisible(kOpenFileButton));
        EXPECT_TRUE(qa::IsVisible(kByteOrderList));
    });
    s.snapshot(qa::Target::ActiveDialog(), ::testing::TempDir() + "color_res.png").click(qvp::IDCANCEL);
    QvColorResParams rec = Record(0x4 | 0x8 | kFlagByteOrder | kFlagOpenFile, kAllOptions, 8);
    EXPECT_EQ(Run(s, rec), QVDLG_CANCEL);
}

// The mask 0x80 | 0x4000 | 0x800000 | 0x8000000 on an 8-bit image: 8 bits, one dithering,
// two palettes; the built-in palette 200 is handed back as a duplicate with flags 0x104.
TEST_F(ColorResTest, BuiltInPaletteMakesTheUserPaletteFlags)
{
    MakeHost8();
    qa::Script s;
    s.wait(50).inspect([] {
        EXPECT_EQ(Data(kBitsList), std::vector<uint32_t>{8});
        EXPECT_EQ(Data(kDitherList), std::vector<uint32_t>{0});
        EXPECT_EQ(Data(kPaletteList), (std::vector<uint32_t>{1, 200}));
        EXPECT_TRUE(qa::IsEnabled(kPaletteList));
        EXPECT_FALSE(qa::IsEnabled(kByteOrderList));
    });
    Choose(s, kPaletteList, 200);
    s.wait(50).inspect([] {
        const CQVColorResDialog* d = Running();
        ASSERT_NE(d, nullptr);
        // 256 is 0x100, the value for a palette supplied by the caller; the kind tells which item
        // supplied it. Together with 4 for the byte order it makes the 0x104 below.
        EXPECT_EQ(d->palette_value(), 256u);
        EXPECT_EQ(d->palette_kind(), 200);
        EXPECT_EQ(d->CurrentConversion().flags, 0x104u);
        EXPECT_EQ(Entries(d->CurrentConversion().palette).size(), 253u);
    });
    s.click(qvp::IDOK);
    // The record asks for depth 0, which is not in the list, and the dialog hands back 8.
    QvColorResParams rec = Record(0x4, 0x80 | 0x4000 | 0x800000 | 0x8000000, 0);
    ASSERT_EQ(Run(s, rec), QVDLG_OK);
    EXPECT_EQ(rec.bits_per_pixel, 8);
    EXPECT_EQ(rec.conversion_flags, 0x104u);
    ASSERT_NE(rec.palette, nullptr);
    const std::vector<qvp::PALETTEENTRY> e = Entries(rec.palette);  // valid after the call
    ASSERT_EQ(e.size(), 253u);
    EXPECT_EQ((std::vector<int>{e[0].peRed, e[0].peGreen, e[0].peBlue}), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ((std::vector<int>{e[7].peRed, e[7].peGreen, e[7].peBlue}), (std::vector<int>{64, 64, 64}));
    // DeleteObject succeeds just for a live handle, so this also shows that the dialog did not
    // free the palette it handed out.
    EXPECT_TRUE(qvp::DeleteObject(rec.palette));  // the host's to free
}

TEST_F(ColorResTest, DeepTargetsDisableTheIndexedListsAndGiveTheByteOrder)
{
    qa::Script s;
    s.wait(50).inspect([] {
        EXPECT_FALSE(qa::IsEnabled(kDitherList));
        EXPECT_FALSE(qa::IsEnabled(kPaletteList));
        EXPECT_FALSE(qa::IsEnabled(kOpenFileButton));
        EXPECT_TRUE(qa::IsEnabled(kByteOrderList));
    });
    s.click(qvp::IDOK);
    QvColorResParams rec = Record(0x4 | kFlagByteOrder | kFlagOpenFile, kAllOptions, 24);
    ASSERT_EQ(Run(s, rec), QVDLG_OK);
    EXPECT_EQ(rec.bits_per_pixel, 24);
    // At 24 bits the flags hold the byte order 4 alone, with no palette or dithering bits.
    EXPECT_EQ(rec.conversion_flags, 4u);
    EXPECT_EQ(rec.palette, nullptr);
}

// 16 bits adds the grey byte order at the end, any other depth takes it away (and selects
// the first order again); the mask's bit 0x40000000 forbids it; 12 bits hides the list.
TEST_F(ColorResTest, ByteOrderItemsFollowTheDepth)
{
    // Both rounds take the same path through the depths; the mask bit changes just what the list
    // offers at 16 bits.
    for (const bool forbidden : {false, true}) {
        SCOPED_TRACE(forbidden ? "forbidden" : "offered");
        const std::vector<uint32_t> with_gray = forbidden ? std::vector<uint32_t>{4, 0} : std::vector<uint32_t>{4, 0, 128};
        qa::Script s;
        // The record opens at 24 bits, so this choice is a real change of depth and makes the
        // dialog rebuild the list.
        Choose(s, kBitsList, 16);
        s.wait(50).inspect([&] { EXPECT_EQ(Data(kByteOrderList), with_gray); });
        // Selecting the grey order first matters for the next step: when the item disappears at 12
        // bits, the selection has to move back to the first order.
        if (!forbidden)
            Choose(s, kByteOrderList, 128);
        s.wait(50).inspect([&] {
            EXPECT_EQ(Running()->CurrentConversion().flags, forbidden ? 4u : 128u);
            EXPECT_TRUE(qa::IsVisible(kByteOrderList));
        });
        Choose(s, kBitsList, 12);
        s.wait(50).inspect([] {
            EXPECT_EQ(Data(kByteOrderList), (std::vector<uint32_t>{4, 0}));
            EXPECT_EQ(Selection(kByteOrderList), 0);
            EXPECT_EQ(Running()->byte_order(), 4u);
            EXPECT_FALSE(qa::IsVisible(kByteOrderList));
            EXPECT_FALSE(qa::IsVisible(kByteOrderLabel));
            // At 12 bits the flags are 0x80 although the stored byte order is 4, so the list's
            // value is not used at this depth.
            EXPECT_EQ(Running()->CurrentConversion().flags, 0x80u);
        });
        // From 12 to 8 bits the list keeps its two orders but is disabled, since an indexed target
        // takes its settings from the palette and dithering lists.
        Choose(s, kBitsList, 8);
        s.wait(50).inspect([] {
            EXPECT_EQ(Data(kByteOrderList), (std::vector<uint32_t>{4, 0}));
            EXPECT_TRUE(qa::IsEnabled(kPaletteList));
            EXPECT_FALSE(qa::IsEnabled(kByteOrderList));
        });
        s.click(qvp::IDCANCEL);
        QvColorResParams rec = Record(0x4 | kFlagByteOrder, kAllOptions | (forbidden ? kNoGrayByteOrder : 0), 24);
        EXPECT_EQ(Run(s, rec), QVDLG_CANCEL);
    }
}

// The web palette leaves the list below 8 bits and comes back at its place.
TEST_F(ColorResTest, WebPaletteOnlyFromEightBits)
{
    qa::Script s;
    // Chosen first so that the change to 4 bits removes the selected item, and the selection must
    // fall back to item 0 with value 1.
    Choose(s, kPaletteList, 64);
    s.wait(50).inspect([] { EXPECT_EQ(Running()->palette_value(), 64u); });
    Choose(s, kBitsList, 4);
    s.wait(50).inspect([] {
        EXPECT_EQ(Data(kPaletteList), (std::vector<uint32_t>{1, 2, 8, 200, 201, 202}));
        EXPECT_EQ(Selection(kPaletteList), 0);
        EXPECT_EQ(Running()->palette_value(), 1u);
    });
    // Item 201 is at index 4 while the web palette is missing. When 64 returns ahead of it, the
    // selection must move to index 5 to stay on the same palette.
    Choose(s, kPaletteList, 201);
    Choose(s, kBitsList, 8);
    s.wait(50).inspect([] {
        EXPECT_EQ(Data(kPaletteList), (std::vector<uint32_t>{1, 2, 64, 8, 200, 201, 202}));
        EXPECT_EQ(Selection(kPaletteList), 5);  // the choice stays on its item
        EXPECT_EQ(Running()->palette_kind(), 201);
    });
    s.click(qvp::IDCANCEL);
    QvColorResParams rec = Record(0x4, kAllOptions, 8);
    EXPECT_EQ(Run(s, rec), QVDLG_CANCEL);

    qa::Script at_four;  // opened at 7 bits or fewer: never offered
    at_four.wait(50).inspect([] { EXPECT_EQ(IndexOf(kPaletteList, 64), -1); }).click(qvp::IDCANCEL);
    rec = Record(0x4, kAllOptions, 4);
    EXPECT_EQ(Run(at_four, rec), QVDLG_CANCEL);
}

// The After picture is the conversion of the host with the dialog's arguments; OK with flag
// bit 0 converts the host's bitmap itself.
TEST_F(ColorResTest, PreviewAndOkUseTheRealConversion)
{
    const struct {
        int32_t bpp;
        uint32_t dithering;
    } cases[] = {{1, 0x10000}, {4, 0x70000}, {8, 0x80000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bpp);
        // OK converted the host in place in the round before, so a new 24-bit gradient is needed;
        // without it later rounds would start from an indexed image.
        MakeHost(96, 64);
        QvBitmap expected{};
        // Made before Run, while the host still has its original pixels.
        ASSERT_EQ(qvk_color_resolution(&expected, &host, 164, c.bpp, QV_PAL_OPTIMIZED | c.dithering, 0, nullptr, 0, 0, 0),
                  QV_SUCCESS);
        qa::Script s;
        // The depth goes first: the record opens at 24 bits, where the palette and dithering lists
        // are disabled.
        Choose(s, kBitsList, static_cast<uint32_t>(c.bpp));
        Choose(s, kPaletteList, 2);
        Choose(s, kDitherList, c.dithering);
        s.wait(50).inspect([&] {
            const QvBitmap* after = Running()->after_bitmap().Record();
            EXPECT_EQ(after->bits_per_pixel, c.bpp == 1 ? 1 : c.bpp == 4 ? 4 : 8);
            EXPECT_EQ(Pixels(*after), Pixels(expected));
        });
        s.click(qvp::IDOK);
        QvColorResParams rec = Record(0x5, kAllOptions, 24);
        ASSERT_EQ(Run(s, rec), QVDLG_OK);
        // An optimised palette brings no byte-order bit, unlike the 0x104 of a supplied palette.
        EXPECT_EQ(rec.conversion_flags, QV_PAL_OPTIMIZED | c.dithering);
        EXPECT_EQ(host.bits_per_pixel, expected.bits_per_pixel);
        EXPECT_EQ(Pixels(host), Pixels(expected));
        qvk_free_bitmap(&expected);
    }
}

TEST_F(ColorResTest, PaletteFilesAreAddedOnceAndRefusedWithTheirMessage)
{
    // Two files can be read, one of them beyond the 256-colour limit. The other two must be
    // refused, one for its signature and one for its negative count.
    const std::string good = PaletteFile("good.qvp", 3, 3);
    const std::string big = PaletteFile("big.qvp", 300, 300);
    const std::string wrong = PaletteFile("wrong.qvp", 3, 3, "quarvento palette");
    const std::string empty = PaletteFile("empty.qvp", -5, 2);
    const std::vector<uint32_t> offered = {1, 2, 64, 8, 200, 201, 202};
    qa::Script s;
    OpenFile(s, wrong);
    // While the message box is up, this OK click goes to the box and not to the dialog, which has
    // to stay open for the steps below.
    s.click(qvp::IDOK).inspect([&] {  // the message box
        EXPECT_EQ(Data(kPaletteList), offered);
        EXPECT_EQ(Running()->palette_value(), 1u);
    });
    OpenFile(s, empty);
    s.click(qvp::IDOK);
    OpenFile(s, good);
    s.wait(50).inspect([&] {
        std::vector<uint32_t> with_file = offered;
        // The file palette gets number 203 and goes to the end of the list, at index 7.
        with_file.push_back(203);
        EXPECT_EQ(Data(kPaletteList), with_file);
        EXPECT_EQ(Items(kPaletteList).back().text, KernelText(1294));
        EXPECT_EQ(Selection(kPaletteList), 7);
        const CQVColorResDialog* d = Running();
        EXPECT_EQ(d->palette_value(), 256u);
        EXPECT_EQ(d->palette_kind(), 203);
        EXPECT_EQ(d->file_palette().size(), 3);
        EXPECT_EQ(d->CurrentConversion().colors, 3);
        const std::vector<qvp::PALETTEENTRY> e = Entries(d->file_palette().handle());
        ASSERT_EQ(e.size(), 3u);
        // Entry 2 is stored as 0xAB020406: red 6, green 4 and blue 2, with the top byte 0xAB
        // dropped.
        EXPECT_EQ((std::vector<int>{e[2].peRed, e[2].peGreen, e[2].peBlue, e[2].peFlags}),
                  (std::vector<int>{6, 4, 2, 0}));  // red from the lowest byte, flags 0
    });
    // Moves the selection away, so that reading the next file has to select the file item again.
    Choose(s, kPaletteList, 1);
    OpenFile(s, big);
    s.wait(50).inspect([&] {
        EXPECT_EQ(Data(kPaletteList).size(), offered.size() + 1);  // still one file item
        EXPECT_EQ(Selection(kPaletteList), 7);
        // The file holds 300 colours, and the first 256 are kept.
        EXPECT_EQ(Running()->file_palette().size(), 256);
    });
    OpenFile(s, wrong);
    // A refused file must not empty the palette read before it.
    s.click(qvp::IDOK).inspect([&] { EXPECT_EQ(Running()->file_palette().size(), 256); });
    s.click(qvp::IDOK);
    QvColorResParams rec = Record(0x4 | kFlagOpenFile, kAllOptions, 8);
    ASSERT_EQ(Run(s, rec), QVDLG_OK);
    const auto& boxes = qa::MessageBoxesShown();
    // Three boxes: one for the file with no valid count and two for the wrong signature, which is
    // opened twice.
    ASSERT_EQ(boxes.size(), 3u);
    for (const auto& b : boxes) {
        EXPECT_EQ(b.text, KernelText(1263));
        EXPECT_EQ(b.caption, KernelText(1262));
        EXPECT_EQ(b.type, qvp::MB_OK | qvp::MB_ICONHAND);
    }
    EXPECT_EQ(rec.conversion_flags, 0x104u);
    ASSERT_NE(rec.palette, nullptr);
    const std::vector<qvp::PALETTEENTRY> e = Entries(rec.palette);
    ASSERT_EQ(e.size(), 256u);  // the 300-colour file, valid after the call
    // Red of entry 255 is the low byte of 255 * 3 = 765, which is 253.
    EXPECT_EQ(e[255].peRed, static_cast<uint8_t>(255 * 3));
    qvp::DeleteObject(rec.palette);
}

// The dialog's reader behind the file dialog: a file error shows the system's description
// under caption 1262 with the error icon, and the palette stays as it was.
TEST_F(ColorResTest, AFileErrorIsDescribedAndKeepsThePalette)
{
    // The reader is called without the dialog, so the palette it must leave alone can be made here
    // with a known size of 1.
    PaletteObject palette;
    const std::vector<qvp::PALETTEENTRY> one = {{1, 2, 3, 0}};
    ASSERT_TRUE(palette.Fill(one));
    // Both start as true, so a call that was not made counts as a failure.
    bool read[2] = {true, true};
    qa::Script s;
    // One OK for each message box; with fewer clicks the second call would wait for an answer.
    s.click(qvp::IDOK).click(qvp::IDOK);
    const qa::RunResult run = qa::Run(s, [&] {
        // The first path is the folder itself and the second a file that does not exist, so two
        // different system errors are met.
        read[0] = ReadPaletteFileInto(nullptr, dir_.string(), palette);
        read[1] = ReadPaletteFileInto(nullptr, (dir_ / "none.qvp").string(), palette);
    });
    EXPECT_TRUE(run.ok) << run.message();
    EXPECT_FALSE(read[0]);
    EXPECT_FALSE(read[1]);
    EXPECT_EQ(palette.size(), 1);
    const auto& boxes = qa::MessageBoxesShown();
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& b : boxes) {
        EXPECT_EQ(b.caption, KernelText(1262));
        EXPECT_EQ(b.type, qvp::MB_OK | qvp::MB_ICONHAND);
    }
    EXPECT_NE(boxes[1].text.find("none.qvp"), std::string::npos);
    // The folder must give a system error text and not the message for a file that is no palette.
    EXPECT_NE(boxes[0].text, KernelText(1263));
}

// Cancel leaves every byte of the record as it was, after palettes were chosen and read.
TEST_F(ColorResTest, CancelLeavesTheRecordUntouched)
{
    const std::string good = PaletteFile("good.qvp", 4, 4);
    qa::Script s;
    // The choices touch the palette, the file palette and the depth, so the dialog has pending
    // values for most of what OK would hand back.
    Choose(s, kPaletteList, 200);
    OpenFile(s, good);
    Choose(s, kBitsList, 16);
    s.wait(50).click(qvp::IDCANCEL);
    // Bit 0 is set, so OK would have converted the host's bitmap; the pixel check below shows that
    // Cancel does not.
    QvColorResParams rec = Record(0x5 | kFlagOpenFile, kAllOptions, 8);
    // The whole record is copied as bytes, which also covers the 0xBEEF marker and the palette
    // handle.
    unsigned char before[sizeof rec];
    std::memcpy(before, &rec, sizeof rec);
    const std::vector<uint8_t> pixels = Pixels(host);
    EXPECT_EQ(Run(s, rec), QVDLG_CANCEL);
    EXPECT_EQ(std::memcmp(before, &rec, sizeof rec), 0);
    EXPECT_EQ(host.bits_per_pixel, 24);
    EXPECT_EQ(Pixels(host), pixels);
}

// Records the lists cannot honour: nothing offered, a depth the list lacks, a depth that
// is none; values fall back without indexing past a list.
TEST_F(ColorResTest, RecordsTheListsCannotHonour)
{
    // Rows without a last value use record flags 0x4; the second row passes 0 to run without
    // previews.
    const struct {
        const char* name;
        uint32_t options;
        int32_t bpp;
        int32_t bpp_out;
        uint32_t flags_out;
        uint32_t record_flags = 0x4;
    } cases[] = {
        {"nothing offered", 0, 8, 8, 1},
        {"nothing offered, no previews either", 0, 8, 8, 1, 0},
        {"nothing offered, deep", 0, 24, 24, 4},
        {"a depth that is none", kAllOptions, 99, 24, 4},
        {"a depth not offered", 0x80 | 0x8000 | 0x1000000, 4, 4, 0x10002},
        {"only the file item could be chosen", 0x80, 8, 8, 1},
    };
    int n = 0;
    // In the row that offers 8 bits but asks for 4, the record's 4 is kept, and flags 0x10002 join
    // dithering 0x10000 with palette 2. Depth 99 does not exist and becomes 24, with byte order 4.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qa::Script s;
        s.wait(50)
            .snapshot(qa::Target::ActiveDialog(), ::testing::TempDir() + "color_res_record_" + std::to_string(++n) + ".png")
            .click(qvp::IDOK);
        QvColorResParams rec = Record(c.record_flags, c.options, c.bpp);
        ASSERT_EQ(Run(s, rec), QVDLG_OK);
        EXPECT_EQ(rec.bits_per_pixel, c.bpp_out);
        EXPECT_EQ(rec.conversion_flags, c.flags_out);
        // None of the rows ends on a supplied palette, so the handle must stay null.
        EXPECT_EQ(rec.palette, nullptr);
    }
}

TEST_F(ColorResTest, EightBitScreenShowsOneEnlargedPreview)
{
    // The screen depth must be set before the dialog opens, because the dialog picks its layout
    // from it.
    ASSERT_TRUE(qvp::headless::ConfigureScreen(1024, 768, 8));
    qa::Script s;
    s.wait(50).inspect([] {
        EXPECT_TRUE(Running()->single_preview());
        const qvp::RECT after = qa::Rect(CQVProcessingDialog::kAfterViewerId);
        const qvp::RECT before_area = qa::Rect(CQVProcessingDialog::kBeforePlaceholder);
        const qvp::RECT after_area = qa::Rect(CQVProcessingDialog::kAfterPlaceholder);
        const qvp::RECT after_label = qa::Rect(kAfterLabel);
        // The enlarged viewer runs from the top left corner of the Before area to the right edge
        // of the After area, and down to the bottom of the After label, which is hidden to make
        // room.
        EXPECT_EQ(after.left, before_area.left);
        EXPECT_EQ(after.top, before_area.top);
        EXPECT_EQ(after.right, after_area.right);
        EXPECT_EQ(after.bottom, after_label.bottom);
        EXPECT_TRUE(qa::IsVisible(CQVProcessingDialog::kAfterViewerId));
        EXPECT_FALSE(qa::IsVisible(CQVProcessingDialog::kBeforeViewerId));
        EXPECT_FALSE(qa::IsVisible(kAfterLabel));
    });
    s.snapshot(qa::Target::ActiveDialog(), ::testing::TempDir() + "color_res_8bit_screen.png").click(qvp::IDCANCEL);
    QvColorResParams rec = Record(0x4, kAllOptions, 8);
    EXPECT_EQ(Run(s, rec), QVDLG_CANCEL);
    // The screen is shared by the whole process, so the 24-bit depth is put back for the tests
    // that follow.
    qvp::headless::ConfigureScreen(1024, 768, 24);
}

}  // namespace
}  // namespace qvdlg::testing
