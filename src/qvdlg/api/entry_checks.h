// The checks every export runs before it builds a dialog, in their fixed order: the dialog
// kernel's ready query, the record's memory, its size field, then the bitmap rules.
// Each answers 1 to go on or the export's result code; none writes to the record.
#pragma once

#include <cstdint>

#include "qvdlg/api/export_table.h"

namespace qvdlg::api {

// Kernel ready, record address/memory and size field (the first three steps).
int32_t CheckRecord(const void* record, const ExportInfo& info);

// The bitmap rules of the processing dialogs, and Window Level's own rule.
int32_t CheckBitmap(const void* record, const ExportInfo& info);

// All of the above for the given export.
int32_t CheckEntry(const void* record, const ExportInfo& info);

}  // namespace qvdlg::api
