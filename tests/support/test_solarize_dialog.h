// A processing dialog for tests and benchmarks of the dialog framework, before the real
// dialogs exist: one setting (a solarize threshold typed into edit 1001, 0 inverts; a number
// above 255 becomes 255 when the box loses the focus), its own template, and a runner that
// goes through the library's call frame with a QvSliderParams record, as an export would.
#pragma once

#include <cstdint>
#include <vector>

#include "qvdlg/framework/processing_dialog.h"
#include "qvdlg/qvdlg.h"

namespace qvdlg::testing {

inline constexpr int kThresholdEdit = 1001;
inline constexpr int kBeforeLabel = 21206, kAfterLabel = 21207;
inline constexpr qvp::UINT kTestTemplateId = 64000;  // not one of the library's templates

class TestSolarizeDialog : public CQVProcessingDialog {
public:
    TestSolarizeDialog(qvp::UINT template_id, qvp::fw::WindowObject* parent, QvBitmap* bitmap, int32_t help_id);
    ~TestSolarizeDialog() override;

    int32_t ReadRecord(const void* record) override;
    int32_t WriteRecord(void* record) override;
    int32_t ApplyOperation(BitmapHolder& bitmap) override;
    void LoadTexts() override;

    int threshold() const { return threshold_; }
    int operations_run() const { return operations_run_; }
    // The threshold of every operation started, in order.
    const std::vector<int>& thresholds_started() const { return thresholds_started_; }

    // The dialog being run by RunTestSolarize, for inspection steps (null when none).
    static TestSolarizeDialog* current();

protected:
    bool OnInitDialog() override;
    bool OnCommand(qvp::WPARAM wp, qvp::LPARAM lp) override;

private:
    int threshold_ = 0;
    int operations_run_ = 0;
    std::vector<int> thresholds_started_;
    bool reading_ = false;
    uint32_t flags_ = 0;
};

// The export-like entry: entry checks of a 28-byte slider record, then the call frame.
int32_t RunTestSolarize(QVHWND parent, QvSliderParams* record);

}  // namespace qvdlg::testing
