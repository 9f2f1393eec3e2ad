// Host code for the Halftone dialog in list mode: the built-in pattern set (pattern_set.h),
// nine of its ten patterns selected at the start, and an output bitmap list that receives
// the Selected list's images on OK with the pattern type.
#pragma once

#include <array>

#include "dialog_table.h"
#include "pattern_set.h"
#include "qvdlg/qvdlg.h"
#include "qvtoolkit/qvkernel.h"

namespace qvdemo {

class HalftoneSession : public DialogSession {
public:
    HalftoneSession();
    ~HalftoneSession() override;

    void Fill(QvBitmap* image) override;
    void SetValue(int value) override { record_.type = value; }  // the halftone type
    int32_t Call(QVHWND parent) override { return Q_DlgHalftone(parent, &record_); }
    std::string RecordText() const override;
    // A type 0 .. 6 is chosen from the type list. Otherwise (7, the patterns) the user
    // chooses "After" from the split button's menu, selects the last Selected entry and adds
    // the last pattern after it: ten patterns, enough for dimension 3.
    void ChangeSetting(qvp::automation::Script& script, int value) const override;

private:
    PatternSet patterns_;
    std::array<int32_t, PatternSet::kCount - 1> selected_{};
    QVHBITMAPLIST output_ = nullptr;
    QvHalftoneParams record_{};
};

std::unique_ptr<DialogSession> MakeHalftoneSession();

}  // namespace qvdemo
