/*
 * Moves values between a dialog's controls and variables, in the direction given by saving(). Each
 * Exchange function looks its control up through Item, which records a failure when the item is
 * absent, and then leaves the value alone. Failures do not stop the remaining exchanges; the
 * caller asks failed() at the end.
 */
#include "platform/framework/data_exchange.h"

#include <cstdio>

#include "platform/controls/basic/control_defs.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_manager.h"
#include "platform/framework/dialog.h"

namespace qvp::fw {

HWND DataExchange::Item(int id)
{
    HWND h = qvp::GetDlgItem(dialog_.hwnd(), id);
    if (!h) Fail(nullptr, "dialog item " + std::to_string(id) + " does not exist");
    return h;
}

void DataExchange::Fail(HWND control, std::string message)
{
    // The first message is kept, but the focus moves to the control of each later failure that
    // names one.
    if (!failed_) failure_ = std::move(message);
    failed_ = true;
    if (control) SetFocus(control);
}

void ExchangeControl(DataExchange& dx, int id, WindowObject& control)
{
    // The same exchange code runs on every load and save, so an object already bound is skipped.
    if (control.hwnd()) return;
    HWND h = dx.Item(id);
    if (h && !control.SubclassWindow(h)) dx.Fail(h, "dialog item " + std::to_string(id) + " is bound already");
}

void ExchangeCheck(DataExchange& dx, int id, int& value)
{
    HWND h = dx.Item(id);
    if (!h) return;
    if (dx.saving()) {
        value = static_cast<int>(SendMessage(h, BM_GETCHECK, 0, 0));
    } else {
        SendMessage(h, BM_SETCHECK, static_cast<WPARAM>(value < 0 ? 0 : value), 0);
    }
}

void ExchangeRadio(DataExchange& dx, int firstId, int& index)
{
    HWND first = dx.Item(firstId);
    if (!first) return;
    int i = 0;
    // Reset first, so that a group with nothing checked saves as -1.
    if (dx.saving()) index = -1;
    for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT), ++i) {
        // The first button normally carries WS_GROUP itself, so only a later one ends the group.
        // With three buttons and the last checked, index becomes 2; every sibling passed counts,
        // whatever its kind.
        if (h != first && (GetWindowLongPtr(h, GWL_STYLE) & WS_GROUP)) break;
        if (dx.saving()) {
            if (SendMessage(h, BM_GETCHECK, 0, 0) == BST_CHECKED) index = i;
        } else {
            SendMessage(h, BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
}

void ExchangeText(DataExchange& dx, int id, std::string& value)
{
    HWND h = dx.Item(id);
    if (!h) return;
    if (dx.saving()) {
        value = GetWindowTextString(h);
    } else {
        SetWindowText(h, value.c_str());
    }
}

void ExchangeText(DataExchange& dx, int id, int& value)
{
    HWND h = dx.Item(id);
    if (!h) return;
    if (dx.saving()) {
        BOOL ok = FALSE;
        const int v = static_cast<int>(GetDlgItemInt(dx.dialog().hwnd(), id, &ok, TRUE));
        // On failure the old value stays untouched. TRUE above asks for signed parsing, so -5
        // passes through the UINT result and is cast back to -5.
        if (!ok) {
            dx.Fail(h, "dialog item " + std::to_string(id) + " does not hold a whole number");
            return;
        }
        value = v;
    } else {
        SetDlgItemInt(dx.dialog().hwnd(), id, static_cast<UINT>(value), TRUE);
    }
}

}  // namespace qvp::fw
