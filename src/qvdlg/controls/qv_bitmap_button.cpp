#include "qvdlg/controls/qv_bitmap_button.h"

#include <cstring>
#include <vector>

#include "platform/controls/gdi_helpers.h"
#include "platform/core/input.h"
#include "platform/core/paint.h"
#include "platform/core/virtual_keys.h"
#include "platform/core/window_api.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/frame_draw.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/sys_color.h"
#include "platform/resources/resource_module.h"
#include "platform/system/global_memory.h"
#include "qvdlg/resources/library_resources.h"

namespace qvdlg {

using namespace qvp;

const fw::RuntimeClass CQVBitmapButton::kClass{"CQVBitmapButton", &ext::BitmapButton::kClass,
                                               fw::Factory<CQVBitmapButton>};

namespace {

// A logical palette from the colour table of a packed DIB: 1 << bits entries for at most 8
// bits per pixel (none above), 4-byte entries after a 40-byte header and 3-byte entries after
// the old 12-byte one. A table cut short by the end of the data ends the palette there.
HPALETTE PaletteFromDib(const uint8_t* dib, size_t size)
{
    if (size < sizeof(BITMAPCOREHEADER)) return nullptr;
    DWORD headerSize = 0;
    std::memcpy(&headerSize, dib, sizeof headerSize);
    int bits = 0;
    size_t entryBytes = 4;
    if (headerSize == sizeof(BITMAPCOREHEADER)) {
        BITMAPCOREHEADER h;
        std::memcpy(&h, dib, sizeof h);
        bits = h.bcBitCount;
        entryBytes = 3;
    } else if (headerSize >= sizeof(BITMAPINFOHEADER) && headerSize <= size) {
        BITMAPINFOHEADER h;
        std::memcpy(&h, dib, sizeof h);
        bits = h.biBitCount;
    } else {
        return nullptr;
    }
    if (bits <= 0 || bits > 8) return nullptr;
    const size_t wanted = size_t{1} << bits;
    const size_t present = (size - headerSize) / entryBytes;
    const size_t count = wanted < present ? wanted : present;
    if (count == 0) return nullptr;
    std::vector<uint8_t> storage(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* entry = dib + headerSize + i * entryBytes;  // blue, green, red
        palette->palPalEntry[i] = PALETTEENTRY{entry[2], entry[1], entry[0], 0};
    }
    return CreatePalette(palette);
}

// The resource's bytes in movable global memory, as a resource loader hands them out.
class GlobalCopy {
public:
    explicit GlobalCopy(std::span<const uint8_t> bytes) : handle_(GlobalAlloc(GMEM_MOVEABLE, bytes.size()))
    {
        if (handle_ && (data_ = static_cast<uint8_t*>(GlobalLock(handle_)))) std::memcpy(data_, bytes.data(), bytes.size());
    }
    ~GlobalCopy()
    {
        if (data_) GlobalUnlock(handle_);
        if (handle_) GlobalFree(handle_);
    }
    GlobalCopy(const GlobalCopy&) = delete;
    GlobalCopy& operator=(const GlobalCopy&) = delete;
    const uint8_t* data() const { return data_; }

private:
    HGLOBAL handle_;
    uint8_t* data_ = nullptr;
};

}  // namespace

CQVBitmapButton::CQVBitmapButton()
{
    std::vector<uint8_t> storage(sizeof(LOGPALETTE) + kOwnPaletteEntries * sizeof(PALETTEENTRY));
    auto* black = reinterpret_cast<LOGPALETTE*>(storage.data());
    black->palVersion = 0x300;
    black->palNumEntries = kOwnPaletteEntries;
    ownPalette_ = CreatePalette(black);
    palette_ = ownPalette_;
}

CQVBitmapButton::~CQVBitmapButton()
{
    DeleteBitmapPalette();
    palette_ = nullptr;
    if (ownPalette_) DeleteObject(AsGdiObj(ownPalette_));
}

void CQVBitmapButton::DeleteBitmapPalette()
{
    if (bitmapPalette_) DeleteObject(AsGdiObj(bitmapPalette_));
    bitmapPalette_ = nullptr;
}

// ---- Loading ----

int CQVBitmapButton::LoadBitmap(HINSTANCE module, UINT id, bool sizeToContent, COLORREF mask)
{
    SetImageList(nullptr);
    DeleteBitmapPalette();
    if (!module) module = LibraryResources();
    const BitmapResource* resource = FindBitmapResource(module, id);
    if (!resource || resource->dib.empty()) return 0;
    GlobalCopy copy(resource->dib);
    if (!copy.data()) return 0;
    bitmapPalette_ = PaletteFromDib(copy.data(), resource->dib.size());

    HBITMAP bitmap = nullptr;
    if (HDC screen = GetDC(nullptr)) {
        HPALETTE previous = bitmapPalette_ ? SelectPalette(screen, bitmapPalette_, FALSE) : nullptr;
        if (bitmapPalette_) RealizePalette(screen);
        bitmap = LoadResourceBitmap(module, id);
        if (previous) SelectPalette(screen, previous, FALSE);
        ReleaseDC(nullptr, screen);
    }
    if (!bitmap) return 0;
    const bool ok = SetBitmap(bitmap, sizeToContent, mask);
    DeleteObject(AsGdiObj(bitmap));
    return ok ? 1 : 0;
}

// ---- Painting ----

void CQVBitmapButton::DrawButton(DRAWITEMSTRUCT* item)
{
    // The kit paints off screen in the order layout, palette, frame, image, text, arrow,
    // focus; the copy to the screen happens under the same palette, realised there.
    HPALETTE previous = SelectDrawingPalette(item->hDC);
    ext::BitmapButton::DrawButton(item);
    RestoreDrawingPalette(item->hDC, previous);
}

HPALETTE CQVBitmapButton::SelectDrawingPalette(HDC dc)
{
    HPALETTE palette = bitmapPalette_ ? bitmapPalette_ : palette_;
    if (!palette) return nullptr;
    HPALETTE previous = SelectPalette(dc, palette, TRUE);
    RealizePalette(dc);
    return previous;
}

void CQVBitmapButton::RestoreDrawingPalette(HDC dc, HPALETTE previous)
{
    ext::BitmapButton::RestoreDrawingPalette(dc, previous);
}

void CQVBitmapButton::DrawFrame(HDC dc, const RECT& item, UINT itemState)
{
    RECT rc = item;
    const DWORD state = GetStateEx();
    const bool checked = (state & ext::BBSTATE_CHECKED) != 0;
    const bool disabled = (itemState & ODS_DISABLED) != 0;
    const bool dropDown = (GetStyleEx() & ext::BBS_DROPDOWN) != 0;
    if ((state & ext::BBSTATE_THIRD) || (checked && ((IsFlat() && IsHovering()) || dropDown))) {
        DrawFrameControl(dc, &rc, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
    } else if (checked || (itemState & ODS_SELECTED)) {
        DrawFrameControl(dc, &rc, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_CHECKED);
    } else if (IsFlat() && (!IsHovering() || disabled)) {
        FillSolidRect(dc, rc, GetSysColor(COLOR_BTNFACE));
        DrawEdge(dc, &rc, BDR_RAISEDINNER, BF_RECT);
    } else if (disabled) {
        DrawFrameControl(dc, &rc, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_INACTIVE);
    } else {
        if ((itemState & ODS_FOCUS) && !IsFlat()) {
            // The focused button keeps a dark outline around a frame one pixel smaller.
            FrameRect(dc, &rc, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            InflateRect(&rc, -1, -1);
        }
        DrawFrameControl(dc, &rc, DFC_BUTTON, DFCS_BUTTONPUSH);
    }
}

void CQVBitmapButton::DrawFaceText(HDC dc, const RECT& text, UINT itemState)
{
    ext::BitmapButton::DrawFaceText(dc, text, itemState);
}

// ---- Press ----

void CQVBitmapButton::OnPressed()
{
    if (notifying_) return;
    notifying_ = true;
    if (GetStyleEx() & ext::BBS_DROPDOWN) {
        if (NotifyParent(kNotifyDropDown) == 0) OnDropDown();
    }
    AdvanceState();
    if (hwnd()) RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (GetStyleEx() & ext::BBS_TOGGLE) NotifyParent(kNotifyToggle);
    notifying_ = false;
}

// A drop-down button is shown checked from the key-down or the release until the press
// handler has run (the parent's menu appears under a pushed button), and the press handler's
// own advance returns it. A plain toggle would be advanced twice by one click and never
// change, so only the press handler advances it.
bool CQVBitmapButton::AdvancesBeforeClick() const
{
    const DWORD style = GetStyleEx();
    return (style & ext::BBS_DROPDOWN) || !(style & ext::BBS_TOGGLE);
}

void CQVBitmapButton::OnKeyDown(UINT vk, UINT repeat, UINT flags)
{
    if (!IsButtonEnabled() || inputLock_ == 1) return;
    const bool checked = (GetStateEx() & ext::BBSTATE_CHECKED) != 0;
    // Enter does not click a button, so it advances even a plain toggle.
    if (vk == static_cast<UINT>(VK_RETURN) || (vk == static_cast<UINT>(VK_SPACE) && !checked && AdvancesBeforeClick())) {
        AdvanceState();
        Invalidate(false);
    }
    Default();
}

void CQVBitmapButton::OnKeyUp(UINT vk, UINT repeat, UINT flags)
{
    if (!IsButtonEnabled() || inputLock_ == 1) return;
    Default();
    const DWORD state = GetStateEx();
    if (vk == static_cast<UINT>(VK_SPACE) && (GetStyleEx() & ext::BBS_DROPDOWN) && (state & ext::BBSTATE_CHECKED) &&
        GetState() != BST_PUSHED) {
        SetStateEx(state & ~ext::BBSTATE_CHECKED, true);
    }
    CheckHover();
}

void CQVBitmapButton::OnLButtonUp(UINT flags, POINT pt)
{
    if (!IsButtonEnabled()) {
        Default();
        return;
    }
    if (inputLock_ != 1 && AdvancesBeforeClick()) {
        POINT screen = pt;
        ClientToScreen(hwnd(), &screen);
        const RECT window = GetWindowRect();
        if (PtInRect(&window, screen) && (GetState() & BST_PUSHED)) {
            AdvanceState();
            Invalidate(false);
        }
    }
    Default();
    CheckHover();
}

}  // namespace qvdlg
