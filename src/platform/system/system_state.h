// The state of the system services (internal), in one place: recorded beeps, the wheel
// setting, the cursor table and the clipboard's open state. Global memory keeps its own,
// locked table because hosts may call it from any thread.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/system/cursor.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::detail {

struct SystemState {
    std::vector<UINT> beeps;
    UINT wheelLines = 3;  // the conventional default

    struct {
        std::map<uintptr_t, std::unique_ptr<CursorShape>> shapes;  // standard ones under their IDC_* IDs
        uintptr_t nextHandle = 0x100000;                           // made cursors
        HCURSOR current = nullptr;
        int showCount = 0;
    } cursors;

    struct {
        bool open = false;
        HGLOBAL handedOut = nullptr;  // the block GetClipboardData answered, freed on close/empty
    } clipboard;
};

SystemState& SystemServices();

}  // namespace qvp::detail
QVP_EXPORT_END
