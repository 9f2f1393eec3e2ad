/*
 * Counts the living guards in the shared FrameworkState, so that the outermost one saves and
 * restores the cursor.
 */
#include "platform/framework/wait_cursor.h"

#include "platform/framework/framework_state.h"
#include "platform/system/cursor.h"

namespace qvp::fw {

WaitCursor::WaitCursor()
{
    FrameworkState& fw = Framework();
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // Saved on the step from 0 to 1; an inner guard would save the wait cursor itself.
    if (fw.waitCursorDepth++ == 0) fw.cursorBeforeWait = previous;
}

WaitCursor::~WaitCursor()
{
    FrameworkState& fw = Framework();
    if (--fw.waitCursorDepth == 0) {
        SetCursor(fw.cursorBeforeWait ? fw.cursorBeforeWait : LoadCursor(nullptr, IDC_ARROW));
        fw.cursorBeforeWait = nullptr;
    }
}

void WaitCursor::Restore() { SetCursor(LoadCursor(nullptr, IDC_WAIT)); }

}  // namespace qvp::fw
