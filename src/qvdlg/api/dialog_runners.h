// Which call frame each export runs. A dialog's issue adds its line to dialog_runners.cpp,
// e.g. `case Export::Brightness: return &RunProcessingFrame<ParentScope, BrightnessDialog>;`.
// An export without a runner answers QVDLG_ERR_NOT_RUN after its entry checks.
#pragma once

#include <cstdint>

#include "qvdlg/api/export_table.h"
#include "qvplatform/qvp_types.h"

namespace qvdlg::api {

using Runner = int32_t (*)(const ExportInfo& info, QVHWND parent, void* record);

// Null while the export's dialog is not built.
Runner RunnerFor(Export e);

}  // namespace qvdlg::api
