/*
 * Runs one dialog on the host's image and reports its answer and record. SetValue comes after
 * Fill, which may start the record afresh, and the image must outlive the call because the session
 * is given its bitmap's address. An interactive run calls the dialog directly; a scripted one
 * hands the call to the automation runner together with the user's steps.
 */
#include "host_run.h"

#include "preview_probe.h"
#include "qvdlg/qvdlg.h"
#include "qvplatform/qvp_automation.h"

namespace qvdemo {

HostRunResult RunDialogOnImage(const DialogRow& row, HostImage& image, std::optional<int> value, QVHWND parent,
                               bool scripted)
{
    namespace qa = qvp::automation;
    HostRunResult out;
    std::unique_ptr<DialogSession> session = row.make_session();
    session->Fill(image.bitmap());
    PreviewProbe preview;
    if (!scripted) {
        if (value)
            session->SetValue(*value);
        out.code = session->Call(parent);
    } else {
        qa::Script user;
        user.wait(100);
        // Without a value the row's own gallery setting is entered.
        session->ChangeSetting(user, value.value_or(row.gallery_value));
        user.wait(500).click(1);  // IDOK
        const qa::RunResult run = qa::Run(user, [&] { out.code = session->Call(parent); });
        // A failed script does not replace the dialog's code; the caller gets both.
        if (!run.ok)
            out.failure = run.message();
    }
    out.record_after = session->RecordText();
    return out;
}

std::string DescribeDialogCode(int32_t code)
{
    switch (code) {
    case QVDLG_OK: return "closed with OK";
    case QVDLG_CANCEL: return "cancelled";
    case QVDLG_ERR_NOT_RUN: return "not available yet (or the dialog could not be run)";
    case QVDLG_ERR_NOT_READY: return "the dialog kernel is not initialised";
    case QVDLG_ERR_NO_BITMAP: return "the image was refused";
    case QVDLG_ERR_SIGNED: return "signed images are not taken by this dialog";
    default: return "failed with code " + std::to_string(code);
    }
}

}  // namespace qvdemo
