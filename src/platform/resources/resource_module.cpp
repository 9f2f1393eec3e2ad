/*
 * Keeps the list of registered resource modules and answers lookups by ID in their tables. A
 * lookup turns its handle into a module through ResourceModuleFromHandle, which compares it with
 * the registered addresses before anything is read through it, then scans the table of the wanted
 * kind. Cursors and bitmaps take one more step and become drawing handles: cursors are cached,
 * bitmaps are made anew on each call. Modules must be registered before their resources can be
 * found.
 */
#include "platform/resources/resource_module.h"

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/menu/menu_api.h"
#include "platform/system/cursor.h"

namespace qvp {
namespace {

// The layer's resource state, in one place.
struct ResourceRegistry {
    std::vector<const ResourceModule*> modules;  // a handle is the module's address
    // Null means nothing was chosen; GetResourceHandle then falls back to the first registered
    // module.
    HINSTANCE current = nullptr;
    // The key includes the module because two modules may use the same ID for different cursors.
    std::map<std::pair<const ResourceModule*, UINT>, HCURSOR> cursors;
};

ResourceRegistry& Registry()
{
    // Built on first use, so a module registered from another file's static initialiser already
    // finds it ready.
    static ResourceRegistry registry;
    return registry;
}

HINSTANCE HandleOf(const ResourceModule* m)
{
    return reinterpret_cast<HINSTANCE>(const_cast<ResourceModule*>(m));
}

// The function handed to the menu layer. It searches by handle, so one finder serves all
// registered modules.
const MenuTemplate* FindMenuForLoadMenu(HINSTANCE instance, UINT id) { return FindMenuTemplate(instance, id); }

// Scans in table order, so the first of several entries with the same ID wins. The answer points
// into the module's own table and lives as long as that does.
template <class T>
const T* FindById(std::span<const T> table, UINT id)
{
    for (const T& entry : table) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

}  // namespace

HINSTANCE RegisterResourceModule(const ResourceModule* module)
{
    if (!module) return nullptr;
    ResourceRegistry& reg = Registry();
    for (const ResourceModule* m : reg.modules) {
        // Identity is the address, not the name: two modules of the same name both register, and
        // FindResourceModule answers the earlier one.
        if (m == module) return HandleOf(m);
    }
    reg.modules.push_back(module);
    SetMenuResourceFinder(&FindMenuForLoadMenu);
    return HandleOf(module);
}

const ResourceModule* ResourceModuleFromHandle(HINSTANCE instance)
{
    ResourceRegistry& reg = Registry();
    // With no module registered and none made current this stays null, and the loop finds nothing.
    if (!instance) instance = GetResourceHandle();
    for (const ResourceModule* m : reg.modules) {
        if (HandleOf(m) == instance) return m;
    }
    return nullptr;
}

HINSTANCE FindResourceModule(const char* name)
{
    if (!name) return nullptr;
    for (const ResourceModule* m : Registry().modules) {
        if (m->name && std::strcmp(m->name, name) == 0) return HandleOf(m);
    }
    return nullptr;
}

HINSTANCE GetResourceHandle()
{
    ResourceRegistry& reg = Registry();
    if (reg.current) return reg.current;
    return reg.modules.empty() ? nullptr : HandleOf(reg.modules.front());
}

HINSTANCE SetResourceHandle(HINSTANCE instance)
{
    ResourceRegistry& reg = Registry();
    // The stored value is answered, not the fallback to the first module. A null therefore
    // restores the "nothing chosen" state when it is passed back.
    HINSTANCE previous = reg.current;
    // The handle is not checked here. One that names no registered module makes lookups with a
    // null handle find nothing until it is replaced.
    reg.current = instance;
    return previous;
}

const DialogTemplate* FindDialogTemplate(HINSTANCE instance, UINT id)
{
    const ResourceModule* m = ResourceModuleFromHandle(instance);
    return m ? FindById(m->dialogs, id) : nullptr;
}

const ToolbarTemplate* FindToolbarTemplate(HINSTANCE instance, UINT id)
{
    const ResourceModule* m = ResourceModuleFromHandle(instance);
    return m ? FindById(m->toolbars, id) : nullptr;
}

const CursorResource* FindCursorResource(HINSTANCE instance, UINT id)
{
    const ResourceModule* m = ResourceModuleFromHandle(instance);
    return m ? FindById(m->cursors, id) : nullptr;
}

const BitmapResource* FindBitmapResource(HINSTANCE instance, UINT id)
{
    const ResourceModule* m = ResourceModuleFromHandle(instance);
    return m ? FindById(m->bitmaps, id) : nullptr;
}

const MenuTemplate* FindMenuTemplate(HINSTANCE instance, UINT id)
{
    const ResourceModule* m = ResourceModuleFromHandle(instance);
    return m ? FindById(m->menus, id) : nullptr;
}

const char* FindString(HINSTANCE instance, UINT id)
{
    const ResourceModule* m = ResourceModuleFromHandle(instance);
    const StringEntry* e = m ? FindById(m->strings, id) : nullptr;
    return e ? e->text : nullptr;
}

int LoadString(HINSTANCE instance, UINT id, char* buffer, int bufferSize)
{
    const char* text = FindString(instance, id);
    if (!text || !buffer || bufferSize <= 0) return 0;
    // One byte is kept for the NUL: "Hello" with a buffer of 4 copies min(5, 3) = 3 bytes, sets
    // buffer[3] to NUL and answers 3.
    const size_t n = std::min(std::strlen(text), static_cast<size_t>(bufferSize - 1));
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

std::string LoadStringText(HINSTANCE instance, UINT id)
{
    const char* text = FindString(instance, id);
    return text ? std::string(text) : std::string();
}

HCURSOR LoadResourceCursor(HINSTANCE instance, UINT id)
{
    const ResourceModule* m = ResourceModuleFromHandle(instance);
    if (!m) {
        // No module at all: the standard cursors still answer by their IDC_* numbers.
        return instance ? nullptr : LoadCursor(nullptr, reinterpret_cast<const char*>(static_cast<uintptr_t>(id)));
    }
    auto& cache = Registry().cursors;
    const auto key = std::make_pair(m, id);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const CursorResource* c = FindById(m->cursors, id);
    // An ID missing from the module's own table may still be a standard cursor; for other IDs
    // LoadCursor answers null.
    if (!c) return LoadCursor(nullptr, reinterpret_cast<const char*>(static_cast<uintptr_t>(id)));
    HCURSOR made = CreateCursor(HandleOf(m), c->hotX, c->hotY, 32, 32, c->andPlane, c->xorPlane);
    // Only a successful result is cached, so a failed creation is tried again on the next call.
    if (made) cache[key] = made;
    return made;
}

HBITMAP LoadResourceBitmap(HINSTANCE instance, UINT id)
{
    const BitmapResource* b = FindBitmapResource(instance, id);
    // The smaller header is the least a DIB can hold, and it also guarantees the four bytes of the
    // size field read next.
    if (!b || b->dib.size() < sizeof(BITMAPCOREHEADER)) return nullptr;
    DWORD headerSize = 0;
    std::memcpy(&headerSize, b->dib.data(), sizeof headerSize);
    if (headerSize != sizeof(BITMAPINFOHEADER) && headerSize != sizeof(BITMAPCOREHEADER)) return nullptr;
    if (b->dib.size() < headerSize) return nullptr;

    int width = 0, height = 0, bits = 0, colours = 0;
    size_t entrySize = 4;
    if (headerSize == sizeof(BITMAPINFOHEADER)) {
        BITMAPINFOHEADER h;
        // The resource bytes need not be aligned for the header's fields, so the header is copied
        // out rather than read in place.
        std::memcpy(&h, b->dib.data(), sizeof h);
        width = h.biWidth;
        // A negative height marks top-down rows; only the size matters for the checks below.
        height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
        bits = h.biBitCount;
        // A zero biClrUsed means a full table: 4 bits per pixel give 1 << 4 = 16 entries. Above 8
        // bits no table is counted.
        colours = bits <= 8 ? (h.biClrUsed ? static_cast<int>(h.biClrUsed) : 1 << bits) : 0;
    } else {
        BITMAPCOREHEADER h;
        std::memcpy(&h, b->dib.data(), sizeof h);
        width = h.bcWidth;
        height = h.bcHeight;
        bits = h.bcBitCount;
        colours = bits <= 8 ? 1 << bits : 0;
        // Core header tables hold three-byte entries. With 8 bits the pixels start at 12 + 256 * 3
        // = 780, against 40 + 256 * 4 = 1064 for a full table after an info header.
        entrySize = 3;
    }
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
    const size_t rowBytes = static_cast<size_t>(DibRowBytes(width, bits));
    const size_t bitsOffset = headerSize + colours * entrySize;
    // CreateDIBitmap is given no length for the pixels, so a block too short for all rows must be
    // refused here.
    if (b->dib.size() < bitsOffset + rowBytes * static_cast<size_t>(height)) return nullptr;

    // GDI wants the info block as one piece (header + table) aligned for its fields.
    std::vector<uint8_t> info(bitsOffset + sizeof(RGBQUAD));
    std::memcpy(info.data(), b->dib.data(), bitsOffset);
    auto* bmi = reinterpret_cast<const BITMAPINFO*>(info.data());
    HDC screen = GetScreenDC();
    // The copied header keeps the original sign of the height, so the row order still reaches GDI.
    // The pixels are read straight from the resource.
    return CreateDIBitmap(screen, &bmi->bmiHeader, CBM_INIT, b->dib.data() + bitsOffset, bmi, DIB_RGB_COLORS);
}

}  // namespace qvp
