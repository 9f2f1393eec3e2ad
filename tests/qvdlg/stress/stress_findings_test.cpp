// Faults the stress sequences found, each as the smallest script that shows it.
#include <gtest/gtest.h>

#include "platform/core/virtual_keys.h"
#include "platform/dialog/dialog_defs.h"
#include "qvdlg/dialogs/local_histo/local_histo_ids.h"
#include "qvdlg/controls/value/value_combo.h"
#include "qvdlg/dialogs/adjustment_fixture.h"
#include "qvdlgkernel/qvdlgkernel.h"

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

// Leaving a value field without changing it took the colour again from the fields' rounded
// numbers: a yellow shown in Lab came back from OK as ffff05. Only a changed value counts.
TEST(StressFindingsColor, LeavingAnUnchangedValueFieldKeepsTheChosenColour)
{
    ASSERT_EQ(qvdk_init(), 1);
    constexpr int kFieldB = 3314;  // the third value field (b in Lab)
    for (const int32_t display : {0x10000, 0x1000, 0x2000, 0x8000}) {  // Lab, HSB, HLS, CMYK
        SCOPED_TRACE(display);
        auto record = [display] {
            QvColorParams r{};
            r.size = sizeof r;
            r.color = 0x00FFFF00;
            r.view = 0x10;  // the hue-based view
            r.display_model = display;
            r.flags = 0x10 | 0x1F800;
            return r;
        };
        QvColorParams at_once = record(), after_field = record();
        qa::Script direct;
        direct.click(qvp::IDOK);
        qa::Script through_field;
        through_field.click(qa::Target(CQVValueCombo::kEditId).within(kFieldB)).click(qvp::IDOK);
        int32_t rc = 0;
        ASSERT_TRUE(qa::Run(direct, [&] { rc = Q_DlgColor(nullptr, &at_once); }));
        ASSERT_EQ(rc, QVDLG_OK);
        ASSERT_TRUE(qa::Run(through_field, [&] { rc = Q_DlgColor(nullptr, &after_field); }));
        ASSERT_EQ(rc, QVDLG_OK);
        EXPECT_EQ(after_field.color, at_once.color);
    }
}

}  // namespace
}  // namespace qvdlg::testing
