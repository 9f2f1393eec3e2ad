/*
 * Supplies the starting record, the text dump and the scripted edit for the Intensity Detect
 * dialog. Fill rebuilds record_ from scratch, so SetValue has to come after it or its low end is
 * lost. Call hands the dialog that same record, and RecordText prints whatever it holds at the
 * time, before or after a run.
 */
#include "intensity_detect_session.h"

#include <cstdio>
#include <string>

#include "qvplatform/qvp_automation.h"
#include "slider_session.h"

namespace qvdemo {

namespace {
constexpr int kLowEdit = 7802;
constexpr int kVirtualKeyA = 'A';

std::string ColorText(QVCOLORREF c)
{
    // Room for "0x", up to eight hex digits and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(c));
    return text;
}
}  // namespace

void IntensityDetectSession::Fill(QvBitmap* image)
{
    // The upper half of the intensities in the green channel: full green inside, none outside.
    record_ = QvIntensityDetectParams{};
    record_.size = sizeof record_;
    record_.bitmap = image;
    record_.zoom = QVDLG_ZOOM_ACTUAL;
    record_.low = 128;
    record_.high = 255;
    record_.channel = QVDLG_CHANNEL_GREEN;
    record_.in_color = 0x00FF00;
    record_.out_color = 0x000000;
    record_.flags = QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS | QVDLG_FLAG_ZOOM | QVDLG_FLAG_LIVE_PREVIEW |
                    QVDLG_FLAG_SEND_PREVIEW;
}

std::string IntensityDetectSession::RecordText() const
{
    std::string s;
    s += "size      " + std::to_string(record_.size) + "\n";
    s += "bitmap    " + BitmapText(record_.bitmap) + "\n";
    s += "zoom      " + std::to_string(record_.zoom) + "\n";
    s += "low       " + std::to_string(record_.low) + "\n";
    s += "high      " + std::to_string(record_.high) + "\n";
    s += "channel   " + ColorText(static_cast<QVCOLORREF>(record_.channel)) + "\n";
    s += "in        " + ColorText(record_.in_color) + "\n";
    s += "out       " + ColorText(record_.out_color) + "\n";
    s += "flags     " + FlagsText(record_.flags) + "\n";
    return s;
}

void IntensityDetectSession::ChangeSetting(qvp::automation::Script& script, int value) const
{
    namespace qa = qvp::automation;
    // Ctrl+A selects the old text, so the typed digits replace it: typing 40 over 128 gives 40,
    // not a mix of both.
    script.click(kLowEdit).key(kVirtualKeyA, qa::kCtrl).typeText(std::to_string(value));
}

std::unique_ptr<DialogSession> MakeIntensityDetectSession() { return std::make_unique<IntensityDetectSession>(); }

}  // namespace qvdemo
