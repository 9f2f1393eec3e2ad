// ext::StatusBar: the extension kit's status bar — the framework's status bar with panes
// that carry a progress bar (sized to fit "999%" beside it and showing the percentage as
// "%d%%" when asked), panes with coloured text, a pane rectangle query that derived bars
// may refine, and a double-click notice to the parent with the pane's command ID.
#pragma once

#include <vector>

#include "platform/controls/statusbar/framework_status_bar.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::ext {

// The kit's pane bit: the pane is the kit's (a progress bar, a text colour).
constexpr UINT SBPS_EXTENDED = 0x02000000;
// Sent to the parent on a double click over a pane: wParam the pane's command ID, lParam its index.
constexpr UINT WM_STATUSBAR_PANE_DBLCLK = 0x0400 + 0x7E1;

class StatusBar : public fw::StatusBar {
public:
    static const fw::RuntimeClass kClass;
    const fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }
    ~StatusBar() override;

    // Puts a progress bar into pane `index`; with `showPercent` the pane's text is the
    // percentage. The pane grows to fit "999%" when it is narrower. False for a bad index
    // or when the bar window cannot be made.
    bool SetUpProgressBar(int index, bool showPercent = true);
    // Range 0 … max, position pos; the text "pos × 100 ÷ max %" (0 when max is 0).
    bool SetBarProgress(int index, int max, int pos);
    // With `remove` the bar goes and the text is cleared; in any case the progress becomes
    // maximum 100, position 0.
    bool ResetBar(int index, bool remove);
    bool SetPaneText(int index, const char* text, COLORREF color, bool update = true);
    using fw::StatusBar::SetPaneText;
    HWND ProgressWindow(int index) const;

    // The pane's rectangle in the bar's client coordinates; false for a bad index. The kit
    // answers the control's part rectangle whatever `raw` says; derived bars refine it.
    virtual bool GetPaneRect(int index, RECT* rect, bool raw) const;

protected:
    void UpdateAllPanes() override;
    std::string DisplayText(int index) const override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    struct Extra {
        HWND progress = nullptr;
        bool percent = false;
    };
    Extra* ExtraOf(int index);
    const Extra* ExtraOf(int index) const;
    void PlaceBars();
    int PercentWidth() const;

    std::vector<Extra> extras_;
};

}  // namespace qvp::ext
QVP_EXPORT_END
