// CQVNumberEntryDlg: the modal "Enter a number" box with one value combo, opened from a
// slider to type a thumb's value. Two forms with the same layout: template 13150 (combo
// placeholder 13151) and template 21107 (placeholder 21109), which switches to the library's
// resource handle from construction until its initialisation.
//
// OK reads the typed value and clamps it to the range (300 with 0..255 gives 255); Cancel
// keeps the value set before.
#pragma once

#include "platform/framework/dialog.h"
#include "qvdlg/controls/value/value_combo.h"

namespace qvdlg {

class CQVNumberEntryDlg : public qvp::fw::Dialog {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    enum class Form { k13150, k21107 };

    explicit CQVNumberEntryDlg(qvp::fw::WindowObject* parent = nullptr, Form form = Form::k13150);
    ~CQVNumberEntryDlg() override;

    // Stored, and passed on to the combo at once while its window exists.
    void SetRange(int minimum, int maximum);
    void SetValue(int value);
    // The combo's value while its window exists (stored then), else the stored value.
    int GetValue();

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    CQVValueCombo& combo() { return combo_; }
    Form form() const { return form_; }

    // DoModal (the framework's): IDOK (1) or IDCANCEL (2); -1 when it cannot be created.

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(qvp::fw::DataExchange& dx) override;

private:
    void RestoreResourceHandle();

    Form form_;
    CQVValueCombo combo_{0, 0, 0};
    int minimum_ = 0, maximum_ = 0, value_ = 0;
    qvp::HINSTANCE savedResources_ = nullptr;
    bool resourcesSwitched_ = false;
};

}  // namespace qvdlg
