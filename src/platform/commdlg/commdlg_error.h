// Private to the common dialogs: the error code CommDlgExtendedError reports.
#pragma once

#include "platform/types.h"

namespace qvp::commdlg_detail {

void SetExtendedError(DWORD code);

}  // namespace qvp::commdlg_detail
