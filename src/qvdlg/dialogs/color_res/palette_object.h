// A logical palette the Color Resolution dialog owns: made once on first use with 256 entries
// (version 0x300), then refilled and resized to the entries it is given. Deleted with its
// owner; the host only ever receives duplicates.
#pragma once

#include <span>

#include "platform/types.h"

namespace qvdlg::color_res {

class PaletteObject {
public:
    static constexpr int kCreatedEntries = 256;

    PaletteObject() = default;
    ~PaletteObject();
    PaletteObject(const PaletteObject&) = delete;
    PaletteObject& operator=(const PaletteObject&) = delete;

    // Creates the palette when needed, sets `entries` (1 … 256 of them) and resizes it to
    // their number. False when the palette cannot be made or `entries` is empty or too long.
    [[nodiscard]] bool Fill(std::span<const qvp::PALETTEENTRY> entries);

    qvp::HPALETTE handle() const { return palette_; }
    int size() const { return size_; }  // entries after the last Fill

private:
    qvp::HPALETTE palette_ = nullptr;
    int size_ = 0;
};

}  // namespace qvdlg::color_res
