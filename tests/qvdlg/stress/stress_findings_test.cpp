// Faults the stress sequences found, each as the smallest script that shows it.
#include <gtest/gtest.h>

#include "platform/core/virtual_keys.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/dialogs/local_histo/local_histo_ids.h"
#include "qvdlg/dialogs/adjustment_fixture.h"

namespace qvdlg::testing {
namespace {

namespace qa = qvp::automation;
using namespace qvdlg::local_histo_ids;

class StressFindings : public AdjustmentFixture {};

// A record's negative smooth made the height combo's range start below 1: a height typed far
// below it became -1, OK wrote it back and the operation on the host failed (-13).
TEST_F(StressFindings, LocalHistoHeightStaysAtOneOrMoreWhenTheRecordsSmoothIsNegative)
{
    for (const int32_t smooth : {-2, -100}) {
        SCOPED_TRACE(smooth);
        MakeHost(30, 41);
        QvLocalHistoParams rec{};
        rec.size = sizeof rec;
        rec.bitmap = &host;
        rec.width = 5, rec.height = 20, rec.x_ext = 2, rec.y_ext = 2, rec.color_space = 1, rec.smooth = smooth;
        rec.flags = QVDLG_FLAG_PREVIEWS | QVDLG_FLAG_APPLY;
        qa::Script s;
        TypeInto(s, kHeightId, "-11262");
        s.key(qvp::VK_TAB).click(qvp::IDOK);
        int32_t rc = 0;
        Run(s, [&] { rc = Q_DlgLocalHistoEqualize(nullptr, &rec); });
        EXPECT_EQ(rc, QVDLG_OK);
        EXPECT_GE(rec.height, 1);
        EXPECT_LE(rec.height, 41);
    }
}

}  // namespace
}  // namespace qvdlg::testing
