// Resource modules: named tables of resources, found by ID through a module handle.
//
// A module is registered once (RegisterResourceModule) and answered as an HINSTANCE. Lookups
// that take a null module use the current resource handle, which a caller may switch and
// restore (SetResourceHandle, or the ResourceHandleScope guard); when nothing was made
// current, the first registered module is. Registration also makes the module's menus
// reachable through LoadMenu.
#pragma once

#include <span>
#include <string>

#include "platform/resources/resource_types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

struct ResourceModule {
    const char* name = "";
    std::span<const DialogTemplate> dialogs = {};
    std::span<const MenuTemplate> menus = {};
    std::span<const ToolbarTemplate> toolbars = {};
    std::span<const StringEntry> strings = {};
    std::span<const CursorResource> cursors = {};
    std::span<const BitmapResource> bitmaps = {};
};

// Registers `module` (which must outlive the program's use of it) and answers its handle;
// registering the same module again answers the same handle. Null for a null module.
HINSTANCE RegisterResourceModule(const ResourceModule* module);
// The module behind a handle (null: the current one); null when the handle names none.
const ResourceModule* ResourceModuleFromHandle(HINSTANCE instance);
// A registered module by name; null when there is none.
HINSTANCE FindResourceModule(const char* name);

// The current resource handle; SetResourceHandle answers the previous one.
HINSTANCE GetResourceHandle();
HINSTANCE SetResourceHandle(HINSTANCE instance);

// Makes `instance` current for the guard's lifetime and restores the previous one.
class ResourceHandleScope {
public:
    explicit ResourceHandleScope(HINSTANCE instance) : previous_(SetResourceHandle(instance)) {}
    ~ResourceHandleScope() { SetResourceHandle(previous_); }
    ResourceHandleScope(const ResourceHandleScope&) = delete;
    ResourceHandleScope& operator=(const ResourceHandleScope&) = delete;

private:
    HINSTANCE previous_;
};

// Lookups by ID in one module (null: the current one). Null when absent.
const DialogTemplate* FindDialogTemplate(HINSTANCE instance, UINT id);
const ToolbarTemplate* FindToolbarTemplate(HINSTANCE instance, UINT id);
const CursorResource* FindCursorResource(HINSTANCE instance, UINT id);
const BitmapResource* FindBitmapResource(HINSTANCE instance, UINT id);
const MenuTemplate* FindMenuTemplate(HINSTANCE instance, UINT id);
const char* FindString(HINSTANCE instance, UINT id);

// Copies string `id` (UTF-8, NUL-terminated, cut to fit) and answers the bytes copied
// without the NUL; 0 when there is no such string or no room.
int LoadString(HINSTANCE instance, UINT id, char* buffer, int bufferSize);
std::string LoadStringText(HINSTANCE instance, UINT id);  // "" when absent

// A cursor made from cursor resource `id`, or a standard cursor for a null module and an
// IDC_* name (as LoadCursor). Resource cursors are made once per module and shared: do not
// destroy them. Null when absent.
HCURSOR LoadResourceCursor(HINSTANCE instance, UINT id);
// A new device-dependent bitmap from bitmap resource `id` (the caller deletes it); null when
// absent or when the DIB cannot be read.
HBITMAP LoadResourceBitmap(HINSTANCE instance, UINT id);

}  // namespace qvp
QVP_EXPORT_END
