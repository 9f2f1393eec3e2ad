// Host code for the seven single-slider dialogs: one record kind, one setting.
#pragma once

#include "dialog_table.h"
#include "qvdlg/qvdlg.h"

namespace qvdemo {

using SliderExport = int32_t (*)(QVHWND, QvSliderParams*);

class SliderSession : public DialogSession {
public:
    SliderSession(SliderExport call, int edit_id) : call_(call), edit_id_(edit_id) {}

    void Fill(QvBitmap* image) override;
    void SetValue(int value) override { record_.value = value; }
    int32_t Call(QVHWND parent) override { return call_(parent, &record_); }
    std::string RecordText() const override;
    void ChangeSetting(qvp::automation::Script& script, int value) const override;

    const QvSliderParams& record() const { return record_; }

private:
    SliderExport call_;
    int edit_id_;
    QvSliderParams record_{};
};

template <SliderExport Call, int EditId>
std::unique_ptr<DialogSession> MakeSliderSession()
{
    return std::make_unique<SliderSession>(Call, EditId);
}

// Text shared by every record's description.
std::string FlagsText(uint32_t flags);
std::string BitmapText(const QvBitmap* bitmap);

}  // namespace qvdemo
