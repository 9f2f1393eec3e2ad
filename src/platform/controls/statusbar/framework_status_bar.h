// fw::StatusBar: the framework's status bar — a ControlBar over a "msctls_statusbar32"
// control whose panes have command IDs, styles and widths; the indicators' texts come from
// the string table, a stretching pane takes the width left over, and the panes are laid
// out again whenever the bar is resized.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/controls/statusbar/statusbar_defs.h"
#include "platform/framework/control_bar.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::fw {

// Pane styles: the control's SBT_* drawing bits in the low word, the framework's in the high.
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = SBT_NOBORDERS;
constexpr UINT SBPS_POPOUT = SBT_POPOUT;
constexpr UINT SBPS_OWNERDRAW = SBT_OWNERDRAW;
constexpr UINT SBPS_DISABLED = 0x04000000;  // the text is not shown
constexpr UINT SBPS_STRETCH = 0x08000000;   // takes the width the other panes leave
constexpr UINT ID_SEPARATOR = 0;

class StatusBar : public ControlBar {
public:
    static const RuntimeClass kClass;
    const RuntimeClass* GetRuntimeClass() const override { return &kClass; }
    static constexpr int kDefaultId = 0xE801;

    bool Create(HWND parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, int id = kDefaultId);
    // One pane per ID; the text of a non-zero ID is its string in `module`'s table (null:
    // the current module) and sets the pane's width. False when a string is missing.
    bool SetIndicators(std::span<const UINT> ids, HINSTANCE module = nullptr);

    int GetCount() const { return static_cast<int>(panes_.size()); }
    int CommandToIndex(UINT id) const;  // -1 when no pane has it
    UINT GetItemID(int index) const;
    RECT GetItemRect(int index) const;  // the control's part rectangle
    bool GetPaneInfo(int index, UINT* id, UINT* style, int* width) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    UINT GetPaneStyle(int index) const;
    void SetPaneStyle(int index, UINT style);
    std::string GetPaneText(int index) const;
    bool SetPaneText(int index, const char* text, bool update = true);
    // The control's border values: horizontal border width, vertical border width, spacing.
    void GetBorders(int* horizontal, int* vertical, int* spacing) const;
    int TextWidth(const char* text) const;  // in the bar's font

    SIZE CalcFixedLayout(bool stretch, bool horizontal) override;

protected:
    // Gives the control the parts' right edges (the stretching pane takes what is left).
    virtual void UpdateAllPanes();
    // What the control shows for a pane (the kit right-aligns its percentages).
    virtual std::string DisplayText(int index) const;
    void PushText(int index) const;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

    struct Pane {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        std::string text;
    };
    std::vector<Pane> panes_;
};

}  // namespace qvp::fw
QVP_EXPORT_END
