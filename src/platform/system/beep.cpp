/*
 * Each beep joins a list in the shared system services before the backend rings; RecordedBeeps
 * answers that live list, so later beeps and clears show in it.
 */
#include "platform/system/beep.h"

#include "platform/backend/backend.h"
#include "platform/system/system_state.h"

namespace qvp {

namespace {

std::vector<UINT>& Beeps() { return detail::SystemServices().beeps; }

}  // namespace

BOOL MessageBeep(UINT type)
{
    Beeps().push_back(type);
    CurrentBackend().Beep(type);
    return TRUE;
}

const std::vector<UINT>& RecordedBeeps() { return Beeps(); }
void ClearRecordedBeeps() { Beeps().clear(); }

}  // namespace qvp
