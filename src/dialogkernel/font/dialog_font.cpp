#include "dialogkernel/font/dialog_font.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/objects.h"
#include "platform/text/font.h"

namespace qvdk {

DialogFont::~DialogFont() = default;

int32_t DialogFont::HeightForPoints(int32_t points) {
    // MulDiv(points, 96, 72) rounds to nearest; points are positive here.
    return -static_cast<int32_t>((static_cast<int64_t>(points) * 96 + 36) / 72);
}

void DialogFont::Choose(std::u8string face, int32_t points) {
    Release();
    if (face.empty() || points <= 0) face.clear(), points = 0;
    face_ = std::move(face);
    points_ = points;
    creation_failed_ = false;
}

qvp::HFONT DialogFont::Handle() {
    if (font_ != nullptr || face_.empty() || creation_failed_) return font_;
    qvp::LOGFONT log{};
    log.lfHeight = HeightForPoints(points_);
    log.lfWeight = qvp::FW_NORMAL;
    log.lfCharSet = qvp::DEFAULT_CHARSET;
    log.lfPitchAndFamily = qvp::DEFAULT_PITCH | qvp::FF_SWISS;
    // a face longer than the record holds is cut (it could not name a face anyway)
    const size_t n = std::min(face_.size(), sizeof log.lfFaceName - 1);
    std::memcpy(log.lfFaceName, face_.data(), n);
    font_ = qvp::CreateFontIndirect(&log);
    creation_failed_ = font_ == nullptr;  // do not retry on every dialog
    return font_;
}

void DialogFont::Release() {
    if (font_ != nullptr) qvp::DeleteObject(reinterpret_cast<qvp::HGDIOBJ>(font_));
    font_ = nullptr;
}

}  // namespace qvdk
