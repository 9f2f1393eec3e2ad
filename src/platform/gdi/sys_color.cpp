// System colours of a light classic scheme and their brushes.
#include "platform/gdi/sys_color.h"

#include <array>

#include "platform/gdi/gdi_object.h"

namespace qvp {

namespace {

// The position in the list is the colour index, so entries must keep their order and the unused
// slot must stay. A missing entry at the end would compile and read as 0, black.
constexpr std::array<COLORREF, COLOR_COUNT> kClassic = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 128, 128),    // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),        // COLOR_3DDKSHADOW
    RGB(223, 223, 223),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(180, 180, 180),  // 25: unused
    RGB(0, 0, 255),      // COLOR_HOTLIGHT
    RGB(16, 132, 208),   // COLOR_GRADIENTACTIVECAPTION
    RGB(181, 181, 181),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 0, 128),      // COLOR_MENUHILIGHT
    RGB(192, 192, 192),  // COLOR_MENUBAR
};

// Holds the current colours and, per index, the handle of its brush; 0 means no brush has been
// made yet.
struct SysColors {
    std::array<COLORREF, COLOR_COUNT> colors = kClassic;
    std::array<uintptr_t, COLOR_COUNT> brushes{};
};

SysColors& sys()
{
    static SysColors s;
    return s;
}

}  // namespace

COLORREF GetSysColor(int index)
{
    // The 0 for an unknown index is also plain black, so callers cannot tell the two apart by the
    // result.
    if (index < 0 || index >= COLOR_COUNT) return 0;
    return sys().colors[index];
}

HBRUSH GetSysColorBrush(int index)
{
    if (index < 0 || index >= COLOR_COUNT) return nullptr;
    // A reference into the table, so that assigning h below remembers the new handle for the next
    // call.
    uintptr_t& h = sys().brushes[index];
    gdi::BrushObj* b = gdi::LookupBrush(reinterpret_cast<void*>(h));
    // Brushes are made on first request, with the colour valid at that moment. A remembered handle
    // that no longer finds a brush is replaced in the same way.
    if (!b) {
        auto o = std::make_unique<gdi::BrushObj>();
        o->color = sys().colors[index];
        o->stock = true;
        h = gdi::AddObject(std::move(o));
    }
    return reinterpret_cast<HBRUSH>(h);
}

BOOL SetSysColors(int count, const int* indexes, const COLORREF* colors)
{
    // Bad arguments are refused before anything changes. A count of 0 succeeds even with null
    // arrays.
    if (count < 0 || (count > 0 && (!indexes || !colors))) return FALSE;
    for (int i = 0; i < count; ++i) {
        int k = indexes[i];
        // Unknown indexes are skipped without failing the call; if an index occurs twice, the
        // later colour wins.
        if (k < 0 || k >= COLOR_COUNT) continue;
        // Keeps the three colour bytes and drops the top one: 0x02112233 is stored as 0x00112233.
        sys().colors[k] = colors[i] & 0xFFFFFF;
        // The existing brush object is recoloured in place, so handles already given out show the
        // new colour. An index without a brush needs nothing here, since GetSysColorBrush reads
        // the table when it makes one.
        if (gdi::BrushObj* b = gdi::LookupBrush(reinterpret_cast<void*>(sys().brushes[k]))) b->color = sys().colors[k];
    }
    return TRUE;
}

void ResetSysColors()
{
    for (int k = 0; k < COLOR_COUNT; ++k) {
        sys().colors[k] = kClassic[k];
        // Brushes keep their handles here too; only their colour goes back.
        if (gdi::BrushObj* b = gdi::LookupBrush(reinterpret_cast<void*>(sys().brushes[k]))) b->color = kClassic[k];
    }
}

}  // namespace qvp
