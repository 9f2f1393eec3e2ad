// The texts a processing dialog loads from the dialog kernel when it starts: its title, the
// shared texts of OK, Cancel, Help and the Before and After labels, then its own controls'.
#pragma once

#include <initializer_list>

#include "platform/types.h"

namespace qvdlg {

struct ItemText {
    int id;      // control
    int number;  // the dialog kernel's string
};

void LoadDialogTexts(qvp::HWND dialog, int title_string, int before_label_id, int after_label_id,
                     std::initializer_list<ItemText> items);

}  // namespace qvdlg
