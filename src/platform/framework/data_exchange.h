// Control data exchange: binding a dialog's template items to library control objects, and
// moving values between members and controls in both directions.
//
// ExchangeControl subclasses the template item with the object the first time it runs (the
// object's PreSubclassWindow does its set-up then: a value combo lays itself out over a
// placeholder, an edit subclass switches on its filtering); later runs do nothing.
#pragma once

#include <string>

#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::fw {

class Dialog;
class WindowObject;

class DataExchange {
public:
    DataExchange(Dialog& dialog, bool saving) : dialog_(dialog), saving_(saving) {}

    bool saving() const { return saving_; }
    Dialog& dialog() const { return dialog_; }
    bool failed() const { return failed_; }
    const std::string& failure() const { return failure_; }

    // The dialog item `id`; records a failure (and answers null) when there is none.
    HWND Item(int id);
    // Marks the exchange failed: the control gets the focus (when given) and the message is kept.
    void Fail(HWND control, std::string message);

private:
    Dialog& dialog_;
    bool saving_;
    bool failed_ = false;
    std::string failure_;
};

// Binds template item `id` to `control` (once).
void ExchangeControl(DataExchange& dx, int id, WindowObject& control);
// A check box's state (BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE).
void ExchangeCheck(DataExchange& dx, int id, int& value);
// The index of the checked radio button of the group that starts at `firstId` (-1: none).
void ExchangeRadio(DataExchange& dx, int firstId, int& index);
// Text, and whole numbers as text (saving fails on text that is not a number).
void ExchangeText(DataExchange& dx, int id, std::string& value);
void ExchangeText(DataExchange& dx, int id, int& value);

}  // namespace qvp::fw
QVP_EXPORT_END
