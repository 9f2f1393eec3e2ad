#include "platform/system/beep.h"

#include "platform/backend/backend.h"

namespace qvp {

namespace {

std::vector<UINT>& Beeps()
{
    static std::vector<UINT> beeps;
    return beeps;
}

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
