#include "qvdlg/resources/library_resources.h"

#include "qvdlg/resources/resource_tables.h"

namespace qvdlg {

qvp::HINSTANCE LibraryResources()
{
    static const qvp::ResourceModule module{kResourceModuleName, DialogTemplates(), MenuTemplates(), ToolbarTemplates(),
                                            StringTable(),       CursorResources(), BitmapResources()};
    return qvp::RegisterResourceModule(&module);
}

namespace {
// Registered at load time so that the module's menus and templates answer by name at once.
const qvp::HINSTANCE kRegistered = LibraryResources();
}  // namespace

}  // namespace qvdlg
