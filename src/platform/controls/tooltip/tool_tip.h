// ToolTip: the "tooltips_class32" window class — a topmost popup that shows a short text
// near the pointer when it rests over a tool: a rectangle of a window, or a whole window
// (TTF_IDISHWND). The owner relays its mouse messages (TTM_RELAYEVENT, or TTF_SUBCLASS to
// have them relayed automatically). Texts are given or asked for when needed with
// TTN_NEEDTEXTA or TTN_NEEDTEXTW (the form the tool was added with) into an 80-character
// buffer. The tip shows after the initial delay, hides after the auto-pop delay, when the
// pointer leaves the tool or a button is pressed, and follows TTM_ACTIVATE.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/control_base.h"
#include "platform/controls/tooltip/tooltip_defs.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class ToolTip : public ControlBase {
public:
    ToolTip();
    ~ToolTip() override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

    bool shown() const { return shown_index_ >= 0; }
    const std::string& shown_text() const { return shown_text_; }
    int tool_count() const { return static_cast<int>(tools_.size()); }

    static constexpr UINT_PTR kShowTimer = 1;
    static constexpr UINT_PTR kPopTimer = 2;
    static constexpr UINT_PTR kLeaveTimer = 3;  // hides the tip once the pointer left its tool
    static constexpr UINT kLeaveCheckInterval = 100;

private:
    struct Tool {
        UINT flags = 0;
        HWND owner = nullptr;
        uintptr_t id = 0;
        RECT rect{};
        std::string text;
        bool callback = false;
        bool wide = false;  // added with the W form: asked with TTN_NEEDTEXTW
        LPARAM lparam = 0;
    };
    class Relay;

    int FindTool(HWND owner, uintptr_t id) const;
    int ToolAt(POINT screen) const;
    bool ToolContains(const Tool& tool, POINT screen) const;
    HWND ToolWindow(const Tool& tool) const;
    template <class Info> void ReadInfo(const Info& info, bool wide, Tool& tool) const;
    template <class Info> void WriteInfo(const Tool& tool, Info& info) const;
    LRESULT AddTool(const Tool& tool);
    void RemoveTool(int index);
    std::string TextOf(int index);
    void OnRelay(const MSG& msg);
    void ArmShowTimer(int index, UINT delay);
    void Show(int index);
    void Hide();
    void Paint();

    std::vector<Tool> tools_;
    std::unique_ptr<Relay> relay_;
    bool active_ = true;
    int hover_index_ = -1;       // tool under the pointer
    int shown_index_ = -1;
    bool suppressed_ = false;    // a button was pressed over the hover tool: no tip until it is left
    std::string shown_text_;
    UINT initial_delay_ = 500, autopop_delay_ = 5000, reshow_delay_ = 100;
    int max_width_ = -1;
    RECT margin_{};
    COLORREF back_color_ = CLR_DEFAULT, text_color_ = CLR_DEFAULT;
};

}  // namespace qvp
QVP_EXPORT_END
