// Host code for the Window Level dialog: a lookup table owned by the host, sized for the
// image's depth, a window over the middle of the value range, previews, zoom buttons and the
// range choice shown, the table applied to the image on OK.
#pragma once

#include <vector>

#include "dialog_table.h"
#include "qvdlg/qvdlg.h"

namespace qvdemo {

class WindowLevelSession : public DialogSession {
public:
    static constexpr int kGalleryValue = 60;  // pixels the gallery's user right-drags

    void Fill(QvBitmap* image) override;
    void SetValue(int value) override;  // the window's width, around the middle of the range
    int32_t Call(QVHWND parent) override { return Q_DlgWindowLevel(parent, &record_); }
    std::string RecordText() const override;
    // Right-drags `value` pixels left and up in the viewer: a wider window, a higher centre.
    void ChangeSetting(qvp::automation::Script& script, int value) const override;

private:
    QvWindowLevelParams record_{};
    std::vector<QVCOLORREF> table_;
    int32_t minimum_ = 0, maximum_ = 0;
};

std::unique_ptr<DialogSession> MakeWindowLevelSession();

}  // namespace qvdemo
