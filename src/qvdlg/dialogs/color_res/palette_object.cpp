/*
 * Owns one logical palette and replaces its contents on request. The first successful creation
 * gives a handle that stays the same for the object's life, while each later Fill changes only its
 * size and entries.
 */
#include "qvdlg/dialogs/color_res/palette_object.h"

#include <vector>

#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"

namespace qvdlg::color_res {

PaletteObject::~PaletteObject()
{
    if (palette_)
        qvp::DeleteObject(palette_);
}

bool PaletteObject::Fill(std::span<const qvp::PALETTEENTRY> entries)
{
    // Rejected before anything is created or changed, so earlier contents survive.
    if (entries.empty() || entries.size() > static_cast<size_t>(kCreatedEntries))
        return false;
    if (!palette_) {
        // LOGPALETTE with room for all its entries behind the header.
        std::vector<unsigned char> storage(sizeof(qvp::LOGPALETTE) + (kCreatedEntries - 1) * sizeof(qvp::PALETTEENTRY));
        auto* lp = reinterpret_cast<qvp::LOGPALETTE*>(storage.data());
        lp->palVersion = 0x300;
        lp->palNumEntries = kCreatedEntries;
        palette_ = qvp::CreatePalette(lp);
        if (!palette_)
            return false;
        size_ = kCreatedEntries;
    }
    const auto count = static_cast<qvp::UINT>(entries.size());
    // Resizing comes first to make room: after a fill with 16 entries, one with 200 could not set
    // them all otherwise.
    if (!qvp::ResizePalette(palette_, count) || qvp::SetPaletteEntries(palette_, 0, count, entries.data()) != count)
        return false;
    size_ = static_cast<int>(count);
    return true;
}

}  // namespace qvdlg::color_res
