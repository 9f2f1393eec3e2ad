/*
 * Keeps image lists as plain pixel arrays in memory and draws from them. An HIMAGELIST is the
 * address of a QvpImageList_ entered in LiveLists, and functions that take a handle look it up
 * through Get before using it. Bitmaps come in through ReadBitmap and are cut up by AppendStrip,
 * while disabled and highlighted variants go through AppendDerived. ImageList_DrawEx turns one
 * image back into a bitmap for the target context. A list lives until ImageList_Destroy is called
 * on it.
 */
#include "platform/controls/imagelist/image_list.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "platform/controls/gdi_helpers.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/sys_color.h"

namespace qvp {

// The object behind an HIMAGELIST.
struct QvpImageList_ {
    int cx = 0, cy = 0;
    UINT flags = 0;
    // Recorded and handed on to copies; the vectors grow by themselves.
    int grow = 4;
    COLORREF bk = CLR_NONE;
    // The two arrays run in step, so whatever adds, removes or resizes images must treat both
    // alike.
    std::vector<uint32_t> pixels;       // count * cx * cy, image after image
    std::vector<uint8_t> transparent;   // one flag per pixel

    // Derived from the pixel array, so there is no counter to keep in step: a 16 x 16 list with
    // 768 pixels holds 3 images.
    int count() const { return cx * cy == 0 ? 0 : static_cast<int>(pixels.size() / static_cast<size_t>(cx * cy)); }
    size_t area() const { return static_cast<size_t>(cx) * static_cast<size_t>(cy); }
};

namespace {

// Every live list; a handle not in here is refused.
std::unordered_set<HIMAGELIST>& LiveLists()
{
    static std::unordered_set<HIMAGELIST> lists;
    return lists;
}

// Compares the handle's value without reading through it, so a stale or foreign one can be tested
// too.
QvpImageList_* Get(HIMAGELIST list) { return list && LiveLists().count(list) ? list : nullptr; }

// Ownership passes from the unique_ptr to the handle; from here on ImageList_Destroy is what frees
// the list.
HIMAGELIST Adopt(std::unique_ptr<QvpImageList_> list)
{
    HIMAGELIST h = list.release();
    LiveLists().insert(h);
    return h;
}

// A COLORREF is 0x00BBGGRR, so red and blue change places: pure red, 0x0000FF, becomes 0xFF0000.
uint32_t FromColorRef(COLORREF c) { return (static_cast<uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// Reads a bitmap as 0x00RRGGBB pixels, top row first.
bool ReadBitmap(HBITMAP bitmap, int* width, int* height, std::vector<uint32_t>* out)
{
    BITMAP bm{};
    if (!bitmap || GetObject(AsGdiObj(bitmap), sizeof bm, &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = bm.bmWidth;
    info.bmiHeader.biHeight = -bm.bmHeight;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    out->assign(static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(bm.bmHeight), 0);
    MemoryDC dc(nullptr);
    if (GetDIBits(dc.get(), bitmap, 0, static_cast<UINT>(bm.bmHeight), out->data(), &info, DIB_RGB_COLORS) == 0) return false;
    // The top byte carries no colour. Clearing it lets pixels be compared directly with a mask
    // colour or with 0.
    for (uint32_t& p : *out) p &= 0x00FFFFFF;
    *width = bm.bmWidth;
    *height = bm.bmHeight;
    return true;
}

// Cuts a strip into images of the list's size; `flag` says which pixels are transparent.
template <class Transparent>
int AppendStrip(QvpImageList_& list, const std::vector<uint32_t>& strip, int width, int height, Transparent flag)
{
    // Only whole images count: a strip 50 wide gives 3 images of width 16 and its last 2 columns
    // are dropped. A strip narrower than one image fails.
    int n = width / list.cx;
    if (n <= 0) return -1;
    int first = list.count();
    for (int i = 0; i < n; ++i) {
        for (int y = 0; y < list.cy; ++y) {
            for (int x = 0; x < list.cx; ++x) {
                // Rows below a bitmap shorter than the list's images are filled with black and
                // flagged transparent; bitmap rows beyond cy are not used.
                bool inside = y < height;
                size_t at = inside ? static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(i * list.cx + x) : 0;
                uint32_t p = inside ? strip[at] : 0;
                list.pixels.push_back(p);
                list.transparent.push_back((list.flags & ILC_MASK) && inside ? (flag(at, p) ? 1 : 0) : (inside ? 0 : 1));
            }
        }
    }
    return first;
}

BITMAPINFO TopDown32(int w, int h)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

uint32_t Blend(uint32_t a, uint32_t b, int percent_b)
{
    // Each channel is mixed on its own and the division rounds down: 0x80 with 25 percent of 0xFF
    // is (128 * 75 + 255 * 25) / 100 = 159.
    auto mix = [&](int shift) {
        int ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        return static_cast<uint32_t>((ca * (100 - percent_b) + cb * percent_b) / 100) << shift;
    };
    return mix(16) | mix(8) | mix(0);
}

int Luminance(uint32_t p)
{
    // ITU-R BT.601 weights, as greyscale conversions usually take them.
    return static_cast<int>((((p >> 16) & 0xFF) * 299 + ((p >> 8) & 0xFF) * 587 + (p & 0xFF) * 114) / 1000);
}

// Appends a transformed copy of one image of `src` to `dst` and returns its new index, or -1 when
// the index is out of range or the image sizes differ.
template <class Transform>
int AppendDerived(QvpImageList_& dst, const QvpImageList_& src, int index, Transform transform)
{
    if (index < 0 || index >= src.count() || dst.cx != src.cx || dst.cy != src.cy) return -1;
    size_t area = src.area();
    // Working on copies leaves the source image as it was and allows src and dst to be the same
    // list, since a vector must not be given a range of its own elements to insert.
    std::vector<uint32_t> pixels(src.pixels.begin() + static_cast<std::ptrdiff_t>(area * static_cast<size_t>(index)),
                                 src.pixels.begin() + static_cast<std::ptrdiff_t>(area * static_cast<size_t>(index + 1)));
    std::vector<uint8_t> clear(src.transparent.begin() + static_cast<std::ptrdiff_t>(area * static_cast<size_t>(index)),
                               src.transparent.begin() + static_cast<std::ptrdiff_t>(area * static_cast<size_t>(index + 1)));
    transform(src.cx, src.cy, pixels, clear);
    int first = dst.count();
    dst.pixels.insert(dst.pixels.end(), pixels.begin(), pixels.end());
    dst.transparent.insert(dst.transparent.end(), clear.begin(), clear.end());
    return first;
}

// Gives the embossed look: ink takes the shadow colour, and a pixel that is not ink but has ink
// diagonally up and left of it takes the highlight colour. A lone ink pixel at (3, 3) thus puts
// light at (4, 4). Everything else ends up transparent.
void MakeDisabled(int w, int h, std::vector<uint32_t>& pixels, std::vector<uint8_t>& clear)
{
    // Pure red has luminance 76 and counts as ink; yellow at 225 and light grey 0xC0C0C0 at
    // exactly 192 do not.
    constexpr int kInkLevel = 192;  // darker than this counts as drawn ink
    // Recorded before anything is overwritten, since the steps below change the pixels and flags
    // that ink is judged by.
    std::vector<uint8_t> ink(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) ink[i] = !clear[i] && Luminance(pixels[i]) < kInkLevel;
    uint32_t shadow = FromColorRef(GetSysColor(COLOR_BTNSHADOW));
    uint32_t light = FromColorRef(GetSysColor(COLOR_BTNHIGHLIGHT));
    std::fill(clear.begin(), clear.end(), 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i = static_cast<size_t>(y * w + x);
            if (ink[i]) {
                pixels[i] = shadow;
                clear[i] = 0;
            } else if (x > 0 && y > 0 && ink[static_cast<size_t>((y - 1) * w + x - 1)]) {
                pixels[i] = light;
                clear[i] = 0;
            }
        }
}

void MakeHighlighted(int, int, std::vector<uint32_t>& pixels, std::vector<uint8_t>& clear)
{
    for (size_t i = 0; i < pixels.size(); ++i)
        if (!clear[i]) pixels[i] = Blend(pixels[i], 0xFFFFFF, 25);
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow)
{
    if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096) return nullptr;
    auto list = std::make_unique<QvpImageList_>();
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    list->grow = std::max(1, grow);
    // The initial count is only a hint for reserving memory, held to 0..256; the new list has no
    // images yet.
    list->pixels.reserve(list->area() * static_cast<size_t>(std::clamp(initial, 0, 256)));
    return Adopt(std::move(list));
}

BOOL ImageList_Destroy(HIMAGELIST list)
{
    QvpImageList_* l = Get(list);
    if (!l) return FALSE;
    LiveLists().erase(list);
    delete l;
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list)
{
    QvpImageList_* l = Get(list);
    return l ? l->count() : 0;
}

BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count)
{
    QvpImageList_* l = Get(list);
    if (!l || count > 65536) return FALSE;
    // Growing adds black images without transparent pixels; shrinking drops images from the end.
    l->pixels.resize(l->area() * count, 0);
    l->transparent.resize(l->area() * count, 0);
    return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy)
{
    QvpImageList_* l = Get(list);
    if (!l || !cx || !cy) return FALSE;
    *cx = l->cx;
    *cy = l->cy;
    return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy)
{
    QvpImageList_* l = Get(list);
    if (!l || cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096) return FALSE;
    l->cx = cx;
    l->cy = cy;
    // The stored pixels are laid out for the old size, so all images go, even when the same size
    // is set again.
    l->pixels.clear();
    l->transparent.clear();
    return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask)
{
    QvpImageList_* l = Get(list);
    int w = 0, h = 0;
    std::vector<uint32_t> strip;
    if (!l || !ReadBitmap(image, &w, &h, &strip)) return -1;
    std::vector<uint32_t> mask_pixels;
    int mw = 0, mh = 0;
    // A mask that cannot be read or differs in size from the image is ignored rather than treated
    // as an error. In a list with ILC_MASK, mask pixels other than black make the image
    // transparent there.
    bool have_mask = mask && ReadBitmap(mask, &mw, &mh, &mask_pixels) && mw == w && mh == h;
    return AppendStrip(*l, strip, w, h, [&](size_t at, uint32_t) { return have_mask && mask_pixels[at] != 0; });
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask_color)
{
    QvpImageList_* l = Get(list);
    int w = 0, h = 0;
    std::vector<uint32_t> strip;
    if (!l || !ReadBitmap(image, &w, &h, &strip)) return -1;
    // Brought into the same 0x00RRGGBB form as the strip, so that the comparison is exact.
    uint32_t key = FromColorRef(mask_color);
    UINT saved = l->flags;
    l->flags |= ILC_MASK;  // a mask colour always masks, as the conventional function does
    int first = AppendStrip(*l, strip, w, h, [&](size_t, uint32_t p) { return p == key; });
    l->flags = saved;
    return first;
}

BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask)
{
    QvpImageList_* l = Get(list);
    if (!l || index < 0 || index >= l->count()) return FALSE;
    // The bitmap is read into an emptied copy, which cuts and masks it by the list's own size and
    // flags and leaves the list unchanged on failure. The copy has to be registered because
    // ImageList_Add refuses other handles.
    auto scratch = std::make_unique<QvpImageList_>(*l);
    scratch->pixels.clear();
    scratch->transparent.clear();
    HIMAGELIST tmp = Adopt(std::move(scratch));
    // In an empty list the first image added gets index 0. A wider strip may add more, but only
    // that first one is copied over.
    bool ok = ImageList_Add(tmp, image, mask) == 0;
    if (ok) {
        size_t area = l->area();
        std::copy_n(tmp->pixels.begin(), area, l->pixels.begin() + static_cast<std::ptrdiff_t>(area * static_cast<size_t>(index)));
        std::copy_n(tmp->transparent.begin(), area, l->transparent.begin() + static_cast<std::ptrdiff_t>(area * static_cast<size_t>(index)));
    }
    ImageList_Destroy(tmp);
    return ok ? TRUE : FALSE;
}

BOOL ImageList_Remove(HIMAGELIST list, int index)
{
    QvpImageList_* l = Get(list);
    if (!l) return FALSE;
    if (index == -1) {
        l->pixels.clear();
        l->transparent.clear();
        return TRUE;
    }
    if (index < 0 || index >= l->count()) return FALSE;
    auto at = static_cast<std::ptrdiff_t>(l->area() * static_cast<size_t>(index));
    auto n = static_cast<std::ptrdiff_t>(l->area());
    // Images after the removed one move down by one index.
    l->pixels.erase(l->pixels.begin() + at, l->pixels.begin() + at + n);
    l->transparent.erase(l->transparent.begin() + at, l->transparent.begin() + at + n);
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color)
{
    QvpImageList_* l = Get(list);
    if (!l) return CLR_NONE;
    COLORREF previous = l->bk;
    l->bk = color;
    return previous;
}

COLORREF ImageList_GetBkColor(HIMAGELIST list)
{
    QvpImageList_* l = Get(list);
    return l ? l->bk : CLR_NONE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style)
{
    return ImageList_DrawEx(list, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

// Composes the image in memory and sends it out at its natural scale. Positive dx and dy crop it
// from the top left corner and do not stretch it; 0 or less means the full size.
BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF bk, COLORREF fg, UINT style)
{
    QvpImageList_* l = Get(list);
    if (!l || !dc || index < 0 || index >= l->count()) return FALSE;
    int w = dx > 0 ? std::min(dx, l->cx) : l->cx;
    int h = dy > 0 ? std::min(dy, l->cy) : l->cy;
    size_t base = l->area() * static_cast<size_t>(index);
    std::vector<uint32_t> image(static_cast<size_t>(w * h)), mask(static_cast<size_t>(w * h));
    COLORREF under = bk == CLR_DEFAULT ? l->bk : bk;
    // With no background colour to fill with, masked pixels leave the destination alone, just as
    // ILD_TRANSPARENT asks.
    bool transparent = (style & ILD_TRANSPARENT) || under == CLR_NONE;
    int blend = (style & ILD_BLEND50) ? 50 : (style & ILD_BLEND25) ? 25 : 0;
    uint32_t blend_to = FromColorRef(fg == CLR_DEFAULT || fg == CLR_NONE ? GetSysColor(COLOR_HIGHLIGHT) : fg);
    bool any_clear = false;
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
            size_t src = base + static_cast<size_t>(yy * l->cx + xx);
            size_t dst = static_cast<size_t>(yy * w + xx);
            bool clear = (l->flags & ILC_MASK) && l->transparent[src];
            // Draws the mask itself, white where transparent and black elsewhere, with no
            // blending.
            if (style & ILD_MASK) {
                image[dst] = clear ? 0xFFFFFF : 0;
                continue;
            }
            uint32_t p = l->pixels[src];
            if (blend) p = Blend(p, blend_to, blend);
            if (clear) {
                any_clear = true;
                image[dst] = transparent ? 0 : FromColorRef(under);
                mask[dst] = 0xFFFFFF;
            } else {
                image[dst] = p;
            }
        }
    BITMAPINFO info = TopDown32(w, h);
    // One plain copy will do when no destination pixel has to show through. Otherwise there are
    // two passes: a masked pixel is ANDed with white and ORed with black, which keeps it, while an
    // opaque one is ANDed with 0 and ORed with its colour, which replaces it.
    if ((style & ILD_MASK) || !transparent || !any_clear)
        return StretchDIBits(dc, x, y, w, h, 0, 0, w, h, image.data(), &info, DIB_RGB_COLORS, SRCCOPY) != 0;
    // Masked pixels keep the destination: AND with the mask, then OR the image (black there).
    StretchDIBits(dc, x, y, w, h, 0, 0, w, h, mask.data(), &info, DIB_RGB_COLORS, SRCAND);
    return StretchDIBits(dc, x, y, w, h, 0, 0, w, h, image.data(), &info, DIB_RGB_COLORS, SRCPAINT) != 0;
}

BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info)
{
    QvpImageList_* l = Get(list);
    if (!l || !info || index < 0 || index >= l->count()) return FALSE;
    *info = IMAGEINFO{};
    // Places the images side by side in one row: with cx 16, index 2 spans 32 to 48.
    info->rcImage = RECT{index * l->cx, 0, (index + 1) * l->cx, l->cy};
    return TRUE;
}

HIMAGELIST ImageList_Duplicate(HIMAGELIST list)
{
    QvpImageList_* l = Get(list);
    if (!l) return nullptr;
    // The copy has its own pixels, flags and background colour and must be destroyed separately.
    return Adopt(std::make_unique<QvpImageList_>(*l));
}

int ImageList_AddDisabled(HIMAGELIST list, HIMAGELIST src, int index)
{
    QvpImageList_* d = Get(list);
    QvpImageList_* s = Get(src);
    if (!d || !s) return -1;
    // The embossed image relies on its transparent pixels, which drawing takes into account only
    // in a list with ILC_MASK.
    d->flags |= ILC_MASK;
    return AppendDerived(*d, *s, index, MakeDisabled);
}

int ImageList_AddHighlighted(HIMAGELIST list, HIMAGELIST src, int index)
{
    QvpImageList_* d = Get(list);
    QvpImageList_* s = Get(src);
    if (!d || !s) return -1;
    return AppendDerived(*d, *s, index, MakeHighlighted);
}

HIMAGELIST ImageList_DuplicateDisabled(HIMAGELIST list)
{
    QvpImageList_* l = Get(list);
    if (!l) return nullptr;
    // Size and flags carry over, but the background colour does not: the new list starts with
    // CLR_NONE.
    HIMAGELIST out = ImageList_Create(l->cx, l->cy, l->flags | ILC_MASK, l->count(), l->grow);
    QvpImageList_* copy = Get(list);  // the source, read again after the insertion above
    // Added in order, so each disabled image has the index of its source.
    for (int i = 0; i < copy->count(); ++i) AppendDerived(*out, *copy, i, MakeDisabled);
    return out;
}

BOOL ImageList_GetImagePixels(HIMAGELIST list, int index, std::vector<uint32_t>* pixels, std::vector<uint8_t>* transparent)
{
    QvpImageList_* l = Get(list);
    if (!l || index < 0 || index >= l->count()) return FALSE;
    auto at = static_cast<std::ptrdiff_t>(l->area() * static_cast<size_t>(index));
    auto n = static_cast<std::ptrdiff_t>(l->area());
    // Either output may be null when the caller wants only the other.
    if (pixels) pixels->assign(l->pixels.begin() + at, l->pixels.begin() + at + n);
    if (transparent) transparent->assign(l->transparent.begin() + at, l->transparent.begin() + at + n);
    return TRUE;
}

}  // namespace qvp
