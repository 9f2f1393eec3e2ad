// Help routing and tool tips of the processing dialog base: WM_HELP over a toolbar button
// names the button, the progress bar and the status bar have their own numbers, the Help
// button sends -1; tool-tip requests are answered from the dialog kernel's strings.
#include "qvdlg/framework/processing_dialog_fixture.h"

#include <vector>

#include "platform/controls/tooltip/tooltip_defs.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/messages.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/framework/kernel_texts.h"

namespace qvdlg::testing {
namespace {

namespace qa = qvp::automation;

// Sends help and tool-tip requests straight to the open dialog's window from inside script steps,
// so each answer is ready when SendMessage returns. Help requests come back through the callback
// in the record, which appends its arguments to this list. The list is global because the callback
// is a plain function, and it outlives a run, so a test must clear it before starting. The last
// test sends no request and looks only at where the focus ends up.
std::vector<std::pair<int32_t, int32_t>> g_calls;
int32_t RecordHelp(int32_t help_id, int32_t control, void*)
{
    g_calls.emplace_back(help_id, control);
    return 1;
}

// Builds the request as if the user had asked for help on the item at that point. The structure
// can live on the stack because SendMessage returns only after the dialog has handled it. The
// point must be in screen coordinates.
void SendHelp(qvp::HWND dialog, qvp::HWND item, qvp::POINT screen)
{
    qvp::HELPINFO info{};
    info.cbSize = sizeof info;
    info.iCtrlId = qvp::GetDlgCtrlID(item);
    info.hItemHandle = item;
    info.MousePos = screen;
    qvp::SendMessage(dialog, qvp::WM_HELP, 0, reinterpret_cast<qvp::LPARAM>(&info));
}

TEST_F(ProcessingDialogFixture, HelpNamesTheToolbarButtonProgressAndStatusBar)
{
    g_calls.clear();
    qa::Script s;
    s.wait(20).inspect([&] {
        TestSolarizeDialog* d = TestSolarizeDialog::current();
        CQVToolBar& bar = d->toolbar();
        const qvp::RECT fit = bar.ItemRect(bar.CommandToIndex(26201));
        qvp::POINT p{(fit.left + fit.right) / 2, (fit.top + fit.bottom) / 2};
        qvp::ClientToScreen(bar.hwnd(), &p);
        SendHelp(d->hwnd(), bar.hwnd(), p);
        // Flags 0x4 | 0x8 | 0x10 give the buttons 26200, 26201, 0, 26202, so index 2 is the
        // separator.
        const qvp::RECT sep = bar.ItemRect(2);
        qvp::POINT q{(sep.left + sep.right) / 2, (sep.top + sep.bottom) / 2};
        qvp::ClientToScreen(bar.hwnd(), &q);
        SendHelp(d->hwnd(), bar.hwnd(), q);  // a separator: the request's own ID
        const int pane = d->status_bar().CommandToIndex(21212);
        // From here on the window alone identifies the target, so the point can stay at 0, 0.
        SendHelp(d->hwnd(), d->status_bar().ProgressWindow(pane), {0, 0});
        SendHelp(d->hwnd(), d->status_bar().hwnd(), {0, 0});
        SendHelp(d->hwnd(), qa::FindById(kThresholdEdit), {0, 0});
    });
    // The Help button is clicked after the direct requests, which makes its -1 the last entry.
    s.click(qvp::IDHELP).click(qvp::IDCANCEL);
    QvSliderParams rec = Record(0x4 | 0x8 | 0x10);
    rec.help = &RecordHelp;
    EXPECT_EQ(Run(s, rec), QVDLG_CANCEL);
    const int32_t id = 18;  // Solarize's help identifier
    // Compared in order of arrival, so a missing, extra or swapped call fails. The separator
    // yields 26000, the toolbar's own ID, where the fit button yielded 26201.
    const std::vector<std::pair<int32_t, int32_t>> expected{
        {id, 26201}, {id, 26000}, {id, 26002}, {id, 26001}, {id, kThresholdEdit}, {id, -1}};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(ProcessingDialogFixture, ToolTipsComeFromTheKernelStrings)
{
    qa::Script s;
    std::wstring wide;
    std::string narrow;
    s.wait(20).inspect([&] {
        TestSolarizeDialog* d = TestSolarizeDialog::current();
        qvp::NMTTDISPINFOW w{};
        w.hdr.hwndFrom = d->toolbar().hwnd();
        w.hdr.idFrom = 26201;
        w.hdr.code = qvp::TTN_NEEDTEXTW;
        qvp::SendMessage(d->hwnd(), qvp::WM_NOTIFY, 26201, reinterpret_cast<qvp::LPARAM>(&w));
        // Copied while the structure still exists, since the text pointer may lead into its own
        // buffer. A null pointer becomes an empty string, because a std::wstring must not be built
        // from null.
        wide = w.lpszText ? w.lpszText : L"";
        qvp::NMTTDISPINFOA a{};
        a.hdr.hwndFrom = d->toolbar().hwnd();
        a.hdr.idFrom = reinterpret_cast<uintptr_t>(qa::FindById(kThresholdEdit));  // names a window
        a.uFlags = qvp::TTF_IDISHWND;
        a.hdr.code = qvp::TTN_NEEDTEXTA;
        qvp::SendMessage(d->hwnd(), qvp::WM_NOTIFY, 0, reinterpret_cast<qvp::LPARAM>(&a));
        // The structure was zeroed, so a request left unanswered also reads as an empty string.
        narrow = a.szText;
    });
    s.click(qvp::IDCANCEL);
    QvSliderParams rec = Record(0x4 | 0x8);
    EXPECT_EQ(Run(s, rec), QVDLG_CANCEL);
    EXPECT_EQ(wide, KernelTextWide(text::kTipFit));
    // Without this check, the comparison above would also pass if both texts were empty.
    EXPECT_FALSE(wide.empty());
    EXPECT_EQ(narrow, "");  // the edit box has no tool-tip string
}

}  // namespace
}  // namespace qvdlg::testing

namespace qvdlg::testing {
namespace {

TEST_F(ProcessingDialogFixture, ClickingTheToolbarLeavesNoFocusOnIt)
{
    qvp::automation::Script s;
    qvp::HWND focus_after = nullptr, bar = nullptr;
    s.wait(20).click(qvp::automation::Target::Id(CQVProcessingDialog::kToolbarId).at(2, 2));
    s.inspect([&] {
        bar = TestSolarizeDialog::current()->toolbar().hwnd();
        // Asks for the focus directly as well, so the test does not depend on the click alone. The
        // focus is read in the same step, before the Cancel click can move it.
        qvp::SetFocus(bar);
        focus_after = qvp::automation::Focus();
    });
    s.click(qvp::IDCANCEL);
    QvSliderParams rec = Record(0x4 | 0x8);
    EXPECT_EQ(Run(s, rec), QVDLG_CANCEL);
    // The dialog has closed by now, so the handles are compared only as values.
    EXPECT_NE(focus_after, bar);
}

}  // namespace
}  // namespace qvdlg::testing
