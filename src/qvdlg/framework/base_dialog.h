// CQVBaseDialog: the common base of every dialog the exports show except the colour picker.
// At initialisation it re-checks the dialog kernel (a kernel that is not ready ends the
// dialog with -152), gives every child window the dialog kernel's font and loads the texts;
// it routes WM_HELP and the Help button (9) to the host's help callback.
#pragma once

#include <cstdint>

#include "platform/framework/dialog.h"
#include "qvdlg/qvdlg.h"

namespace qvdlg {

class CQVBaseDialog : public qvp::fw::Dialog {
public:
    static const qvp::fw::RuntimeClass kClass;
    const qvp::fw::RuntimeClass* GetRuntimeClass() const override { return &kClass; }

    static constexpr intptr_t kEndNotReady = -152;  // what the dialog ends with when the kernel is not ready

    CQVBaseDialog() = default;  // dynamic creation: no template, help identifier 0
    CQVBaseDialog(qvp::UINT template_id, qvp::fw::WindowObject* parent, int32_t help_id);

    void SetHelpCallback(QvHelpCallback callback, void* data)
    {
        help_ = callback;
        help_data_ = data;
    }
    QvHelpCallback help_callback() const { return help_; }
    void* help_data() const { return help_data_; }
    int32_t help_id() const { return help_id_; }

    // The call frame's steps (api/call_frame.h): record read-in and write-back answer 1 or a
    // result code. The base reads and writes nothing.
    virtual int32_t ReadRecord(const void* record) { return 1; }
    virtual int32_t WriteRecord(void* record) { return 1; }

    // Sets the title and control texts from the dialog kernel's string service; called at
    // the end of initialisation. Empty here.
    virtual void LoadTexts() {}

protected:
    bool OnInitDialog() override;
    qvp::LRESULT OnHelp(qvp::HELPINFO* info) override;
    bool OnCommand(qvp::WPARAM wp, qvp::LPARAM lp) override;
    // The control ID that WM_HELP reports for `info`; derived dialogs refine it.
    virtual int HelpControlId(const qvp::HELPINFO& info) const { return info.iCtrlId; }
    // True when initialisation already ended the dialog (the kernel was not ready).
    bool ended_at_init() const { return ended_at_init_; }

private:
    QvHelpCallback help_ = nullptr;
    void* help_data_ = nullptr;
    int32_t help_id_ = 0;
    bool ended_at_init_ = false;
};

}  // namespace qvdlg
