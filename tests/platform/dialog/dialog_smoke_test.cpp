/*
 * Runs the sample dialog modally under a short script and checks that the ID which the procedure
 * hands to EndDialog comes back as the result of the modal call.
 */
#include <gtest/gtest.h>

#include "platform/dialog/dialog_manager.h"
#include "platform/dialog/sample_templates.h"
#include "platform/platform.h"
#include "qvplatform/qvp_automation.h"

namespace {

using namespace qvp;
namespace qa = qvp::automation;

intptr_t EndOnCommand(HWND h, UINT msg, WPARAM wp, LPARAM)
{
    if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
        EndDialog(h, LOWORD(wp));
        return TRUE;
    }
    return FALSE;
}

TEST(DialogSmoke, ClickOkEndsTheModalRun)
{
    qa::Script s;
    // The picture is taken first, because the click closes the dialog.
    s.snapshot(::testing::TempDir() + "dialog_smoke.png").click(IDOK);
    intptr_t result = 0;
    const qa::RunResult r = qa::Run(s, [&] {
        result = DialogBoxIndirectParam(nullptr, &qvp::testing::kSampleDialog, nullptr, EndOnCommand, 0);
    });
    EXPECT_TRUE(r.ok) << r.message();
    EXPECT_EQ(result, IDOK);
}

}  // namespace
