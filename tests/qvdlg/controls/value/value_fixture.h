// A host dialog for the value controls' tests: a value-combo placeholder (kComboId), a plain
// edit bound to a CQVEditCtrl (kEditId), a push button to move the focus to (kOtherId), OK
// and Cancel. It records every WM_NOTIFY of the combo with the virtual time it arrived.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/basic/control_defs.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/dialog.h"
#include "platform/platform.h"
#include "qvdlg/controls/value/edit_ctrl.h"
#include "qvdlg/controls/value/value_combo.h"
#include "qvdlg/controls/value/value_resources.h"
#include "qvplatform/qvp_automation.h"

namespace qvdlg::testing {

namespace qa = qvp::automation;

inline constexpr int kComboId = 500;
inline constexpr int kOtherId = 501;
inline constexpr int kEditId = 502;

inline constexpr qvp::DialogItemTemplate kHostItems[] = {
    {"Static", "", kComboId, 10, 10, 60, 13, qvp::SS_LEFT},
    {"Button", "Other", kOtherId, 10, 32, 50, 14, qvp::BS_PUSHBUTTON | qvp::WS_TABSTOP | qvp::WS_VISIBLE},
    {"Edit", "", kEditId, 80, 10, 60, 13, qvp::ES_AUTOHSCROLL | qvp::WS_TABSTOP | qvp::WS_BORDER | qvp::WS_VISIBLE},
    {"Button", "OK", qvp::IDOK, 80, 32, 40, 14, qvp::BS_DEFPUSHBUTTON | qvp::WS_TABSTOP | qvp::WS_VISIBLE},
    {"Button", "Cancel", qvp::IDCANCEL, 125, 32, 40, 14, qvp::BS_PUSHBUTTON | qvp::WS_TABSTOP | qvp::WS_VISIBLE},
};

inline constexpr qvp::DialogTemplate kHostTemplate{
    1, "Value host", qvp::DS_MODALFRAME | qvp::WS_POPUP | qvp::WS_CAPTION | qvp::DS_SETFONT, 0, 0, 0, 175, 55,
    "MS Sans Serif", 8, kHostItems};

struct Notification {
    qvp::UINT code;
    int value;
    qvp::DWORD time;
    bool operator==(const Notification& o) const { return code == o.code && value == o.value; }
};

class HostDialog : public qvp::fw::Dialog {
public:
    HostDialog(int minimum, int maximum, int initial) : combo(minimum, maximum, initial) { SetTemplate(&kHostTemplate); }

    CQVValueCombo combo;
    CQVEditCtrl edit;
    std::vector<Notification> notes;  // from the combo
    std::vector<qvp::UINT> editNotes;  // codes from the CQVEditCtrl
    std::vector<std::pair<qvp::UINT, int>> hscrolls;  // (code, position) of WM_HSCROLL from a child
    std::function<void(HostDialog&)> onInit;

    std::vector<int> ValueChanges() const
    {
        std::vector<int> values;
        for (const Notification& n : notes)
            if (n.code == CQVValueCombo::kNotifyValueChanged) values.push_back(n.value);
        return values;
    }

protected:
    void DoDataExchange(qvp::fw::DataExchange& dx) override
    {
        qvp::fw::ExchangeControl(dx, kComboId, combo);
        qvp::fw::ExchangeControl(dx, kEditId, edit);
    }
    bool OnInitDialog() override
    {
        qvp::fw::Dialog::OnInitDialog();
        if (onInit) onInit(*this);
        return true;
    }
    void OnHScroll(qvp::UINT code, qvp::UINT pos, qvp::HWND bar) override
    {
        hscrolls.emplace_back(code, static_cast<int>(static_cast<int16_t>(pos)));
        qvp::fw::Dialog::OnHScroll(code, pos, bar);
    }
    bool OnNotify(qvp::WPARAM wp, qvp::LPARAM lp, qvp::LRESULT* result) override
    {
        const auto* record = reinterpret_cast<const NMVALUECOMBO*>(lp);
        if (record && record->hdr.idFrom == static_cast<qvp::UINT_PTR>(kComboId) && record->hdr.hwndFrom == combo.hwnd()) {
            notes.push_back({record->hdr.code, record->value, qvp::GetTickCount()});
            return true;
        }
        if (record && record->hdr.idFrom == static_cast<qvp::UINT_PTR>(kEditId)) {
            editNotes.push_back(record->hdr.code);
            return true;
        }
        return qvp::fw::Dialog::OnNotify(wp, lp, result);
    }
};

// Targets inside the combo.
inline qa::Target ComboEdit() { return qa::Target::Id(CQVValueCombo::kEditId).within(qa::Target::Id(kComboId)); }
inline qa::Target ComboSpin() { return qa::Target::Id(CQVValueCombo::kSpinId).within(qa::Target::Id(kComboId)); }

// Client points of the spin's parts (vertical spin), from its geometry.
inline qa::Target SpinPart(CQVSpinButton& spin, CQVSpinButton::Part part)
{
    const CQVSpinButton::Geometry g = spin.geometry();
    const int x = spin.GetClientRect().right / 2;
    int y = (g.firstArrowEnd + g.secondArrowStart) / 2;
    if (part == CQVSpinButton::kFirstArrow) y = g.firstArrowEnd / 2;
    if (part == CQVSpinButton::kSecondArrow) y = (g.secondArrowStart + g.length) / 2;
    return ComboSpin().at(x, y);
}

// Runs `dialog` modally under `script`; the script should end the dialog.
inline qa::RunResult RunHost(HostDialog& dialog, qa::Script& script)
{
    return qa::Run(script, [&] { dialog.DoModal(); });
}

}  // namespace qvdlg::testing
