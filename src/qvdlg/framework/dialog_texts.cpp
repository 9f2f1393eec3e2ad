/*
 * Fills a dialog's title and control texts by string number, the shared ones first and then the
 * caller's list.
 */
#include "qvdlg/framework/dialog_texts.h"

#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/dialog/dialog_manager.h"
#include "qvdlg/framework/kernel_texts.h"

namespace qvdlg {

void LoadDialogTexts(qvp::HWND dialog, int title_string, int before_label_id, int after_label_id,
                     std::initializer_list<ItemText> items)
{
    const auto set = [dialog](int id, int number) { qvp::SetDlgItemText(dialog, id, KernelText(number).c_str()); };
    qvp::SetWindowText(dialog, KernelText(title_string).c_str());
    set(qvp::IDOK, text::kOk);
    set(qvp::IDCANCEL, text::kCancel);
    set(qvp::IDHELP, text::kHelp);
    set(before_label_id, text::kBefore);
    set(after_label_id, text::kAfter);
    // Runs last, so an entry that names one of the shared controls replaces the text set above.
    for (const ItemText& item : items)
        set(item.id, item.number);
}

}  // namespace qvdlg
