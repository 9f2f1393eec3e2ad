// Host code for the Intensity Detect dialog: the band, the channels and the two colours.
#pragma once

#include "dialog_table.h"
#include "qvdlg/qvdlg.h"

namespace qvdemo {

class IntensityDetectSession : public DialogSession {
public:
    void Fill(QvBitmap* image) override;
    void SetValue(int value) override { record_.low = value; }  // the band's low end
    int32_t Call(QVHWND parent) override { return Q_DlgIntensityDetect(parent, &record_); }
    std::string RecordText() const override;
    // Types the value into the low box.
    void ChangeSetting(qvp::automation::Script& script, int value) const override;

private:
    QvIntensityDetectParams record_{};
};

std::unique_ptr<DialogSession> MakeIntensityDetectSession();

}  // namespace qvdemo
