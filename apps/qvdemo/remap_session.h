// Host code for Remap Intensity and Remap Hue: their records, and the gallery's user, who
// drags the middle of the shown curve upward in the curve editor (the After picture then
// shows the curve's effect). The setting is how high, in percent of the plot, the middle
// of the curve is dragged.
#pragma once

#include "dialog_table.h"
#include "qvdlg/qvdlg.h"

namespace qvdemo {

class RemapSession : public DialogSession {
public:
    explicit RemapSession(bool hue) : hue_(hue) {}

    void Fill(QvBitmap* image) override;
    void SetValue(int value) override { lift_percent_ = value; }
    int32_t Call(QVHWND parent) override;
    std::string RecordText() const override;
    void ChangeSetting(qvp::automation::Script& script, int value) const override;

private:
    bool hue_;
    int lift_percent_ = 75;
    QvRemapIntensityParams intensity_{};
    QvRemapHueParams hue_record_{};
};

template <bool Hue>
std::unique_ptr<DialogSession> MakeRemapSession()
{
    return std::make_unique<RemapSession>(Hue);
}

}  // namespace qvdemo
