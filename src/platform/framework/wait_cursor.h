// WaitCursor: shows the wait cursor for the guard's lifetime. Guards nest: the cursor that
// was current before the outermost one comes back when it ends. Restore() shows the wait
// cursor again after something (a message box) changed it.
#pragma once
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp::fw {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    void Restore();
};

}  // namespace qvp::fw
QVP_EXPORT_END
