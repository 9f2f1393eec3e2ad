// The flag set-up and layout of the processing dialog base: which toolbar buttons each
// flag combination keeps, what F6 does, no viewers without 0x4, the Help button and the
// OK/Cancel places with and without a help callback, and the zoom choice round trip.
#include "qvdlg/framework/processing_dialog_fixture.h"

#include <vector>

#include "platform/core/virtual_keys.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"

namespace qvdlg::testing {
namespace {

namespace qa = qvp::automation;

// Opens the test dialog once or more per test with chosen flag bits, and reads its controls while
// it is up. A script is queued first, and its steps take effect only inside Run, so the lambdas
// capture locals by reference and the checks after Run read what they stored. Each script ends by
// clicking OK or Cancel, because Run returns only once the dialog has closed. Help is a do-nothing
// callback: the test that uses it depends on the pointer being non-null, not on a call.
int32_t Help(int32_t, int32_t, void*) { return 1; }

// Walks the bar by index, so comparing the result checks order and separators as well as presence.
// An empty bar gives an empty vector.
std::vector<unsigned> Buttons(CQVToolBar& bar)
{
    std::vector<unsigned> ids;
    for (int i = 0; i < bar.ButtonCount(); ++i)
        ids.push_back(bar.ItemId(i));  // 0 for the separator
    return ids;
}

// One row of the table: the flags put in the record, the button IDs expected from left to right,
// and whether the bar shows at all. The name becomes the suffix of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct ToolbarCase {
    const char* name;
    uint32_t flags;
    std::vector<unsigned> buttons;
    bool toolbar_visible;
};

// The dialog fixture is a plain test class, so the parameter access has to come from the second
// base.
class ProcessingFlags : public ProcessingDialogFixture, public ::testing::WithParamInterface<ToolbarCase> {};

TEST_P(ProcessingFlags, ToolbarKeepsTheButtonsTheFlagsAskFor)
{
    const ToolbarCase& c = GetParam();
    qa::Script s;
    s.wait(20).inspect([&] {
        TestSolarizeDialog* d = TestSolarizeDialog::current();
        // A failed assertion leaves only this lambda; the Cancel click queued below still closes
        // the dialog.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(Buttons(d->toolbar()), c.buttons);
        EXPECT_EQ(qa::IsVisible(CQVProcessingDialog::kToolbarId), c.toolbar_visible);
        EXPECT_TRUE(qa::IsVisible(CQVProcessingDialog::kBeforeViewerId));
        EXPECT_TRUE(qa::IsVisible(kBeforeLabel));
    });
    s.click(qvp::IDCANCEL);
    QvSliderParams rec = Record(c.flags);
    EXPECT_EQ(Run(s, rec), QVDLG_CANCEL);
}

// Each row includes 0x4, since the test expects the Before viewer. The separator 0 appears only
// when buttons remain on both sides of it: 0x4 | 0x10 gives 26202 alone. Bit 0x40 counts only
// together with 0x20, so 0x4 | 0x8 | 0x40 leaves just 26200 and 26201.
INSTANTIATE_TEST_SUITE_P(
    Combinations, ProcessingFlags,
    ::testing::Values(ToolbarCase{"previews_only", 0x4, {}, false},
                      ToolbarCase{"zoom", 0x4 | 0x8, {26200, 26201}, true},
                      ToolbarCase{"zoom_send_original", 0x4 | 0x8 | 0x20 | 0x40, {26200, 26201, 0, 26203, 26212}, true},
                      ToolbarCase{"live_only", 0x4 | 0x10, {26202}, true},
                      ToolbarCase{"original_alone_dropped", 0x4 | 0x8 | 0x40, {26200, 26201}, true},
                      ToolbarCase{"everything", 0x4 | 0x8 | 0x10 | 0x20 | 0x40, {26200, 26201, 0, 26202, 26203, 26212}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProcessingDialogFixture, SendOriginalIsEnabledOnlyAfterSendPreview)
{
    qa::Script s;
    // Both start at the opposite of the expected value, so a step that never ran fails the test.
    bool before = true, after = false;
    s.wait(20).inspect([&] { before = TestSolarizeDialog::current()->toolbar().IsButtonEnabled(26212); });
    s.click(qa::Target::Id(CQVProcessingDialog::kToolbarId).at(0, 0));  // nothing there
    // The button's rectangle is known only once the dialog is open, so this step computes it and
    // adds the click to the script from within. The added steps need the dialog, so they have to
    // run before the Cancel click queued below.
    s.inspect([&](qa::Script& more) {
        CQVToolBar& bar = TestSolarizeDialog::current()->toolbar();
        const qvp::RECT r = bar.ItemRect(bar.CommandToIndex(26203));
        more.click(qa::Target::Id(CQVProcessingDialog::kToolbarId).at((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        more.inspect([&] { after = TestSolarizeDialog::current()->toolbar().IsButtonEnabled(26212); });
    });
    s.click(qvp::IDCANCEL);
    QvSliderParams rec = Record(0x4 | 0x8 | 0x20 | 0x40);
    EXPECT_EQ(Run(s, rec), QVDLG_CANCEL);
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
}

TEST_F(ProcessingDialogFixture, F6TogglesFitOnlyWithZoomButtons)
{
    for (const uint32_t flags : {0x4u | 0x8u, 0x4u}) {
        qa::Script s;
        int zoom_before = 0, zoom_after = 0;
        bool fit = false;
        s.wait(20).inspect([&] { zoom_before = TestSolarizeDialog::current()->zoom_choice(); });
        s.key(qvp::VK_F6).inspect([&] {
            TestSolarizeDialog* d = TestSolarizeDialog::current();
            zoom_after = d->zoom_choice();
            // Read along with the zoom choice to show that the viewer followed it, not just the
            // stored number.
            fit = d->before_viewer().fit_mode();
        });
        s.click(qvp::IDCANCEL);
        QvSliderParams rec = Record(flags);
        EXPECT_EQ(Run(s, rec), QVDLG_CANCEL);
        EXPECT_EQ(zoom_before, 0);
        // 0xC & 0x8 is 8, which converts to true, so choice 1 and a fitted viewer are expected;
        // 0x4 & 0x8 is 0, so F6 must change nothing.
        const bool zoom_buttons = flags & 0x8;
        EXPECT_EQ(zoom_after, zoom_buttons ? 1 : 0) << flags;
        EXPECT_EQ(fit, zoom_buttons) << flags;
    }
}

TEST_F(ProcessingDialogFixture, WithoutPreviewsTheDialogShrinksAroundItsSettings)
{
    qa::Script s;
    s.wait(20).inspect([&] {
        TestSolarizeDialog* d = TestSolarizeDialog::current();
        EXPECT_FALSE(qa::IsVisible(CQVProcessingDialog::kBeforeViewerId));
        EXPECT_FALSE(qa::IsVisible(CQVProcessingDialog::kAfterViewerId));
        EXPECT_FALSE(qa::IsVisible(CQVProcessingDialog::kToolbarId));
        EXPECT_EQ(qa::FindById(CQVProcessingDialog::kStatusBarId), nullptr);  // destroyed
        EXPECT_FALSE(d->previews_on());
        // The visible controls' bounds plus 5 pixels are exactly the client area.
        const qvp::RECT client = d->GetClientRect();
        qvp::RECT bounds{};
        bool any = false;
        for (int id : {kThresholdEdit, static_cast<int>(qvp::IDOK), static_cast<int>(qvp::IDCANCEL)}) {
            qvp::RECT r = qa::Rect(id);
            // The rectangle arrives in screen coordinates and is mapped to the dialog's client
            // area as two points, its top left and bottom right corners, hence the count of 2.
            qvp::MapWindowPoints(nullptr, d->hwnd(), reinterpret_cast<qvp::POINT*>(&r), 2);
            // The first rectangle seeds the bounds, so the zero-initialised one never counts as a
            // control at the origin.
            if (!any)
                bounds = r;
            qvp::UnionRect(&bounds, &bounds, &r);
            any = true;
        }
        // The margin is measured from the rightmost control: a right edge at 200 requires a client
        // width of 205.
        EXPECT_EQ(bounds.right + 5, client.right);
        EXPECT_GE(bounds.left, 5);
        EXPECT_EQ(bounds.top, 5);  // the threshold label (ID -1) does not count; the edit is highest
    });
    s.click(qvp::IDCANCEL);
    QvSliderParams rec = Record(0);
    rec.bitmap = nullptr;  // flags 0 with no bitmap is accepted
    EXPECT_EQ(Run(s, rec), QVDLG_CANCEL);
}

TEST_F(ProcessingDialogFixture, HelpShownWithACallbackElseOkAndCancelMoveDown)
{
    // These outlive both runs, because the places from the dialog with a callback are compared
    // with those from the dialog without one.
    qvp::RECT ok_with{}, cancel_with{}, ok_without{};
    bool help_with = false, help_without = true;
    for (const bool callback : {true, false}) {
        qa::Script s;
        s.wait(20).inspect([&] {
            const qvp::HWND dialog = TestSolarizeDialog::current()->hwnd();
            qvp::RECT ok = qa::Rect(qvp::IDOK), cancel = qa::Rect(qvp::IDCANCEL);
            // Client coordinates make the two runs comparable wherever each dialog opens on the
            // screen.
            qvp::MapWindowPoints(nullptr, dialog, reinterpret_cast<qvp::POINT*>(&ok), 2);
            qvp::MapWindowPoints(nullptr, dialog, reinterpret_cast<qvp::POINT*>(&cancel), 2);
            if (callback) {
                ok_with = ok;
                cancel_with = cancel;
                help_with = qa::IsVisible(qvp::IDHELP);
            } else {
                ok_without = ok;
                help_without = qa::IsVisible(qvp::IDHELP);
            }
        });
        s.click(qvp::IDCANCEL);
        QvSliderParams rec = Record(0x4 | 0x8);
        rec.help = callback ? &Help : nullptr;
        EXPECT_EQ(Run(s, rec), QVDLG_CANCEL);
    }
    EXPECT_TRUE(help_with);
    EXPECT_FALSE(help_without);
    // OK takes Cancel's place in the client area.
    EXPECT_EQ(ok_without.bottom, cancel_with.bottom);
    EXPECT_EQ(ok_without.left, cancel_with.left);
}

TEST_F(ProcessingDialogFixture, ZoomChoiceOneStartsFittedAndIsWrittenBack)
{
    qa::Script s;
    bool fitted = false;
    s.wait(20).inspect([&] { fitted = TestSolarizeDialog::current()->before_viewer().fit_mode(); });
    s.click(qvp::IDOK);
    // The third argument is the zoom choice the dialog starts from.
    QvSliderParams rec = Record(0x4 | 0x8, 0, 1);
    EXPECT_EQ(Run(s, rec), QVDLG_OK);
    EXPECT_TRUE(fitted);
    EXPECT_EQ(rec.zoom, 1);

    // Switching to actual size (F6) writes 0.
    qa::Script s2;
    // The record starts at 1 again, so the 0 found afterwards can only have been written by the
    // dialog. That also shows the 1 above was not merely left untouched by a dialog that never
    // writes the field.
    s2.wait(20).key(qvp::VK_F6).click(qvp::IDOK);
    QvSliderParams rec2 = Record(0x4 | 0x8, 0, 1);
    EXPECT_EQ(Run(s2, rec2), QVDLG_OK);
    EXPECT_EQ(rec2.zoom, 0);
}

}  // namespace
}  // namespace qvdlg::testing
