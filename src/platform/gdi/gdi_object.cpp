// The handle table, stock objects and the object-generic calls (GetObject, DeleteObject).
#include "platform/gdi/gdi_object.h"

#include <array>
#include <cstring>

#include "platform/gdi/dc_object.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"

namespace qvp::gdi {

namespace {

// Handle value = generation << kGenShift | (slot index + 1): 0 never names an object, and a
// reused slot gets a new generation so old handles stop working.
constexpr int kGenShift = sizeof(uintptr_t) == 8 ? 32 : 22;
// On 64-bit builds the low 32 bits hold index + 1; on 32-bit builds the low 22 bits do, which
// leaves 10 bits for the generation.
constexpr uintptr_t kIndexMask = (uintptr_t(1) << kGenShift) - 1;
constexpr uintptr_t kGenMask = sizeof(uintptr_t) == 8 ? 0xFFFFFFFFu : 0x3FFu;

// A slot outlives its objects: obj is null while the slot is on the free list, and gen stays
// between 1 and kGenMask. Because gen is never 0, a small integer passed as a handle matches no
// slot.
struct Slot {
    std::unique_ptr<GdiObject> obj;
    uintptr_t gen = 1;
};

// Slots are never erased, only emptied and listed in free, so an index keeps its meaning for the
// life of the table. When slots grows, the Slot values move but the objects stay where they are on
// the heap.
struct Table {
    std::vector<Slot> slots;
    std::vector<size_t> free;
    ~Table()
    {
        // Contexts first: they hold selections of the other objects.
        for (Slot& s : slots)
            if (s.obj && s.obj->kind == Kind::DC) s.obj.reset();
    }
};

// Built on first use, so objects can be created during static initialisation of other files
// without depending on its order.
Table& table()
{
    static Table t;
    return t;
}

}  // namespace

// Freed slots are reused last in, first out before the table grows. On a 64-bit build the first
// object gets generation 1 and index 0, so its handle is 0x100000001; once it is removed, the next
// object in that slot gets 0x200000001.
uintptr_t AddObject(std::unique_ptr<GdiObject> object)
{
    Table& t = table();
    size_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = t.slots.size();
        // The index must fit in its bit field, or it would spill into the generation. On this path
        // the object is destroyed with the parameter, and the caller gets 0, the null handle.
        if (index + 1 > kIndexMask) return 0;
        t.slots.emplace_back();
    }
    Slot& s = t.slots[index];
    s.obj = std::move(object);
    return (s.gen << kGenShift) | (index + 1);
}

// The common gate for handles: the typed lookups and the calls below pass through it. The returned
// pointer is borrowed and dies with RemoveObject, so it must not be kept across a deletion.
GdiObject* LookupObject(const void* handle)
{
    uintptr_t v = reinterpret_cast<uintptr_t>(handle);
    uintptr_t index = v & kIndexMask;
    if (index == 0) return nullptr;
    Table& t = table();
    if (index > t.slots.size()) return nullptr;
    Slot& s = t.slots[index - 1];
    // An empty slot fails here as well as one refilled since the handle was issued, whose
    // generation has moved on.
    if (!s.obj || s.gen != (v >> kGenShift)) return nullptr;
    return s.obj.get();
}

// Checks neither stock nor selections; DeleteObject does that before calling here.
bool RemoveObject(const void* handle)
{
    if (!LookupObject(handle)) return false;
    uintptr_t v = reinterpret_cast<uintptr_t>(handle);
    size_t index = (v & kIndexMask) - 1;
    Table& t = table();
    // Ownership leaves the slot first, so a lookup of this handle from the destructor already
    // finds nothing.
    std::unique_ptr<GdiObject> dying = std::move(t.slots[index].obj);
    t.slots[index].gen = (t.slots[index].gen + 1) & kGenMask;
    // The generation wraps: on 32-bit builds 0x3FF + 1 masks to 0, which is skipped in favour of
    // 1.
    if (t.slots[index].gen == 0) t.slots[index].gen = 1;
    t.free.push_back(index);
    dying.reset();  // after the slot is free: a destructor may look handles up
    return true;
}

