// Remap Intensity and Remap Hue through their exports under the automation driver: what OK
// hands back with and without flag bit 0, the refused records, the channel and mode rules,
// resets, the preview following the selected channel, and Save / Load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/virtual_keys.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/curves/curve_file.h"
#include "remap_fixture.h"

namespace qvdlg::testing {
namespace {

constexpr uint32_t kPreviews = QVDLG_FLAG_PREVIEWS;
// Short names for the control ids of the two dialogs. The helper below uses those of Remap
// Intensity, so it does not serve Remap Hue.
const RemapControls& kI = kRemapIntensity.ids;
const RemapControls& kH = kRemapHue.ids;

// Selects a function mode, then types `factor` into the factor box as a user would.
qa::Script& TypeFactor(qa::Script& s, int mode_position, const char* factor)
{
    // The mode goes first, because the factor box is disabled in the point modes. End and then
    // Shift+Home mark the whole text, so the typed digits replace the old factor instead of being
    // added to it. The position is captured by value, as the step runs after this function has
    // returned.
    return s.inspect([mode_position] { RemapFixture::Select(kI.mode_list, mode_position); })
        .click(kI.factor)
        .key(qvp::VK_END)
        .chord({qvp::VK_SHIFT, qvp::VK_HOME})
        .typeText(factor);
}

std::string TempPng(const char* name) { return (std::filesystem::path(::testing::TempDir()) / name).string(); }

TEST_F(RemapFixture, OkWithoutChangeHandsBackIdentityTables)
{
    QvRemapIntensityParams r = IntensityRecord(kPreviews, 0);
    // The steps are only recorded here; Run opens the dialog and plays them.
    qa::Script s;
    s.wait(100).snapshot(qa::Target::ActiveDialog(), TempPng("remap_intensity.png")).click(qvp::IDOK);
    ASSERT_EQ(Run(s, r), QVDLG_OK);
    EXPECT_EQ(r.length, 256);
    // OK hands back four separate blocks of global memory that the caller has to free. Each holds
    // 256 entries of 4 bytes, 1024 bytes in all.
    for (int32_t* t : {r.master, r.red, r.green, r.blue}) {
        EXPECT_EQ(Block(t, 256), Identity(256));
        EXPECT_EQ(qvp::GlobalSize(qvp::GlobalHandle(t)), 256u * 4);
        Free(t);
    }

    QvRemapHueParams h = HueRecord(kPreviews);
    qa::Script hs;
    hs.wait(100).snapshot(qa::Target::ActiveDialog(), TempPng("remap_hue.png")).click(qvp::IDOK);
    ASSERT_EQ(Run(hs, h), QVDLG_OK);
    EXPECT_EQ(h.length, 256);
    // The mask is 1 from its low end up to, but not including, its high end. The untouched range
    // runs from 0 to 255, so the last entry is 0.
    std::vector<uint32_t> mask(256, 1);
    mask[255] = 0;
    EXPECT_EQ(Block(h.mask, 256), mask);
    for (int32_t* t : {h.hue, h.saturation, h.value})
        EXPECT_EQ(Block(t, 256), Identity(256));
    // The mask table is a block of its own and is freed with the other three.
    for (int32_t* t : {h.mask, h.hue, h.saturation, h.value})
        Free(t);
}

TEST_F(RemapFixture, TableLengthFollowsTheHostBitmap)
{
    // The dialog takes the length from the host bitmap, so the length field of the record is a
    // result and not a request.
    struct Case {
        int bpp, order;
        int32_t length;
    } cases[] = {{8, QV_ORDER_GRAY, 256}, {16, QV_ORDER_GRAY, 65536}, {12, QV_ORDER_GRAY, 4096}, {48, QV_ORDER_BGR, 65536}};
    for (const Case& c : cases) {
        // Makes the host for this case before the dialog opens, since its depth and order decide
        // the length.
        MakeHost(40, 30, c.bpp, c.order);
        QvRemapIntensityParams r = IntensityRecord(0, 3);
        qa::Script s;
        s.click(qvp::IDOK);
        ASSERT_EQ(Run(s, r), QVDLG_OK) << c.bpp;
        EXPECT_EQ(r.length, c.length);
        // With no change of channel, OK returns the channel the dialog was opened on.
        EXPECT_EQ(r.channel, 3);
        EXPECT_EQ(Block(r.blue, r.length), Identity(static_cast<uint32_t>(c.length)));
        for (int32_t* t : {r.master, r.red, r.green, r.blue})
            Free(t);
    }
}

TEST_F(RemapFixture, RefusedRecordsEndBeforeAnyWindow)
{
    // Intensity has channels 0 to 3. These values lie just outside on both sides and far away.
    for (int32_t channel : {4, -1, 99}) {
        QvRemapIntensityParams r = IntensityRecord(kPreviews, channel);
        const QvRemapIntensityParams before = r;
        // The export is called directly, without a script. No window may open here, as there would
        // be no step to close it.
        EXPECT_EQ(Q_DlgRemapIntensity(nullptr, &r), QVDLG_ERR_BAD_RECORD) << channel;
        EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
    }
    QvRemapIntensityParams wrong = IntensityRecord(0);
    // A size field that does not fit has its own error code, apart from the one for bad values.
    wrong.size = 44;
    EXPECT_EQ(Q_DlgRemapIntensity(nullptr, &wrong), QVDLG_ERR_RECORD_SIZE);
    QvRemapHueParams hue_wrong = HueRecord(0);
    hue_wrong.size = 48;
    EXPECT_EQ(Q_DlgRemapHue(nullptr, &hue_wrong), QVDLG_ERR_RECORD_SIZE);
    // Without a record there is no size to check, so the answer is the bad record code.
    EXPECT_EQ(Q_DlgRemapHue(nullptr, nullptr), QVDLG_ERR_BAD_RECORD);
}

TEST_F(RemapFixture, CancelLeavesTheRecordByteForByte)
{
    QvRemapIntensityParams r = IntensityRecord(kPreviews, 1);
    // Marker values that OK would overwrite. The pointer is compared and not followed.
    r.master = reinterpret_cast<int32_t*>(0x1234);
    r.length = -7;
    const QvRemapIntensityParams before = r;
    qa::Script s;
    // The curve is edited first, so that there is a change which Cancel has to throw away.
    s.inspect([] { Running()->editor().Mirror(RemapCurve::kMirrorVertical); }).click(qvp::IDCANCEL);
    EXPECT_EQ(Run(s, r), QVDLG_CANCEL);
    EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
}

TEST_F(RemapFixture, ChannelTwoOpensOnGreenDrawnGreen)
{
    QvRemapIntensityParams r = IntensityRecord(kPreviews, 2);
    qa::Script s;
    s.inspect([] {
         EXPECT_EQ(Selection(kI.channel_list), 2);
         // SetCurveColor returns the colour used so far. Setting the colour that is expected
         // anyway reads it without changing the picture.
         EXPECT_EQ(Running()->editor().SetCurveColor(0x00FF00), 0x00FF00u);  // it was green already
         // A new dialog has nothing to reset, and its Curve Points mode takes no factor.
         EXPECT_FALSE(Enabled(kI.reset));
         EXPECT_FALSE(Enabled(kI.reset_all));
         EXPECT_FALSE(Enabled(kI.factor));
     }).click(qvp::IDCANCEL);
    EXPECT_EQ(Run(s, r), QVDLG_CANCEL);
}

TEST_F(RemapFixture, ApplyRemapsTheHostAndLeavesTheTableFields)
{
    // With the apply flag the result goes into the host bitmap, and no tables are handed back. The
    // marker pointer and the length of 77 show whether the record was written to.
    QvRemapIntensityParams r = IntensityRecord(QVDLG_FLAG_APPLY | kPreviews, 0);
    r.master = reinterpret_cast<int32_t*>(0x5678);
    r.length = 77;
    QVCOLORREF before = 0, after = 0;
    // Has to be read before Run, which changes the host in place.
    qvk_get_pixel(&host, 10, 30, &before, nullptr);
    qa::Script s;
    // Channel 0 is the master curve, so one flip acts on red, green and blue together.
    s.click(kI.flip_vertical).wait(100).click(qvp::IDOK);
    ASSERT_EQ(Run(s, r), QVDLG_OK);
    EXPECT_EQ(r.master, reinterpret_cast<int32_t*>(0x5678));
    EXPECT_EQ(r.red, nullptr);
    EXPECT_EQ(r.length, 77);
    qvk_get_pixel(&host, 10, 30, &after, nullptr);
    // The flipped identity maps v to 255 - v: a byte of 40 becomes 215. The three shifts pick the
    // colour bytes one after another.
    for (int shift : {0, 8, 16})  // every channel inverted
        EXPECT_EQ(((after >> shift) & 0xFF), 255 - ((before >> shift) & 0xFF)) << shift;
}

TEST_F(RemapFixture, ARedCurveStaysWhenSwitchingToGreenAndBack)
{
    QvRemapIntensityParams r = IntensityRecord(kPreviews, 1);
    qa::Script s;
    // The dialog opened on channel 1, so the flip changes the red curve.
    s.click(kI.flip_vertical)
        .inspect([] {
            // The edit has made the channel differ from its default, which enables Reset.
            EXPECT_TRUE(Enabled(kI.reset));
            Select(kI.channel_list, 2);
            const RemapCurve& green = Running()->curve(2);
            // Both the stored curve and the points on screen are checked, as the editor could
            // still be showing red.
            EXPECT_EQ(green.points()[0].y, 0);  // green's own identity
            EXPECT_EQ(Running()->editor().plot_points()[0].y, 0);
            Select(kI.channel_list, 1);
            EXPECT_EQ(Running()->curve(1).points()[0].y, 255);
            // Plot coordinates grow with the value: 0 is drawn at 0 and the top value 255 at the
            // full height of the plot.
            EXPECT_EQ(Running()->editor().plot_points()[0].y, Running()->editor().geometry().height);
        })
        .click(qvp::IDOK);
    ASSERT_EQ(Run(s, r), QVDLG_OK);
    EXPECT_EQ(r.channel, 1);
    // The edit made before the two switches must reach the table that OK hands back, and green
    // must not have picked it up.
    EXPECT_EQ(Block(r.red, 256)[0], 255u);
    EXPECT_EQ(Block(r.green, 256), Identity(256));
    for (int32_t* t : {r.master, r.red, r.green, r.blue})
        Free(t);
}

TEST_F(RemapFixture, ModesSetTheFactorRangeAndTheFlips)
{
    QvRemapIntensityParams r = IntensityRecord(kPreviews);
    qa::Script s;
    s.inspect([] {
         // One row for each entry of the mode list, going through both function modes before the
         // point modes. The zeros in the last two rows are not checked, since the factor box is
         // disabled there.
         struct Case {
             int position, mode, minimum, maximum;
             bool flips;
         } cases[] = {{2, 2, -100, 100, false}, {3, 3, 0, 100, false}, {1, 4, 0, 0, true}, {0, 1, 0, 0, true}};
         for (const Case& c : cases) {
             Select(kI.mode_list, c.position);
             CQVRemapDialog* d = Running();
             EXPECT_EQ(d->current_mode(), c.mode);
             EXPECT_EQ(d->curve(0).mode(), c.mode);
             // Flips and factor exclude each other: a function mode has a factor and no movable
             // points, a point mode the reverse.
             EXPECT_EQ(Enabled(kI.flip_both), c.flips);
             EXPECT_EQ(Enabled(kI.flip_vertical), c.flips);
             EXPECT_EQ(Enabled(kI.factor), !c.flips);
             auto* combo = dynamic_cast<CQVValueCombo*>(qvp::fw::WindowObject::FromHandlePermanent(qa::FindById(kI.factor)));
             // The cast gives null if the control is not of this class. A fatal check in a lambda
             // leaves the lambda and not the test.
             ASSERT_NE(combo, nullptr);
             if (!c.flips) {
                 EXPECT_EQ(combo->minimum(), c.minimum);
                 EXPECT_EQ(combo->maximum(), c.maximum);
                 // Exponential and Logarithm follow each other here, and the factor must be 1 on
                 // entry to both.
                 EXPECT_EQ(d->curve(0).factor(), 1);
             }
         }
     }).click(qvp::IDCANCEL);
    EXPECT_EQ(Run(s, r), QVDLG_CANCEL);
}

TEST_F(RemapFixture, ResetKeepsLogarithmAndResetAllGoesBackToCurvePoints)
{
    QvRemapIntensityParams r = IntensityRecord(kPreviews);
    qa::Script s;
    // Position 3 in the mode list is Logarithm. Typing the factor must update curve and table at
    // once, without OK.
    TypeFactor(s, 3, "60")
        .inspect([] {
            EXPECT_EQ(Running()->curve(0).factor(), 60);
            // A Logarithm with a positive factor rises fast at the start, so the middle entry lies
            // above the straight line.
            EXPECT_EQ(Running()->table(0)[128] > 128, true);
            EXPECT_TRUE(Enabled(kI.reset));
        })
        .click(kI.reset)
        .inspect([] {
            EXPECT_EQ(Running()->curve(0).mode(), 3);
            EXPECT_EQ(Running()->curve(0).factor(), 1);
            // Logarithm with factor 1 right after a reset counts as unedited, although it is not
            // the default mode.
            EXPECT_FALSE(Enabled(kI.reset));
            // Leaves channel 0 in Logarithm and changes a second channel, so that Reset All has
            // work to do on a channel that is not shown.
            Select(kI.channel_list, 3);
            Select(kI.mode_list, 1);
        })
        .click(kI.reset_all)
        .inspect([] {
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(Running()->curve(c).mode(), 1) << c;
            // The list must follow the reset of the shown channel, which was in Line Points.
            EXPECT_EQ(Selection(kI.mode_list), 0);
            EXPECT_FALSE(Enabled(kI.reset_all));
        })
        .click(qvp::IDCANCEL);
    EXPECT_EQ(Run(s, r), QVDLG_CANCEL);
}

TEST_F(RemapFixture, NamingTheCurrentExponentialSetsTheFactorBackToOne)
{
    QvRemapIntensityParams r = IntensityRecord(kPreviews);
    qa::Script s;
    TypeFactor(s, 2, "50")
        .inspect([] {
            EXPECT_EQ(Running()->curve(0).factor(), 50);
            const uint32_t bent = Running()->table(0)[128];
            // With factor 50 the middle entry falls well below the 128 of a straight line.
            EXPECT_LT(bent, 100u);
            // ChangeMode keeps the factor when the mode stays the same, so the return to 1 in this
            // case is a rule of the dialog and not of the curve.
            Select(kI.mode_list, 2);  // Exponential again
            EXPECT_EQ(Running()->curve(0).factor(), 1);
            // Factor 1 bends the curve less, so the entry has to rise again. This shows that the
            // table was rebuilt too.
            EXPECT_GT(Running()->table(0)[128], bent);
            // Both buttons stay enabled after this choice, even though the factor is back at 1.
            EXPECT_TRUE(Enabled(kI.reset));
            EXPECT_TRUE(Enabled(kI.reset_all));
        })
        .click(qvp::IDCANCEL);
    EXPECT_EQ(Run(s, r), QVDLG_CANCEL);
}

TEST_F(RemapFixture, TheAfterPreviewFollowsOnlyTheSelectedChannel)
{
    QvRemapIntensityParams r = IntensityRecord(kPreviews, 1);
    qa::Script s;
    // The waits after the flip and after the change of channel give the preview time to be redrawn
    // before its pixels are read.
    s.click(kI.flip_vertical)
        .wait(200)
        .inspect([this] {
            // The same position is read in the host and in the preview, so the two colours can be
            // compared directly. The host itself stays as it was, because changes go to a separate
            // bitmap.
            QVCOLORREF in = 0, out = 0;
            qvk_get_pixel(&host, 5, 40, &in, nullptr);
            qvk_get_pixel(&Running()->after_bitmap().Record()[0], 5, 40, &out, nullptr);
            EXPECT_EQ(QV_GetRValue(out), 255 - QV_GetRValue(in));  // red inverted
            EXPECT_EQ(QV_GetGValue(out), QV_GetGValue(in));
            Select(kI.channel_list, 2);
        })
        .wait(200)
        .inspect([this] {
            // Selecting green redraws the preview from green's curve. Red is still flipped in its
            // own curve and would show up here if the channels were combined.
            QVCOLORREF in = 0, out = 0;
            qvk_get_pixel(&host, 5, 40, &in, nullptr);
            qvk_get_pixel(&Running()->after_bitmap().Record()[0], 5, 40, &out, nullptr);
            EXPECT_EQ(out, in);  // green's identity alone: the red edit is not shown
        })
        .click(qvp::IDCANCEL);
    EXPECT_EQ(Run(s, r), QVDLG_CANCEL);
}

TEST_F(RemapFixture, SaveThenLoadRoundTripsEveryChannel)
{
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "remap_round.qri").string();
    // A file left by an earlier run would satisfy the check for existence even if saving had
    // failed.
    std::filesystem::remove(path);
    QvRemapIntensityParams r = IntensityRecord(kPreviews, 0);
    // Declared outside the steps because one step fills it and a later one compares with it. The
    // steps hold it and the path by reference, so both must live until Run returns.
    std::array<RemapCurve, 4> saved{RemapCurve(256), RemapCurve(256), RemapCurve(256), RemapCurve(256)};
    qa::Script s;
    // Three channels get different edits: master is flipped, red becomes a flipped Line Points
    // curve and blue an Exponential one. Green stays at its default. The answers for the file
    // dialog are queued before the click that opens it, as the click cannot finish while the
    // dialog waits.
    s.click(kI.flip_vertical)
        .inspect([] { Select(kI.channel_list, 1); Select(kI.mode_list, 1); })
        .click(kI.flip_horizontal)
        .inspect([] { Select(kI.channel_list, 3); Select(kI.mode_list, 2); })
        .answer("file", {qvp::IDOK, path, 0})
        .click(kI.save)
        .inspect([&] {
            // Without a file the load further down would have nothing to read, so this step ends
            // here.
            ASSERT_TRUE(std::filesystem::exists(path));
            for (int c = 0; c < 4; ++c)
                saved[static_cast<size_t>(c)] = Running()->curve(c);
        })
        .click(kI.reset_all)
        .inspect([] { EXPECT_EQ(Running()->curve(3).mode(), 1); })
        .answer("file", {qvp::IDOK, path, 0})
        .click(kI.load)
        .inspect([&] {
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(Running()->curve(c), saved[static_cast<size_t>(c)]) << c;
            // The tables must be rebuilt from the loaded curves; an Exponential curve starts at 0.
            EXPECT_EQ(Running()->table(3)[0], 0u);
            // The shown mode has to follow the load as well, since Reset All had put it back to
            // Curve Points.
            EXPECT_EQ(Running()->current_mode(), 2);  // channel 3 is shown: Exponential
        })
        .click(qvp::IDCANCEL);
    EXPECT_EQ(Run(s, r), QVDLG_CANCEL);
}

TEST_F(RemapFixture, MaskLowEqualHighMasksNothing)
{
    QvRemapHueParams h = HueRecord(0);
    qa::Script s;
    // The range includes its low end but not its high end, so from 100 to 100 it holds no entry
    // and the whole mask is 0.
    s.inspect([] { Running()->SetMask(100, 100); }).click(qvp::IDOK);
    ASSERT_EQ(Run(s, h), QVDLG_OK);
    EXPECT_EQ(Block(h.mask, 256), std::vector<uint32_t>(256, 0));
    for (int32_t* t : {h.mask, h.hue, h.saturation, h.value})
        Free(t);
}

TEST_F(RemapFixture, TheMaskThumbDraggedByThePointerNarrowsTheMask)
{
    QvRemapHueParams h = HueRecord(kPreviews);
    qa::Script s;
    // Where to grab the thumb depends on the layout of the open dialog. The step therefore
    // measures it first and adds the drag to the running script.
    s.inspect([](qa::Script& more) {
         auto* slider = dynamic_cast<CQVMultiThumbSlider*>(qvp::fw::WindowObject::FromHandlePermanent(qa::FindById(kH.mask)));
         ASSERT_NE(slider, nullptr);
         // Thumb 1 is the high end of the mask; the low end has to stay at 0.
         const qvp::RECT thumb = slider->ThumbAt(1).body;
         const int x = (thumb.left + thumb.right) / 2, y = (thumb.top + thumb.bottom) / 2;
         // The middle of the thumb is the starting point, and the height stays the same during the
         // drag. Both positions count from the corner of the slider.
         more.drag(qa::Target(kH.mask).at(x, y), qa::Target(kH.mask).at(slider->PixelOfValue(128.0), y));
     })
        .inspect([] {
            CQVRemapDialog* d = Running();
            EXPECT_EQ(d->mask_low(), 0);
            // A pixel can stand for more than one value, so the thumb may land up to 2 away from
            // 128. The checks below use the value it really reached.
            EXPECT_NEAR(d->mask_high(), 128, 2);
            EXPECT_EQ(d->mask_table()[0], 1u);
            // The entry at the high end is the first one outside the mask, and the one before it
            // is the last inside.
            EXPECT_EQ(d->mask_table()[static_cast<size_t>(d->mask_high())], 0u);
            EXPECT_EQ(d->mask_table()[static_cast<size_t>(d->mask_high() - 1)], 1u);
            // Remap Hue draws every channel's curve white.
            Select(kH.channel_list, 1);
            // The returned colour is the one in use before the call, so this reads white for
            // channel 1, which Remap Intensity would not draw white.
            EXPECT_EQ(d->editor().SetCurveColor(0xFFFFFF), 0xFFFFFFu);
        })
        .click(qvp::IDOK);
    ASSERT_EQ(Run(s, h), QVDLG_OK);
    const std::vector<uint32_t> mask = Block(h.mask, 256);
    EXPECT_EQ(mask[0], 1u);
    // 200 lies above the new high end, which is at most 130, so the drag must have reached the
    // table handed back.
    EXPECT_EQ(mask[200], 0u);
    for (int32_t* t : {h.mask, h.hue, h.saturation, h.value})
        Free(t);
}

TEST_F(RemapFixture, ReadoutFollowsThePointerInPlotPixels)
{
    QvRemapIntensityParams r = IntensityRecord(kPreviews);
    qa::Script s;
    // The move is added from inside a step because the plot's place on screen is known once the
    // dialog is open.
    s.inspect([](qa::Script& more) { more.move(AtPlot(kI.editor, 40, 25)); })
        .inspect([] {
            EXPECT_EQ(qa::Text(kI.readout_x), "X:40");
            // The readout gives 24 for the 25 passed to AtPlot, while X stays the same 40.
            EXPECT_EQ(qa::Text(kI.readout_y), "Y:24");
        })
        .click(qvp::IDCANCEL);
    EXPECT_EQ(Run(s, r), QVDLG_CANCEL);
}

TEST_F(RemapFixture, ABadFileForLoadIsRefusedWithItsMessage)
{
    const auto dir = std::filesystem::path(::testing::TempDir());
    const std::string hue_file = (dir / "hue_for_intensity.qrh").string();
    const std::string bad_length = (dir / "length_1024.qri").string();
    {
        // A sound file of the wrong kind. It fails at the header, before any curve content, so
        // loading it must leave the curves alone.
        std::array<RemapCurve, 3> c{RemapCurve(256), RemapCurve(256), RemapCurve(256)};
        const std::vector<uint8_t> bytes = CurveFileBytes(kHueCurveFile, 256, c);
        std::ofstream(hue_file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // CurveFileBytes writes the length it is given without checking it. The header is right,
        // so the refusal comes at the length of 1024, and that one does reset the curves.
        std::array<RemapCurve, 4> d{RemapCurve(1024), RemapCurve(1024), RemapCurve(1024), RemapCurve(1024)};
        const std::vector<uint8_t> wrong = CurveFileBytes(kIntensityCurveFile, 1024, d);
        std::ofstream(bad_length, std::ios::binary).write(reinterpret_cast<const char*>(wrong.data()), std::streamsize(wrong.size()));
    }
    QvRemapIntensityParams r = IntensityRecord(kPreviews, 2);
    qa::Script s;
    // The flip gives channel 2 a first y of 255. That value tells a kept curve from a reset one
    // after each load.
    s.click(kI.flip_vertical)
        .answer("file", {qvp::IDOK, hue_file, 0})
        .answer("messagebox", {qvp::IDOK, "", 0})
        .click(kI.load)
        .inspect([] {
            const auto boxes = qa::MessageBoxesShown();
            // Fatal, because back() on an empty list is undefined.
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(boxes.back().text, "This file is not a valid intensity curve file.");
            EXPECT_EQ(Running()->curve(2).points()[0].y, 255);  // unchanged: still flipped
        })
        .answer("file", {qvp::IDOK, bad_length, 0})
        .answer("messagebox", {qvp::IDOK, "", 0})
        .click(kI.load)
        .inspect([] {
            // The second file resets the curve. The points in the editor and the table must
            // follow, or the dialog would go on showing the flipped curve.
            EXPECT_EQ(Running()->curve(2).points()[0].y, 0);  // reset as Reset All does
            EXPECT_EQ(Running()->editor().plot_points()[0].y, 0);
            EXPECT_EQ(Running()->table(2), Identity(256));
        })
        .click(qvp::IDCANCEL);
    EXPECT_EQ(Run(s, r), QVDLG_CANCEL);
}

}  // namespace
}  // namespace qvdlg::testing
