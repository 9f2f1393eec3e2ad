// CQVToolBar: the library's toolbar — a framework control bar over the platform's toolbar
// control, flat, with a gripper drawn in its non-client area, three image lists (normal,
// hot, disabled), answers to the customisation notifications from its button
// descriptions, and the keyboard focus handed to its parent at once.
#pragma once

#include <vector>

#include "platform/controls/toolbar/toolbar_defs.h"
#include "platform/framework/control_bar.h"

namespace qvdlg {

class CQVToolBar : public qvp::fw::ControlBar {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    static constexpr qvp::DWORD kDefaultStyle = 0x50002810;  // child, visible, tool tips, top
    static constexpr int kGripperWidth = 3;                    // pixels of the raised bar
    static constexpr int kGripperRoom = 6;                     // non-client pixels it takes

    CQVToolBar();
    ~CQVToolBar() override;

    // The common-controls version as (major << 16) | minor, asked once per process;
    // 4.0 (0x40000) when it cannot be asked.
    static qvp::DWORD CommonControlsVersion();

    bool Create(qvp::HWND parent, qvp::DWORD style = kDefaultStyle, int id = 26000);
    // Buttons and pictures from toolbar resource `id` of the library's resource module.
    bool LoadToolBar(qvp::UINT id);

    // Buttons by index or command.
    int ButtonCount() const;
    int CommandToIndex(qvp::UINT command) const;
    qvp::UINT ItemId(int index) const;  // 0 for separators
    bool IsSeparator(int index) const;
    void SetButtonStyle(int index, qvp::BYTE style);
    bool DeleteButton(int index);
    void EnableButton(qvp::UINT command, bool enable);
    bool IsButtonEnabled(qvp::UINT command) const;
    void CheckButton(qvp::UINT command, bool checked);
    bool IsButtonChecked(qvp::UINT command) const;
    void SetIndent(int pixels);
    int HitTest(qvp::POINT client) const;  // button index, negative off every button
    qvp::RECT ItemRect(int index) const;

    bool draw_gripper = true;

    qvp::SIZE CalcFixedLayout(bool stretch, bool horizontal) override;
    bool OnChildNotify(qvp::UINT msg, qvp::WPARAM wp, qvp::LPARAM lp, qvp::LRESULT* result) override;

protected:
    qvp::LRESULT WindowProc(qvp::UINT msg, qvp::WPARAM wp, qvp::LPARAM lp) override;
    void OnSetFocus(qvp::HWND previous) override;

private:
    bool Flat() const;
    void PaintGripper();
    qvp::LRESULT Send(qvp::UINT msg, qvp::WPARAM wp = 0, qvp::LPARAM lp = 0) const;

    qvp::HIMAGELIST normal_ = nullptr, hot_ = nullptr, disabled_ = nullptr;
    std::vector<qvp::TBBUTTON> descriptions_;  // what the customisation notifications answer from
};

}  // namespace qvdlg
