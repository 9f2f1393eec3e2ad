/*
 * Asks for a whole number in a dialog built from one of two templates, chosen by the form. Range
 * and value are kept in members until the combo is attached; OnInitDialog then hands them over,
 * and from there the setters and GetValue work on the combo directly. OnOK reads the number back
 * and forces it into the range.
 */
#include "qvdlg/controls/value/number_entry_dialog.h"

#include "platform/dialog/dialog_defs.h"
#include "platform/framework/data_exchange.h"
#include "platform/platform.h"
#include "platform/resources/resource_module.h"
#include "qvdlg/controls/value/value_resources.h"
#include "qvdlg/resources/value_control_resources.h"
#include "qvdlgkernel/qvdlgkernel.h"

namespace qvdlg {

using namespace qvp;

const fw::RuntimeClass CQVNumberEntryDlg::kClass{"CQVNumberEntryDlg", &fw::Dialog::kClass, fw::Factory<CQVNumberEntryDlg>};

CQVNumberEntryDlg::CQVNumberEntryDlg(fw::WindowObject* parent, Form form)
    : fw::Dialog(form == Form::k13150 ? kNumberEntryTemplateId : kNumberEntryTemplateId2, parent), form_(form)
{
    SetTemplate(templateId(), ValueControlResources());
    // Only this form switches the shared resource handle, and it stays switched from construction
    // until OnInitDialog or the destructor.
    if (form_ == Form::k21107) {
        savedResources_ = SetResourceHandle(ValueControlResources());
        resourcesSwitched_ = true;
    }
}

CQVNumberEntryDlg::~CQVNumberEntryDlg()
{
    // A dialog that never initialised (it could not be created) still gives the handle back.
    RestoreResourceHandle();
}

// The flag lets the handle go back only once; otherwise the destructor would overwrite a handle
// set by others after OnInitDialog.
void CQVNumberEntryDlg::RestoreResourceHandle()
{
    if (!resourcesSwitched_) return;
    SetResourceHandle(savedResources_);
    resourcesSwitched_ = false;
}

void CQVNumberEntryDlg::SetRange(int minimum, int maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
    if (combo_) combo_.SetRange(minimum, maximum);
}

// The value is stored as given; the range is applied to value_ only in OnOK.
void CQVNumberEntryDlg::SetValue(int value)
{
    value_ = value;
    if (combo_) combo_.SetValue(value);
}

int CQVNumberEntryDlg::GetValue()
{
    if (combo_) value_ = combo_.GetValue();
    return value_;
}

void CQVNumberEntryDlg::DoDataExchange(fw::DataExchange& dx)
{
    fw::ExchangeControl(dx, form_ == Form::k13150 ? kNumberEntryValueId : kNumberEntryValueId2, combo_);
}

bool CQVNumberEntryDlg::OnInitDialog()
{
    fw::Dialog::OnInitDialog();  // attaches the combo to its placeholder
    // Every depth: the combo's own edit box shows the number.
    if (HFONT font = reinterpret_cast<HFONT>(qvdk_get_dialog_font())) {
        EnumChildWindows(hwnd(), [font](HWND child) {
            qvp::SendMessage(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
            return TRUE;
        });
    }
    // Hands over what SetRange and SetValue stored before the combo existed.
    combo_.SetRange(minimum_, maximum_);
    combo_.SetValue(value_);
    RestoreResourceHandle();
    return true;
}

void CQVNumberEntryDlg::OnOK()
{
    value_ = combo_.GetValue();
    // With a range of 1 to 100, an entry of 250 becomes 100 and 0 becomes 1, without a message to
    // the user.
    if (value_ > maximum_) value_ = maximum_;
    else if (value_ < minimum_) value_ = minimum_;
    HWND parent = parentObject() ? parentObject()->hwnd() : qvp::GetParent(hwnd());
    if (parent) SetFocus(parent);
    EndDialog(IDOK);
}

}  // namespace qvdlg