DcObj* LookupDC(const void* h) { return Lookup<DcObj>(h, Kind::DC); }

namespace {

// The flag is set while the object is still private, so no handle to a stock object exists without
// it.
template <class T>
uintptr_t AddStock(std::unique_ptr<T> o)
{
    o->stock = true;
    return AddObject(std::move(o));
}

// With dc true the brush is marked as taking the context's brush colour, and c is just the value
// stored in the object.
uintptr_t MakeStockBrush(UINT style, COLORREF c, bool dc = false)
{
    auto b = std::make_unique<BrushObj>();
    b->style = style;
    b->color = c;
    b->dcBrush = dc;
    return AddStock(std::move(b));
}

uintptr_t MakeStockPen(int style, COLORREF c, bool dc = false)
{
    auto p = std::make_unique<PenObj>();
    p->style = style;
    p->color = c;
    p->dcPen = dc;
    return AddStock(std::move(p));
}

uintptr_t MakeDefaultPalette()
{
    auto p = std::make_unique<PaletteObj>();
    p->entries = DefaultPaletteEntries();
    return AddStock(std::move(p));
}

}  // namespace

}  // namespace qvp::gdi

namespace qvp {

using namespace gdi;

// Stock objects are made on first request and their handles cached by index, so repeated calls
// give the same handle. An index inside the range that no case names still answers null.
HGDIOBJ GetStockObject(int index)
{
    static std::array<uintptr_t, DC_PEN + 1> stock{};
    if (index < 0 || index > DC_PEN) return nullptr;
    // A cached 0 means not made yet. The lookup also catches a handle whose object has left the
    // table, in which case a new one is made.
    if (stock[index] && LookupObject(reinterpret_cast<void*>(stock[index])))
        return reinterpret_cast<HGDIOBJ>(stock[index]);
    uintptr_t v = 0;
    switch (index) {
    case WHITE_BRUSH: v = MakeStockBrush(BS_SOLID, RGB(255, 255, 255)); break;
    case LTGRAY_BRUSH: v = MakeStockBrush(BS_SOLID, RGB(192, 192, 192)); break;
    case GRAY_BRUSH: v = MakeStockBrush(BS_SOLID, RGB(128, 128, 128)); break;
    case DKGRAY_BRUSH: v = MakeStockBrush(BS_SOLID, RGB(64, 64, 64)); break;
    case BLACK_BRUSH: v = MakeStockBrush(BS_SOLID, RGB(0, 0, 0)); break;
    case NULL_BRUSH: v = MakeStockBrush(BS_NULL, 0); break;
    case DC_BRUSH: v = MakeStockBrush(BS_SOLID, RGB(255, 255, 255), true); break;
    case WHITE_PEN: v = MakeStockPen(PS_SOLID, RGB(255, 255, 255)); break;
    case BLACK_PEN: v = MakeStockPen(PS_SOLID, RGB(0, 0, 0)); break;
    case NULL_PEN: v = MakeStockPen(PS_NULL, 0); break;
    case DC_PEN: v = MakeStockPen(PS_SOLID, 0, true); break;
    case DEFAULT_PALETTE: v = MakeDefaultPalette(); break;
    case OEM_FIXED_FONT: case ANSI_FIXED_FONT: case ANSI_VAR_FONT: case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: case SYSTEM_FIXED_FONT: case DEFAULT_GUI_FONT: {
        HFONT f = CreateStockFont(index);
        // Stock fonts don't pass through AddStock, so the flag that protects them from
        // DeleteObject is set here.
        if (GdiObject* o = LookupObject(f)) o->stock = true;
        v = reinterpret_cast<uintptr_t>(f);
        break;
    }
    default: return nullptr;
    }
    stock[index] = v;
    return reinterpret_cast<HGDIOBJ>(v);
}

// The order of the tests matters: a stock object answers TRUE even while selected, whereas an
// ordinary object with a selection count above 0 stays alive, because a context still refers to
// it.
BOOL DeleteObject(HGDIOBJ object)
{
    GdiObject* o = LookupObject(object);
    // Contexts are refused here, so a device context handle can't be destroyed through the generic
    // call.
    if (!o || o->kind == Kind::DC) return FALSE;
    if (o->stock) return TRUE;  // conventionally answered as done, and nothing happens
    if (o->selections > 0) return FALSE;
    return RemoveObject(object) ? TRUE : FALSE;
}

DWORD GetObjectType(HGDIOBJ object)
{
    GdiObject* o = LookupObject(object);
    if (!o) return 0;
    switch (o->kind) {
    case Kind::Pen: return OBJ_PEN;
    case Kind::Brush: return OBJ_BRUSH;
    case Kind::Font: return OBJ_FONT;
    case Kind::Bitmap: return OBJ_BITMAP;
    case Kind::Palette: return OBJ_PAL;
    case Kind::Region: return OBJ_REGION;
    case Kind::DC: return static_cast<DcObj*>(o)->type == DcObj::Type::Memory ? OBJ_MEMDC : OBJ_DC;
    }
    return 0;
}

namespace {

// Implements the size protocol of GetObject: a null buffer asks for the size needed, a short
// buffer gets nothing rather than a truncated record, and a larger one is filled only up to
// sizeof(R).
template <class R>
int WriteRecord(const R& rec, int size, void* buffer)
{
    if (!buffer) return sizeof(R);
    if (size < static_cast<int>(sizeof(R))) return 0;
    std::memcpy(buffer, &rec, sizeof(R));
    return sizeof(R);
}

}  // namespace

int GetObject(HGDIOBJ object, int size, void* buffer)
{
    GdiObject* o = LookupObject(object);
    // A negative size is refused even when buffer is null, before the size query is answered.
    if (!o || size < 0) return 0;
    switch (o->kind) {
    case Kind::Pen: {
        auto* p = static_cast<PenObj*>(o);
        return WriteRecord(LOGPEN{static_cast<UINT>(p->style), POINT{p->width, 0}, p->color}, size, buffer);
    }
    case Kind::Brush: {
        auto* b = static_cast<BrushObj*>(o);
        return WriteRecord(LOGBRUSH{b->style, b->color, static_cast<uintptr_t>(b->hatch)}, size, buffer);
    }
    case Kind::Font: return WriteRecord(static_cast<FontObj*>(o)->log, size, buffer);
    case Kind::Palette: {
        // A palette reports only its entry count, as a two-byte WORD; the colours come from
        // GetPaletteEntries.
        WORD n = static_cast<WORD>(static_cast<PaletteObj*>(o)->entries.size());
        return WriteRecord(n, size, buffer);
    }
    case Kind::Bitmap: {
        auto* b = static_cast<BitmapObj*>(o);
        BITMAP bm{};
        bm.bmWidth = b->surf.width();
        bm.bmHeight = b->surf.height();
        bm.bmPlanes = 1;
        if (b->dib) {
            bm.bmBitsPixel = static_cast<WORD>(b->dibBpp);
            bm.bmWidthBytes = DibRowBytes(bm.bmWidth, b->dibBpp);
            bm.bmBits = b->dibBits.data();
            // Only a buffer big enough for DIBSECTION gets the long record. A smaller one, or a
            // null one, falls through to the plain BITMAP, so a size query on a DIB section
            // answers sizeof(BITMAP).
            if (buffer && size >= static_cast<int>(sizeof(DIBSECTION))) {
                DIBSECTION ds{};
                ds.dsBm = bm;
                ds.dsBmih = b->dibHeader;
                std::memcpy(buffer, &ds, sizeof ds);
                return sizeof ds;
            }
        } else {
            bm.bmBitsPixel = static_cast<WORD>(b->bpp);
            // Device-dependent rows are padded to 16 bits.
            bm.bmWidthBytes = ((bm.bmWidth * b->bpp + 15) / 16) * 2;
        }
        return WriteRecord(bm, size, buffer);
    }
    case Kind::Region:
    case Kind::DC: return 0;
    }
    return 0;
}

BOOL GdiFlush() { return TRUE; }

}  // namespace qvp
