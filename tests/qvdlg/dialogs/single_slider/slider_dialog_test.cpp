// The seven single-slider dialogs end to end through their exports: what each shows, how
// the record is read and written, the preview and the host's bitmap processed with the
// member's own operation, typing and leaving the box, and the track bar.
#include "qvdlg/dialogs/single_slider/slider_fixture.h"

#include <vector>

#include "platform/core/input.h"
#include "platform/core/virtual_keys.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/system/clipboard.h"
#include "qvdlg/framework/kernel_texts.h"
#include "support/host_bitmaps.h"

namespace qvdlg::testing {
namespace {

namespace qa = qvp::automation;

std::vector<uint8_t> Pixels(const QvBitmap& b) { return PixelBytes(b); }

// The member's operation applied directly to a copy of `source`.
std::vector<uint8_t> Expected(const QvBitmap& source, const SliderMember& m, int value)
{
    QvBitmap copy{};
    EXPECT_EQ(qvk_copy_bitmap(&copy, &source, 164), QV_SUCCESS);
    EXPECT_EQ(m.operation(&copy, value), QV_SUCCESS);
    std::vector<uint8_t> out = Pixels(copy);
    qvk_free_bitmap(&copy);
    return out;
}

// A value inside each member's range that changes the picture.
int SomeValue(const SliderMember& m) { return m.minimum < 0 ? m.maximum * 3 / 10 : (m.minimum + m.maximum) / 3; }

class SliderEveryMember : public SliderFixture, public ::testing::WithParamInterface<SliderCase> {};

// Texts, previews and a PNG of each dialog; OK with flag bit 0 processes the host's bitmap as
// the operation itself does, and the value and zoom choice come back.
TEST_P(SliderEveryMember, ShowsItsTextsAndOkProcessesTheHostBitmap)
{
    const SliderCase& c = GetParam();
    const SliderMember& m = c.member();
    const int value = SomeValue(m);
    const std::vector<uint8_t> expected = Expected(host, m, value);
    qa::Script s;
    s.wait(50).inspect([&] {
        CQVSingleSliderDialog* d = Running();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(qa::Text(qa::Target::ActiveDialog()), KernelText(m.title_string));
        EXPECT_EQ(qa::Text(m.group_id), KernelText(m.group_string));
        EXPECT_EQ(qa::Text(m.before_label_id), KernelText(text::kBefore));
        EXPECT_EQ(qa::Text(m.after_label_id), KernelText(text::kAfter));
        EXPECT_EQ(qa::Text(qvp::IDOK), KernelText(text::kOk));
        EXPECT_TRUE(qa::IsVisible(CQVProcessingDialog::kAfterViewerId));
        EXPECT_EQ(qa::Text(m.edit_id), std::to_string(value));
        EXPECT_EQ(TrackBarPosition(m), value);
        EXPECT_EQ(d->refreshes_done(), 1);
        EXPECT_EQ(Pixels(*d->after_bitmap().Record()), expected);
    });
    s.snapshot(qa::Target::ActiveDialog(), ::testing::TempDir() + "slider_" + c.name + ".png").click(qvp::IDOK);
    QvSliderParams rec = Record(0x5 | 0x8, value, 1);
    EXPECT_EQ(Run(c, s, rec), QVDLG_OK);
    EXPECT_EQ(rec.value, value);
    EXPECT_EQ(rec.zoom, 1);
    EXPECT_EQ(Pixels(host), expected);
}

// Without flag bit 0 OK leaves the host's pixels alone.
TEST_P(SliderEveryMember, OkWithoutApplyLeavesTheHostBitmap)
{
    const SliderCase& c = GetParam();
    const std::vector<uint8_t> before = Pixels(host);
    qa::Script s;
    s.click(c.member().trackbar_id).click(qvp::IDOK);
    QvSliderParams rec = Record(0x4, SomeValue(c.member()));
    EXPECT_EQ(Run(c, s, rec), QVDLG_OK);
    EXPECT_EQ(Pixels(host), before);
}

// Moving the track bar to where the value already is asks for no refresh; moving it away
// shows the new value in the box with one refresh.
TEST_P(SliderEveryMember, TrackBarRefreshesOnlyWhenTheValueChanges)
{
    const SliderCase& c = GetParam();
    const SliderMember& m = c.member();
    qa::Script s;
    s.wait(20).key(qvp::VK_TAB).key(qvp::VK_HOME).wait(20).inspect([&] {
        EXPECT_EQ(qa::Focus(), qa::FindById(m.trackbar_id));
        EXPECT_EQ(Refreshes(), 1);
    });
    s.key(qvp::VK_END).wait(20).inspect([&] {
        EXPECT_EQ(Refreshes(), 2);
        EXPECT_EQ(qa::Text(m.edit_id), std::to_string(m.maximum));
    });
    s.click(qvp::IDOK);
    QvSliderParams rec = Record(0x4, m.minimum);
    EXPECT_EQ(Run(c, s, rec), QVDLG_OK);
    EXPECT_EQ(rec.value, m.maximum);
}

// One past the maximum typed, then OK or Cancel clicked with press and release arriving
// together: the box corrects itself as it loses the focus and the click still counts. OK
// writes back and applies the maximum; Cancel keeps the record and the host's bitmap.
TEST_P(SliderEveryMember, ClickThatTakesTheFocusFromACorrectedBoxIsNotLost)
{
    const SliderCase& c = GetParam();
    const SliderMember& m = c.member();
    MakeHost(400, 300);  // a computation long enough to pump
    const std::vector<uint8_t> original = Pixels(host), at_maximum = Expected(host, m, m.maximum);
    for (const int command : {qvp::IDOK, qvp::IDCANCEL}) {
        SCOPED_TRACE(command);
        qa::Script s;
        s.wait(20).click(m.edit_id).key('A', qa::kCtrl).typeText(std::to_string(m.maximum + 1)).wait(20);
        s.click(command);
        QvSliderParams rec = Record(0x5, m.minimum);
        const bool ok = command == qvp::IDOK;
        EXPECT_EQ(Run(c, s, rec), ok ? QVDLG_OK : QVDLG_CANCEL);
        EXPECT_EQ(rec.value, ok ? m.maximum : m.minimum);
        EXPECT_EQ(Pixels(host), ok ? at_maximum : original);
        if (ok) {
            qvk_free_bitmap(&host);  // the next round starts from the same picture
            MakeHost(400, 300);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SliderDialogs, SliderEveryMember, ::testing::ValuesIn(kSliderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Out-of-range record values start at the minimum; Cancel answers 101 and leaves every byte.
TEST_F(SliderFixture, SliderReadInStartsOutOfRangeValuesAtTheMinimumAndCancelKeepsTheRecord)
{
    struct Row {
        uint32_t template_id;
        int record_value, shown;
    };
    const Row rows[] = {{12200, 300, 0}, {7500, -200, -180}, {10300, 1, 2}, {3100, 1000, 1000}, {3700, -1001, -1000},
                        {11500, -1000, -1000}, {7200, 1001, -1000}, {12200, 255, 255}};
    for (const Row& row : rows) {
        const SliderCase& c = CaseOf(row.template_id);
        qa::Script s;
        s.inspect([&] {
            EXPECT_EQ(qa::Text(c.member().edit_id), std::to_string(row.shown)) << c.name;
            EXPECT_EQ(TrackBarPosition(c.member()), row.shown) << c.name;
        });
        s.click(qvp::IDCANCEL);
        QvSliderParams rec = Record(0x7D, row.record_value);
        const QvSliderParams before = rec;
        EXPECT_EQ(Run(c, s, rec), QVDLG_CANCEL);
        EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0) << c.name;
    }
}

// The third 9 of 999 in Solarize's box changes nothing ("9" and "99" were values on the way);
// leaving the box writes 255, which sets the value and the track bar with exactly one refresh.
TEST_F(SliderFixture, SliderTypedValueOutsideTheRangeIsCorrectedWhenTheBoxLosesTheFocus)
{
    const SliderCase& c = CaseOf(12200);
    const SliderMember& m = c.member();
    int refreshes = 0;
    qa::Script s;
    s.wait(20).click(m.edit_id).key('A', qa::kCtrl).typeText("999").wait(20).inspect([&] {
        EXPECT_EQ(qa::Text(m.edit_id), "999");
        EXPECT_EQ(Running()->value(), 99);
        EXPECT_EQ(TrackBarPosition(m), 99);
        refreshes = Refreshes();
    });
    s.key(qvp::VK_TAB).wait(20).inspect([&] {
        EXPECT_EQ(qa::Text(m.edit_id), "255");
        EXPECT_EQ(Running()->value(), 255);
        EXPECT_EQ(TrackBarPosition(m), 255);
        EXPECT_EQ(Refreshes(), refreshes + 1);
    });
    s.click(qvp::IDOK);
    QvSliderParams rec = Record(0x4, 100);
    EXPECT_EQ(Run(c, s, rec), QVDLG_OK);
    EXPECT_EQ(rec.value, 255);
}

// A number typed inside the range takes effect at once, one refresh per change.
TEST_F(SliderFixture, SliderTypedValueInsideTheRangeMovesTheTrackBar)
{
    const SliderCase& c = CaseOf(10300);
    const SliderMember& m = c.member();
    qa::Script s;
    s.wait(20).click(m.edit_id).key('A', qa::kCtrl).typeText("17").wait(20).inspect([&] {
        EXPECT_EQ(Running()->value(), 17);
        EXPECT_EQ(TrackBarPosition(m), 17);
        EXPECT_EQ(Refreshes(), 2);  // "1" is below the range: only "17" counts
    });
    s.click(qvp::IDOK);
    QvSliderParams rec = Record(0x4, 2);
    EXPECT_EQ(Run(c, s, rec), QVDLG_OK);
    EXPECT_EQ(rec.value, 17);
}


int32_t StopEverything(int32_t, void*) { return -100; }

// At OK with flag bit 0 a bitmap the library refuses gives the library's own code, and the
// value and zoom choice are written back all the same.
TEST_F(SliderFixture, SliderRefusedBitmapAtOkGivesTheLibrarysCode)
{
    for (const SliderCase& c : kSliderCases) {
        const SliderMember& m = c.member();
        MakeHost(40, 30);
        host.size = 100;  // not a kernel record any more; the entry checks look only at its flags
        const int32_t expected = m.operation(&host, m.maximum);
        ASSERT_LT(expected, 0) << c.name;
        qa::Script s;
        s.click(m.trackbar_id).key(qvp::VK_END).click(qvp::IDOK);
        QvSliderParams rec = Record(0x1, m.minimum, 1);
        EXPECT_EQ(Run(c, s, rec), expected) << c.name;
        EXPECT_EQ(rec.value, m.maximum) << c.name;
        EXPECT_EQ(rec.zoom, 1) << c.name;
        host.size = 164;
    }
}

// The host's own status callback stopping the operation at OK is reported the same way.
TEST_F(SliderFixture, SliderOperationStoppedByTheHostAtOkGivesUserAbort)
{
    const SliderCase& c = CaseOf(3100);
    MakeHost(400, 300);
    qa::Script s;
    s.click(qvp::IDOK);
    QvSliderParams rec = Record(0x1, 500);
    QvStatusCallback old = nullptr;
    void* old_data = nullptr;
    qvk_set_status_callback(StopEverything, nullptr, &old, &old_data);
    const int32_t rc = Run(c, s, rec);
    qvk_set_status_callback(old, old_data, nullptr, nullptr);
    EXPECT_EQ(rc, QV_ERR_USER_ABORT);
    EXPECT_EQ(rec.value, 500);
}


// The minus sign: refused with a beep where the range has no negative values, taken where it
// has; letters beep; a paste of something that is not a number leaves the box alone.
TEST_F(SliderFixture, SliderEditBoxTakesOnlyNumbersTheRangeCanHold)
{
    for (const SliderCase& c : kSliderCases) {
        const SliderMember& m = c.member();
        const int start = m.maximum;
        size_t beeps = 0;
        std::string before_paste;
        qa::Script s;
        s.wait(20).click(m.edit_id).key('A', qa::kCtrl).inspect([&] { beeps = qa::BeepCount(); });
        if (!m.minus_allowed) {
            s.typeText("-").inspect([&] {
                EXPECT_EQ(qa::Text(m.edit_id), std::to_string(start)) << c.name;
                EXPECT_EQ(qa::BeepCount(), beeps + 1) << c.name;
            });
        } else {
            s.typeText(std::to_string(m.minimum)).inspect([&] {
                EXPECT_EQ(qa::Text(m.edit_id), std::to_string(m.minimum)) << c.name;
                EXPECT_EQ(Running()->value(), m.minimum) << c.name;
                EXPECT_EQ(TrackBarPosition(m), m.minimum) << c.name;
                EXPECT_EQ(qa::BeepCount(), beeps) << c.name;
            });
        }
        s.key('A', qa::kCtrl).typeText("x").inspect([&] {
            EXPECT_EQ(qa::BeepCount(), beeps + (m.minus_allowed ? 1 : 2)) << c.name;
            qvp::SetClipboardText("12ab");
            before_paste = qa::Text(m.edit_id);
        });
        s.key(qvp::VK_END).key('V', qa::kCtrl).inspect([&] { EXPECT_EQ(qa::Text(m.edit_id), before_paste) << c.name; });
        s.click(qvp::IDOK);
        QvSliderParams rec = Record(0, start);  // no previews: only the box matters here
        EXPECT_EQ(Run(c, s, rec), QVDLG_OK) << c.name;
        EXPECT_EQ(rec.value, m.minus_allowed ? m.minimum : start) << c.name;
    }
}


struct HelpCall {
    int32_t help_id = 0, control_id = 0;
};
int32_t RecordHelp(int32_t help_id, int32_t control_id, void* data)
{
    *static_cast<HelpCall*>(data) = {help_id, control_id};
    return 1;
}

// Without previews the dialog shrinks around the group box and the buttons; with a help
// callback the Help button is there and calls it with the member's help identifier.
TEST_F(SliderFixture, SliderWithoutPreviewsShrinksAndHelpReachesTheHost)
{
    const SliderCase& c = CaseOf(7500);
    HelpCall call;
    qa::Script s;
    s.inspect([&] {
        EXPECT_FALSE(qa::IsVisible(CQVProcessingDialog::kAfterViewerId));
        EXPECT_TRUE(qa::IsVisible(qvp::IDHELP));
        const QVRECT dialog = qa::Rect(qa::Target::ActiveDialog()), group = qa::Rect(c.member().group_id);
        EXPECT_LT(dialog.bottom - dialog.top, 2 * (group.bottom - group.top));
    });
    s.snapshot(qa::Target::ActiveDialog(), ::testing::TempDir() + "slider_Hue_compact.png").click(qvp::IDHELP);
    s.inspect([&] {
        EXPECT_EQ(call.help_id, 21);
        EXPECT_EQ(call.control_id, -1);
    });
    s.click(qvp::IDCANCEL);
    QvSliderParams rec = Record(0, 45);
    rec.bitmap = nullptr;
    rec.help = RecordHelp;
    rec.help_data = &call;
    EXPECT_EQ(Run(c, s, rec), QVDLG_CANCEL);
}

// F1 on every focusable control, the track bar included, reaches the host's help callback
// with the dialog's help identifier and the control's ID.
TEST_F(SliderFixture, SliderF1OnEveryControlReachesTheHost)
{
    const SliderCase& c = CaseOf(7500);
    const SliderMember& m = c.member();
    static std::vector<std::pair<int32_t, int32_t>> calls;
    calls.clear();
    qa::Script s;
    const int controls[] = {m.edit_id, m.trackbar_id, qvp::IDOK, qvp::IDCANCEL, qvp::IDHELP};
    for (const int id : controls)
        s.inspect([id] { qvp::SetFocus(qa::FindById(id)); }).key(qvp::VK_F1);
    s.click(qvp::IDCANCEL);
    QvSliderParams rec = Record(0x4, 45);
    rec.help = [](int32_t help_id, int32_t control_id, void*) -> int32_t {
        calls.emplace_back(help_id, control_id);
        return 1;
    };
    EXPECT_EQ(Run(c, s, rec), QVDLG_CANCEL);
    std::vector<std::pair<int32_t, int32_t>> expected;
    for (const int id : controls)
        expected.emplace_back(21, id);
    EXPECT_EQ(calls, expected);
}

// Enter straight after typing 999: the box loses the focus while OK hides the dialog, the
// clamped 255 is the value written back and the one applied to the host's bitmap.
TEST_F(SliderFixture, SliderEnterAfterTypingOutOfRangeAppliesTheClampedValue)
{
    const SliderCase& c = CaseOf(12200);
    const std::vector<uint8_t> expected = Expected(host, c.member(), 255);
    qa::Script s;
    s.wait(20).click(c.member().edit_id).key('A', qa::kCtrl).typeText("999").key(qvp::VK_RETURN);
    QvSliderParams rec = Record(0x5, 10);
    EXPECT_EQ(Run(c, s, rec), QVDLG_OK);
    EXPECT_EQ(rec.value, 255);
    EXPECT_EQ(Pixels(host), expected);
}

}  // namespace
}  // namespace qvdlg::testing
