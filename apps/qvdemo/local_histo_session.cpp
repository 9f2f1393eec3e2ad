/*
 * Supplies the starting record, the text dump and the scripted edit for the Local Histo Equalize
 * dialog. Fill derives the window from the image height and must run before SetValue, since it
 * resets the whole record. RecordText reads the same record_ that Call passes to the dialog.
 */
#include "local_histo_session.h"

#include <string>

#include "session_text.h"
#include "slider_session.h"

namespace qvdemo {

namespace {
constexpr int kWidthCombo = 8507;  // the width's value combo
}  // namespace

void LocalHistoSession::Fill(QvBitmap* image)
{
    // A window a tenth of the image high, small extensions, strong equalisation on luminance.
    record_ = QvLocalHistoParams{};
    record_.size = sizeof record_;
    record_.bitmap = image;
    record_.zoom = QVDLG_ZOOM_ACTUAL;
    const int h = image ? image->height : 100;
    // A height of 240 gives a 24 x 24 window and extensions of 24 / 4 = 6. A height of 8 would
    // divide to 0, so the window is held at 1 and the extensions become 0. With no image, 100
    // stands in and gives 10 and 2.
    record_.width = record_.height = h / 10 > 0 ? h / 10 : 1;
    record_.x_ext = record_.y_ext = record_.height / 4;
    record_.color_space = 1;
    record_.smooth = 0;
    record_.flags = QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS | QVDLG_FLAG_ZOOM | QVDLG_FLAG_LIVE_PREVIEW |
                    QVDLG_FLAG_SEND_PREVIEW;
}

std::string LocalHistoSession::RecordText() const
{
    return HeadLines(record_.size, record_.bitmap, record_.zoom) + FieldLine("width", record_.width) +
           FieldLine("height", record_.height) + FieldLine("x extension", record_.x_ext) +
           FieldLine("y extension", record_.y_ext) + FieldLine("colour space", record_.color_space) +
           FieldLine("smooth", record_.smooth) + FieldLine("flags", FlagsText(record_.flags));
}

void LocalHistoSession::ChangeSetting(qvp::automation::Script& script, int value) const
{
    TypeIntoCombo(script, kWidthCombo, value);
}

std::unique_ptr<DialogSession> MakeLocalHistoSession() { return std::make_unique<LocalHistoSession>(); }

}  // namespace qvdemo
