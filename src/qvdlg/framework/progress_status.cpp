/*
 * Builds a two-pane status bar, writes state text and percentages into it, drains waiting
 * messages, and supplies tool tip texts. CreateProgressStatusBar comes first: until the bar has a
 * window, the two Show functions return without effect. Both find their pane by its command ID on
 * each call, so no pane index is stored between calls. The pump and the tip answer share no state
 * with the bar.
 */
#include "qvdlg/framework/progress_status.h"

#include <cstring>
#include <string>

#include "platform/controls/tooltip/tooltip_defs.h"
#include "platform/controls/wide_text.h"
#include "platform/core/window_api.h"
#include "platform/framework/control_bar.h"
#include "platform/framework/dialog.h"
#include "platform/gdi/sys_color.h"
#include "platform/system/metrics.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvdlg/resources/library_resources.h"

namespace qvdlg {

using namespace qvp;

namespace {
constexpr DWORD kStatusBarStyle = 0x50008200;
}  // namespace

StatusBarResult CreateProgressStatusBar(CQVStatusBar& bar, HWND dialog, int id, UINT state_pane, UINT progress_pane)
{
    const UINT indicators[2] = {state_pane, progress_pane};
    // A failure in either step destroys the window, so the caller never holds a bar without panes.
    if (!bar.Create(dialog, kStatusBarStyle, id) || !bar.SetIndicators(indicators, LibraryResources())) {
        bar.DestroyWindow();
        return StatusBarResult::kNoBar;
    }
    const int state = bar.CommandToIndex(state_pane);
    const int progress = bar.CommandToIndex(progress_pane);
    UINT pane_id = 0, style = 0;
    int width = 0;
    bar.GetPaneInfo(state, &pane_id, &style, &width);
    // Sized for the processing text although the idle text is shown first, so changing state needs
    // no new width. A text 60 pixels wide with 1-pixel borders gives 62.
    bar.SetPaneInfo(state, pane_id, style,
                    bar.TextWidth(KernelText(text::kStatusProcessing).c_str()) + 2 * GetSystemMetrics(SM_CYBORDER));
    bar.GetPaneInfo(progress, &pane_id, &style, &width);
    // The new flags are added to the style just read back, which keeps those the pane already had.
    bar.SetPaneInfo(progress, pane_id, style | fw::SBPS_STRETCH | ext::SBPS_EXTENDED, width);
    // The result is kept until the end so that the idle text is set even when the progress bar
    // fails.
    const bool progress_bar = bar.SetUpProgressBar(progress, true);
    bar.SetPaneText(state, KernelText(text::kStatusIdle).c_str(), GetSysColor(COLOR_BTNTEXT));
    return progress_bar ? StatusBarResult::kMade : StatusBarResult::kNoProgressBar;
}

void ShowStatusState(CQVStatusBar& bar, UINT state_pane, int string_number)
{
    if (bar.hwnd())
        bar.SetPaneText(bar.CommandToIndex(state_pane), KernelText(string_number).c_str(), GetSysColor(COLOR_BTNTEXT));
}

void ShowStatusProgress(CQVStatusBar& bar, UINT progress_pane, int percent)
{
    if (!bar.hwnd())
        return;
    const int pane = bar.CommandToIndex(progress_pane);
    bar.SetBarProgress(pane, 100, percent);
    if (percent == 100)
        bar.ResetBar(pane, false);  // full, then an empty bar again
}

bool PumpWaitingMessages()
{
    // Each look into the queue walks the windows for pending paints, so the pump's own look
    // is the only one.
    for (bool fetched = true; fetched;)
        if (!fw::PumpMessage(&fetched))
            return false;
    return true;
}

bool AnswerToolTip(NMHDR* hdr, int (*string_of)(int id))
{
    // The character buffer before uFlags differs in size between the two structures, so the flags
    // must be read through the matching one.
    const bool wide = hdr->code == TTN_NEEDTEXTW;
    auto* a = reinterpret_cast<NMTTDISPINFOA*>(hdr);
    auto* w = reinterpret_cast<NMTTDISPINFOW*>(hdr);
    const UINT flags = wide ? w->uFlags : a->uFlags;
    int id = static_cast<int>(hdr->idFrom);
    // With this flag idFrom holds the tool's window handle, which has to be turned into a control
    // ID first.
    if (flags & TTF_IDISHWND)
        id = ::qvp::GetDlgCtrlID(reinterpret_cast<HWND>(hdr->idFrom));
    const int number = string_of(id);
    if (number < 0)
        return false;
    const std::wstring text = KernelTextWide(number);
    if (wide) {
        // Copied into the request's own buffer, because `text` is gone once this function returns.
        CopyTruncated(text, w->szText, kToolTipTextBuffer);
        w->lpszText = w->szText;
    } else {
        const std::string narrow = WideToUtf8(text.c_str());
        std::strncpy(a->szText, narrow.c_str(), kToolTipTextBuffer - 1);
        // strncpy writes no terminator when the source fills the space it is given.
        a->szText[kToolTipTextBuffer - 1] = '\0';
        a->lpszText = a->szText;
    }
    SetWindowPos(hdr->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

}  // namespace qvdlg
