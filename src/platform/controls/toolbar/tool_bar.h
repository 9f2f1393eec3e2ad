// ToolBar: the "ToolbarWindow32" window class — a row of buttons with images from image
// lists (normal, hot, disabled; TB_ADDBITMAP makes and owns a normal list), separators,
// check buttons and check groups, per-command enable/check/press/hide state, flat style
// with hot tracking (TBSTYLE_FLAT), tool tips asked from the parent with TTN_NEEDTEXT
// and the button's command ID (TBSTYLE_TOOLTIPS), WM_COMMAND to the parent on a click,
// hit testing and button rectangles. With CCS_ADJUSTABLE, Shift+drag moves a button or
// drags it off the bar, asking the parent with the TBN_ customisation notifications.
//
// Sections of tool_bar.cpp: buttons and state, layout, image lists, tool tips, painting,
// mouse, customisation, the message switch.
#pragma once

#include <string>
#include <vector>

#include "platform/controls/control_base.h"
#include "platform/controls/toolbar/toolbar_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class ToolBar : public ControlBase {
public:
    ToolBar();
    ~ToolBar() override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

    int button_count() const { return static_cast<int>(buttons_.size()); }
    const TBBUTTON& button(int index) const { return buttons_[static_cast<size_t>(index)]; }
    int CommandToIndex(int command) const;
    RECT ButtonRect(int index) const;  // empty for hidden buttons
    int HitTest(POINT client) const;   // index, or negative off every button
    int hot_item() const { return hot_; }
    HWND tooltip() const { return tooltip_; }
    SIZE button_size() const { return button_size_; }

    static constexpr UINT_PTR kHotTimer = 1;  // ends hot tracking once the pointer has left
    static constexpr int kDefaultSeparatorWidth = 8;
    static constexpr int kTopMargin = 2;

private:
    HWND NotifyWindow() const { return notify_ ? notify_ : parent(); }
    LRESULT SendNotify(NMHDR* hdr, UINT code) const;
    void SendClick(int index);
    bool InsertButtons(int index, const TBBUTTON* buttons, int count);
    bool DeleteButton(int index);
    BOOL SetStateBit(int command, BYTE bit, bool on);
    void CheckInGroup(int index);
    int AddBitmap(int count, const TBADDBITMAP* add);
    int AddStrings(const char* strings);
    std::string ButtonText(int index) const;
    HIMAGELIST DisabledList();
    void Relayout();
    void AutoSize();
    void MakeToolTip();
    void SyncToolTips();
    void SetHot(int index);
    void Paint();
    void DrawButton(HDC dc, int index) const;
    void OnButtonDown(POINT pt, WPARAM keys);
    void OnMouseMove(POINT pt);
    void OnButtonUp(POINT pt);
    void RelayToTip(UINT msg, WPARAM wp, LPARAM lp);
    void Customize();

    std::vector<TBBUTTON> buttons_;
    std::vector<RECT> rects_;
    std::vector<std::string> strings_;
    SIZE bitmap_size_{16, 15};
    SIZE button_size_{23, 22};
    int indent_ = 0;
    HIMAGELIST images_ = nullptr, hot_images_ = nullptr, disabled_images_ = nullptr;
    HIMAGELIST own_images_ = nullptr;       // made by TB_ADDBITMAP
    HIMAGELIST generated_disabled_ = nullptr; // greyed copies when no disabled list is given
    int generated_for_count_ = -1;
    HWND tooltip_ = nullptr;
    HWND notify_ = nullptr;  // TB_SETPARENT
    int hot_ = -1;
    int pressed_ = -1;       // index held down by the mouse
    bool pressed_inside_ = false;
    int drag_ = -1;          // index being moved by Shift+drag
};

}  // namespace qvp
QVP_EXPORT_END
