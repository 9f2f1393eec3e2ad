// fw::ToolBar: the framework's toolbar bar — a ControlBar over a "ToolbarWindow32" control,
// loaded from a toolbar resource (button size, commands with 0 for separators, and the
// bitmap strip of the same ID), with button styles that carry the button's state in their
// high word, and a size for the bar layout.
#pragma once

#include <span>

#include "platform/controls/toolbar/toolbar_defs.h"
#include "platform/framework/control_bar.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::fw {

// Button styles: the control's TBSTYLE_* in the low byte, its state in the high word.
constexpr UINT TBBS_BUTTON = TBSTYLE_BUTTON;
constexpr UINT TBBS_SEPARATOR = TBSTYLE_SEP;
constexpr UINT TBBS_CHECKBOX = TBSTYLE_CHECK;
constexpr UINT TBBS_GROUP = TBSTYLE_GROUP;
constexpr UINT TBBS_CHECKGROUP = TBSTYLE_CHECKGROUP;
constexpr UINT TBBS_CHECKED = static_cast<UINT>(TBSTATE_CHECKED) << 16;
constexpr UINT TBBS_PRESSED = static_cast<UINT>(TBSTATE_PRESSED) << 16;
constexpr UINT TBBS_DISABLED = static_cast<UINT>(TBSTATE_ENABLED) << 16;  // set when the button is NOT enabled
constexpr UINT TBBS_INDETERMINATE = static_cast<UINT>(TBSTATE_INDETERMINATE) << 16;
constexpr UINT TBBS_HIDDEN = static_cast<UINT>(TBSTATE_HIDDEN) << 16;

class ToolBar : public ControlBar {
public:
    static const RuntimeClass kClass;
    const RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    static constexpr int kDefaultId = 0xE800;    // the framework's first bar ID
    static constexpr int kBorder = 2;             // above and below the buttons

    // `style`: WS_* and CBRS_*; `controlStyle`: the control's TBSTYLE_*/CCS_* bits.
    // CBRS_TOOLTIPS adds TBSTYLE_TOOLTIPS.
    bool Create(HWND parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, int id = kDefaultId,
                DWORD controlStyle = 0);
    // Toolbar resource `id` of `module` (null: the current resource module) and its bitmap.
    bool LoadToolBar(UINT id, HINSTANCE module = nullptr);
    // Buttons for the commands (0: a separator); images are numbered in order.
    bool SetButtons(std::span<const UINT> commands);
    void SetSizes(SIZE button, SIZE image);

    int GetCount() const;
    int CommandToIndex(UINT command) const;
    UINT GetItemID(int index) const;  // 0 for separators and bad indexes
    RECT GetItemRect(int index) const;
    UINT GetButtonStyle(int index) const;
    void SetButtonStyle(int index, UINT style);

    SIZE CalcFixedLayout(bool stretch, bool horizontal) override;
};

}  // namespace qvp::fw
QVP_EXPORT_END
