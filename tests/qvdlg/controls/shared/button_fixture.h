// A host dialog for the shared buttons' and the image combo box's tests: three template
// buttons bound to CQVBitmapButton objects (kPlainId, kDropDownId, kToggleId), an image
// combo (kComboId, owner-drawn fixed with strings), OK and Cancel. It records every
// WM_NOTIFY with the button's state when it arrived, and lets a test answer it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/controls/basic/control_defs.h"
#include "platform/controls/combobox/combobox_defs.h"
#include "platform/core/paint.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/dialog.h"
#include "platform/gdi/draw.h"
#include "platform/platform.h"
#include "qvdlg/controls/qv_bitmap_button.h"
#include "qvdlg/controls/qv_image_combo_box.h"
#include "qvdlg/resources/shared_control_resources.h"
#include "qvplatform/qvp_automation.h"

namespace qvdlg::testing {

namespace qa = qvp::automation;

inline constexpr int kPlainId = 600, kDropDownId = 601, kToggleId = 602, kComboId = 603;

inline constexpr qvp::DialogItemTemplate kButtonHostItems[] = {
    {"Button", "", kPlainId, 10, 10, 30, 20, qvp::BS_PUSHBUTTON | qvp::WS_TABSTOP | qvp::WS_VISIBLE},
    {"Button", "", kDropDownId, 50, 10, 40, 20, qvp::BS_PUSHBUTTON | qvp::WS_TABSTOP | qvp::WS_VISIBLE},
    {"Button", "", kToggleId, 100, 10, 30, 20, qvp::BS_PUSHBUTTON | qvp::WS_TABSTOP | qvp::WS_VISIBLE},
    {"ComboBox", "", kComboId, 10, 40, 90, 80,
     qvp::CBS_DROPDOWNLIST | qvp::CBS_OWNERDRAWFIXED | qvp::CBS_HASSTRINGS | qvp::WS_VSCROLL | qvp::WS_TABSTOP | qvp::WS_VISIBLE},
    {"Button", "OK", qvp::IDOK, 110, 40, 40, 14, qvp::BS_DEFPUSHBUTTON | qvp::WS_TABSTOP | qvp::WS_VISIBLE},
    {"Button", "Cancel", qvp::IDCANCEL, 110, 58, 40, 14, qvp::BS_PUSHBUTTON | qvp::WS_TABSTOP | qvp::WS_VISIBLE},
};

inline constexpr qvp::DialogTemplate kButtonHostTemplate{
    1, "Button host", qvp::DS_MODALFRAME | qvp::WS_POPUP | qvp::WS_CAPTION | qvp::DS_SETFONT, 0, 0, 0, 160, 80,
    "MS Sans Serif", 8, kButtonHostItems};

struct ButtonNote {
    int id;
    qvp::UINT code;
    qvp::DWORD stateWhenSent;  // the button's state bits while the parent handled it
};

// Counts the default drop-down action.
class CountingBitmapButton : public CQVBitmapButton {
public:
    int dropDowns = 0;
    void OnDropDown() override { ++dropDowns; }
};

class ButtonHostDialog : public qvp::fw::Dialog {
public:
    ButtonHostDialog() { SetTemplate(&kButtonHostTemplate); }

    CountingBitmapButton plain, dropDown, toggle;
    CQVImageComboBox combo;
    std::vector<ButtonNote> notes;
    // Answers a notification (0 when unset); runs after it was recorded.
    std::function<qvp::LRESULT(const qvp::NMHDR&)> answer;
    std::function<void(ButtonHostDialog&)> onInit;

    CountingBitmapButton& Button(int id) { return id == kPlainId ? plain : id == kDropDownId ? dropDown : toggle; }
    std::vector<qvp::UINT> Codes() const
    {
        std::vector<qvp::UINT> codes;
        for (const ButtonNote& n : notes) codes.push_back(n.code);
        return codes;
    }

protected:
    void DoDataExchange(qvp::fw::DataExchange& dx) override
    {
        qvp::fw::ExchangeControl(dx, kPlainId, plain);
        qvp::fw::ExchangeControl(dx, kDropDownId, dropDown);
        qvp::fw::ExchangeControl(dx, kToggleId, toggle);
        qvp::fw::ExchangeControl(dx, kComboId, combo);
    }
    bool OnInitDialog() override
    {
        qvp::fw::Dialog::OnInitDialog();
        plain.LoadBitmap(nullptr, kIntensityFlipBothBitmapId, true, kBitmapMaskGrey);
        dropDown.SetStyleEx(qvp::ext::BBS_DROPDOWN);
        dropDown.LoadBitmap(nullptr, kIntensityFlipVerticalBitmapId, true, kBitmapMaskGrey);
        toggle.LoadBitmap(nullptr, kIntensityFlipHorizontalBitmapId, true, kBitmapMaskGrey);
        toggle.SetStyleEx(qvp::ext::BBS_TOGGLE);
        if (onInit) onInit(*this);
        return true;
    }
    bool OnNotify(qvp::WPARAM wp, qvp::LPARAM lp, qvp::LRESULT* result) override
    {
        const auto* hdr = reinterpret_cast<const qvp::NMHDR*>(lp);
        const int id = hdr ? static_cast<int>(hdr->idFrom) : 0;
        if (id == kPlainId || id == kDropDownId || id == kToggleId) {
            EXPECT_EQ(hdr->hwndFrom, Button(id).hwnd());
            notes.push_back({id, hdr->code, Button(id).GetStateEx()});
            *result = answer ? answer(*hdr) : 0;
            return true;
        }
        return qvp::fw::Dialog::OnNotify(wp, lp, result);
    }
};

inline qa::RunResult RunButtonHost(ButtonHostDialog& dialog, qa::Script& script)
{
    return qa::Run(script, [&] { dialog.DoModal(); });
}

// The colour at a client point of `window` as painted now.
inline qvp::COLORREF ClientPixel(qvp::HWND window, int x, int y)
{
    qvp::UpdateWindow(window);
    qvp::HDC dc = qvp::GetDC(window);
    const qvp::COLORREF c = qvp::GetPixel(dc, x, y);
    qvp::ReleaseDC(window, dc);
    return c;
}

}  // namespace qvdlg::testing
