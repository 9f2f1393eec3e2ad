// The font the dialogs set into their controls: a face and a point size chosen by the host
// (default "MS Sans Serif" 8 pt), or none. The font object is made on first use.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

namespace qvdk {

class DialogFont {
public:
    static constexpr const char8_t* kDefaultFace = u8"MS Sans Serif";
    static constexpr int32_t kDefaultPoints = 8;

    DialogFont() = default;
    DialogFont(const DialogFont&) = delete;
    DialogFont& operator=(const DialogFont&) = delete;
    ~DialogFont();  // deliberately keeps nothing alive: Release() must have run

    // An empty face or points <= 0 choose none. Deletes the current font object.
    void Choose(std::u8string face, int32_t points);
    void ChooseDefault() { Choose(kDefaultFace, kDefaultPoints); }
    // The font object, made now when needed; 0 when none is chosen or it cannot be made.
    qvp::HFONT Handle();
    // Deletes the font object (the choice stays).
    void Release();

    // Logical height of `points` at 96 DPI: -MulDiv(points, 96, 72).
    static int32_t HeightForPoints(int32_t points);

private:
    std::u8string face_{kDefaultFace};
    int32_t points_ = kDefaultPoints;
    qvp::HFONT font_ = nullptr;
    bool creation_failed_ = false;
};

}  // namespace qvdk
