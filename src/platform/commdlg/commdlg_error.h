// Private to the common dialogs: the error code CommDlgExtendedError reports.
#pragma once

#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::commdlg_detail {

void SetExtendedError(DWORD code);

}  // namespace qvp::commdlg_detail
QVP_EXPORT_END
