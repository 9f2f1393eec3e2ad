#include "platform/commdlg/commdlg_error.h"

#include "platform/commdlg/commdlg_defs.h"

namespace qvp {

namespace {
DWORD g_lastError = 0;  // the program has one thread
}  // namespace

DWORD CommDlgExtendedError() { return g_lastError; }

namespace commdlg_detail {
void SetExtendedError(DWORD code) { g_lastError = code; }
}  // namespace commdlg_detail

}  // namespace qvp
