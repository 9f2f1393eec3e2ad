#include "remap_session.h"

#include <algorithm>
#include <string>

#include "platform/core/window_api.h"
#include "qvplatform/qvp_automation.h"
#include "slider_session.h"

namespace qvdemo {

namespace {

constexpr int kIntensityEditorId = 10902, kHueEditorId = 10803;
constexpr int kPlotInset = 3;  // the editor's plot: its centred square less 3 pixels a side

std::string Pointer(const void* p) { return p ? "global block" : "none"; }

}  // namespace

void RemapSession::Fill(QvBitmap* image)
{
    // Previews, zoom and the preview-callback buttons; on OK the dialog remaps the image.
    const uint32_t flags = QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS | QVDLG_FLAG_ZOOM | QVDLG_FLAG_LIVE_PREVIEW |
                           QVDLG_FLAG_SEND_PREVIEW;
    intensity_ = QvRemapIntensityParams{};
    intensity_.size = sizeof intensity_;
    intensity_.bitmap = image;
    intensity_.zoom = QVDLG_ZOOM_ACTUAL;
    intensity_.channel = 0;
    intensity_.flags = flags;
    hue_record_ = QvRemapHueParams{};
    hue_record_.size = sizeof hue_record_;
    hue_record_.bitmap = image;
    hue_record_.zoom = QVDLG_ZOOM_ACTUAL;
    hue_record_.flags = flags;
}

int32_t RemapSession::Call(QVHWND parent)
{
    const int32_t rc = hue_ ? Q_DlgRemapHue(parent, &hue_record_) : Q_DlgRemapIntensity(parent, &intensity_);
    return rc;
}

std::string RemapSession::RecordText() const
{
    // Fields in record order: size, bitmap, zoom, then the dialog's own, then length and flags.
    auto line = [](const char* name, const std::string& value) {
        std::string padded = name;
        padded.resize(std::max<size_t>(padded.size() + 1, 10), ' ');
        return padded + value + "\n";
    };
    auto head = [&](uint32_t size, const QvBitmap* bitmap, int32_t zoom) {
        return line("size", std::to_string(size)) + line("bitmap", BitmapText(bitmap)) +
               line("zoom", std::to_string(zoom));
    };
    auto tail = [&](int32_t length, uint32_t flags) {
        return line("length", std::to_string(length)) + line("flags", FlagsText(flags));
    };
    if (hue_) {
        const QvRemapHueParams& r = hue_record_;
        return head(r.size, r.bitmap, r.zoom) + line("mask", Pointer(r.mask)) + line("hue", Pointer(r.hue)) +
               line("saturation", Pointer(r.saturation)) + line("value", Pointer(r.value)) + tail(r.length, r.flags);
    }
    const QvRemapIntensityParams& r = intensity_;
    return head(r.size, r.bitmap, r.zoom) + line("channel", std::to_string(r.channel)) +
           line("master", Pointer(r.master)) + line("red", Pointer(r.red)) + line("green", Pointer(r.green)) +
           line("blue", Pointer(r.blue)) + tail(r.length, r.flags);
}

void RemapSession::ChangeSetting(qvp::automation::Script& script, int value) const
{
    namespace qa = qvp::automation;
    const int editor = hue_ ? kHueEditorId : kIntensityEditorId;
    const int lift = std::clamp(value, 0, 100);
    // The plot is found from the editor's client area when the dialog is up.
    script.inspect([editor, lift](qa::Script& s) {
        QVRECT client{};
        qvp::GetClientRect(qa::FindById(editor), &client);
        const int w = client.right, h = client.bottom;
        const int half = std::min(w, h) / 2;
        const int left = w / 2 - half + kPlotInset, bottom = h / 2 + half - kPlotInset;
        const int plot = 2 * half - 2 * kPlotInset;
        const int mid = plot / 2;
        // A press on the diagonal adds a point there and drags it at once.
        s.drag(qa::Target(editor).at(left + mid, bottom - mid), qa::Target(editor).at(left + mid, bottom - plot * lift / 100));
    });
}

}  // namespace qvdemo
