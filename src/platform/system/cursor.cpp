// Cursor handles: the shared standard shapes, cursors made from monochrome planes, the
// current cursor and the show counter. The backend shows the shape.
#include "platform/system/cursor.h"

#include <map>
#include <memory>

#include "platform/backend/backend.h"
#include "platform/system/system_state.h"

namespace qvp {

namespace {

constexpr int kMaxCursorSide = 64;

auto& Table() { return detail::SystemServices().cursors; }

bool IsStandardId(uintptr_t id)
{
    switch (id) {
    case IDC_ARROW_ID: case IDC_IBEAM_ID: case IDC_WAIT_ID: case IDC_CROSS_ID: case IDC_UPARROW_ID:
    case IDC_SIZENWSE_ID: case IDC_SIZENESW_ID: case IDC_SIZEWE_ID: case IDC_SIZENS_ID: case IDC_SIZEALL_ID:
    case IDC_NO_ID: case IDC_HAND_ID: case IDC_APPSTARTING_ID: case IDC_HELP_ID:
        return true;
    default:
        return false;
    }
}

// Sends the backend the shape that should now be visible. A null shape stands for no cursor,
// either because the counter is below zero or because the current handle names no shape.
void Show()
{
    auto& t = Table();
    CurrentBackend().SetCursorShape(t.showCount >= 0 ? GetCursorShape(t.current) : nullptr);
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, const char* name)
{
    // The name is a number carried in a pointer and is never read as text.
    const auto id = reinterpret_cast<uintptr_t>(name);
    if (instance || !IsStandardId(id)) return nullptr;
    auto& t = Table();
    auto& slot = t.shapes[id];
    // The entry is made on first request and reused afterwards. Its non-zero standardId marks it
    // as shared, which makes DestroyCursor refuse it.
    if (!slot) {
        slot = std::make_unique<CursorShape>();
        slot->width = slot->height = 32;
        slot->standardId = id;
    }
    return reinterpret_cast<HCURSOR>(id);
}

HCURSOR CreateCursor(HINSTANCE, int xHotSpot, int yHotSpot, int width, int height, const void* andPlane,
                     const void* xorPlane)
{
    if (width < 1 || height < 1 || width > kMaxCursorSide || height > kMaxCursorSide) return nullptr;
    // The hot spot must lie inside the shape: for width 32, x runs from 0 to 31.
    if (xHotSpot < 0 || yHotSpot < 0 || xHotSpot >= width || yHotSpot >= height || !andPlane || !xorPlane) return nullptr;
    // Rows are padded to 16 bits: width 20 gives (20 + 15) / 16 * 2 = 4 bytes. A 32 by 32 plane
    // takes 4 * 32 = 128 bytes, and each plane must hold that many.
    const size_t bytes = static_cast<size_t>((width + 15) / 16 * 2) * static_cast<size_t>(height);
    auto shape = std::make_unique<CursorShape>();
    shape->width = width;
    shape->height = height;
    shape->hotSpot = POINT{xHotSpot, yHotSpot};
    const auto* a = static_cast<const uint8_t*>(andPlane);
    const auto* x = static_cast<const uint8_t*>(xorPlane);
    // Both planes are copied, so the caller may release its own after the call.
    shape->andPlane.assign(a, a + bytes);
    shape->xorPlane.assign(x, x + bytes);
    auto& t = Table();
    // These handles share one table with the standard IDs, which serve as their own handles, so
    // the counter must stay clear of those values.
    const uintptr_t handle = t.nextHandle++;
    t.shapes[handle] = std::move(shape);
    return reinterpret_cast<HCURSOR>(handle);
}

BOOL DestroyCursor(HCURSOR cursor)
{
    const auto id = reinterpret_cast<uintptr_t>(cursor);
    auto& t = Table();
    auto it = t.shapes.find(id);
    if (it == t.shapes.end() || it->second->standardId) return FALSE;
    if (t.current == cursor) {
        // The arrow takes over before the shape is erased, so the current handle does not name a
        // shape that is gone.
        t.current = LoadCursor(nullptr, IDC_ARROW);
        Show();
    }
    t.shapes.erase(it);
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    auto& t = Table();
    const HCURSOR previous = t.current;
    if (cursor && !GetCursorShape(cursor)) return previous;  // an unknown handle changes nothing
    // Null is accepted and leaves no cursor showing. The backend hears of it only when the handle
    // really changes.
    t.current = cursor;
    if (previous != cursor) Show();
    return previous;
}

HCURSOR GetCursor() { return Table().current; }

int ShowCursor(BOOL show)
{
    auto& t = Table();
    // Calls add up: from 0, two hides give -2, and the cursor shows again only after two shows
    // bring the counter back to 0.
    t.showCount += show ? 1 : -1;
    Show();
    return t.showCount;
}

// The pointer belongs to the table and is valid until DestroyCursor removes that cursor; an
// unknown handle gives null.
const CursorShape* GetCursorShape(HCURSOR cursor)
{
    auto& t = Table();
    auto it = t.shapes.find(reinterpret_cast<uintptr_t>(cursor));
    return it == t.shapes.end() ? nullptr : it->second.get();
}

}  // namespace qvp
