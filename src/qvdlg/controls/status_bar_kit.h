// StatusBarKit: the panes-with-progress-bars status bar that CQVStatusBar builds on. The
// extension kit that would supply it is not part of the platform yet, so this private
// stand-in offers exactly the operations the library uses: creation, indicators, pane ID /
// style / width by index, command-to-index, a progress bar attached to a pane (optionally
// with its percentage as text), setting and resetting a pane's progress, and pane texts.
// It is a framework control bar over the platform's status bar control.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/control_bar.h"

namespace qvdlg {

class StatusBarKit : public qvp::fw::ControlBar {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    static constexpr qvp::UINT kPaneStretch = 0x08000000;   // the framework's stretching pane
    static constexpr qvp::UINT kPaneKitProgress = 0x02000000;  // the kit's progress pane bit
    static constexpr const char* kWidestPercent = "999%";

    StatusBarKit() = default;
    ~StatusBarKit() override;

    bool Create(qvp::HWND parent, qvp::DWORD style, int id);
    // One pane per command ID; each shows its string-table text and is as wide as it.
    bool SetIndicators(const qvp::UINT* ids, int count);
    int CommandToIndex(qvp::UINT id) const;
    void GetPaneInfo(int index, qvp::UINT* id, qvp::UINT* style, int* width) const;
    void SetPaneInfo(int index, qvp::UINT id, qvp::UINT style, int width);
    int PaneCount() const { return static_cast<int>(panes_.size()); }

    bool AddProgressBar(int index, bool show_percent);
    // Range 0 ... max, position pos; with the percent switch the pane's text is pos*100/max "%".
    void SetProgress(int index, int max, int pos);
    // With `remove` the bar goes and the text is cleared; in any case progress (100, 0).
    void ResetProgress(int index, bool remove);
    qvp::HWND ProgressBar(int index) const;
    int ProgressPosition(int index) const;

    void SetPaneText(int index, const std::string& text, qvp::COLORREF colour = 0);
    std::string GetPaneText(int index) const;

    // A pane's rectangle in the bar's client coordinates; 0 when empty. Derived bars may
    // shrink it (not with `raw`).
    virtual int GetPaneRect(int index, qvp::RECT* rect, bool raw) const;

    qvp::SIZE CalcFixedLayout(bool stretch, bool horizontal) override;

    // The width of `text` in the bar's font, in pixels.
    int TextWidth(const std::string& text) const;

protected:
    qvp::LRESULT WindowProc(qvp::UINT msg, qvp::WPARAM wp, qvp::LPARAM lp) override;
    void OnSize(qvp::UINT type, int cx, int cy) override;
    void Relayout();

private:
    struct Pane {
        qvp::UINT id = 0;
        qvp::UINT style = 0;
        int width = 0;
        std::string text;
        qvp::HWND progress = nullptr;
        bool percent = false;
        int max = 100, pos = 0;
    };
    void ShowText(int index);
    std::vector<Pane> panes_;
};

}  // namespace qvdlg
