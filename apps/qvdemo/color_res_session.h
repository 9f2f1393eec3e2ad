// Host code for Color Resolution: its 40-byte record, every list item offered, the byte-order
// list and the palette-file button shown. The setting is one number, bits × 100 + the
// dithering list's index (401: 4 bits, Floyd-Steinberg): the scripted user picks that depth,
// the optimised palette and that dithering. On the 24-bit sample the gallery shows 1, 4 and
// 8 bits with each of the nine ditherings.
#pragma once

#include "dialog_table.h"
#include "qvdlg/qvdlg.h"

namespace qvdemo {

class ColorResSession : public DialogSession {
public:
    static constexpr int kGalleryValue = 401;

    void Fill(QvBitmap* image) override;
    // As the record's bits per pixel (a setting of 100 or more: its bits part).
    void SetValue(int value) override;
    int32_t Call(QVHWND parent) override { return Q_DlgColorRes(parent, &record_); }
    std::string RecordText() const override;
    void ChangeSetting(qvp::automation::Script& script, int value) const override;
    std::vector<GallerySetting> GallerySettings(int sample_bits, int gallery_value) const override;

    // The host owns the palette handed back: freed with the session.
    ~ColorResSession() override;

private:
    QvColorResParams record_{};
};

std::unique_ptr<DialogSession> MakeColorResSession();

}  // namespace qvdemo
