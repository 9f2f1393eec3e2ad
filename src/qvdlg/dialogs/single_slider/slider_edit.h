// The slider dialogs' edit box, with the interface of the library's numeric edit control
// (CQVEditCtrl): SetNumeric, SetMinusAllowed, SetInteger, GetDouble, and WM_NOTIFY code 1
// to the parent when it loses the focus. Until that control is in the tree this is a plain
// edit box with the same interface, which filters no keys.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/message_api.h"
#include "platform/core/messages.h"
#include "platform/core/window_api.h"
#include "platform/framework/control_objects.h"

namespace qvdlg {

class SliderEdit : public qvp::fw::EditObject {
public:
    static constexpr qvp::UINT kNotifyKillFocus = 1;

    int SetNumeric(bool on) { numeric_ = on; return 1; }
    int SetMinusAllowed(bool on) { minus_ = on; return 1; }
    int SetInteger(int value)
    {
        char text[16];
        if (minus_)
            std::snprintf(text, sizeof text, "%d", value);
        else
            std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
        qvp::SetWindowText(hwnd(), text);
        return 1;
    }
    double GetDouble() const
    {
        return numeric_ ? std::strtod(qvp::GetWindowTextString(hwnd()).c_str(), nullptr) : 0.0;
    }

protected:
    qvp::LRESULT WindowProc(qvp::UINT msg, qvp::WPARAM wp, qvp::LPARAM lp) override
    {
        if (msg == qvp::WM_KILLFOCUS) {
            if (qvp::HWND parent = qvp::GetParent(hwnd())) {
                qvp::NMHDR header{hwnd(), static_cast<qvp::UINT_PTR>(qvp::GetDlgCtrlID(hwnd())), kNotifyKillFocus};
                qvp::SendMessage(parent, qvp::WM_NOTIFY, header.idFrom, reinterpret_cast<qvp::LPARAM>(&header));
            }
        }
        return qvp::fw::EditObject::WindowProc(msg, wp, lp);
    }

private:
    bool numeric_ = false, minus_ = false;
};

}  // namespace qvdlg
