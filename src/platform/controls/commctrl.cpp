// Registration of the control classes and the common controls' version query.
#include "platform/controls/commctrl.h"

#include <cstring>
#include <memory>
#include <vector>

#include "platform/controls/combobox/combo_box.h"
#include "platform/controls/listbox/list_box.h"
#include "platform/controls/progress/progress_bar.h"
#include "platform/controls/scrollbar/scroll_bar_control.h"
#include "platform/controls/statusbar/status_bar_control.h"
#include "platform/controls/toolbar/tool_bar.h"
#include "platform/controls/tooltip/tool_tip.h"
#include "platform/controls/trackbar/track_bar.h"
#include "platform/controls/updown/up_down.h"
#include "platform/core/window_class.h"
#include "platform/system/cursor.h"

namespace qvp {

namespace {

struct ClassEntry {
    const char* name;
    UINT style;
    WindowFactory factory;
};

// Each instantiation makes its own Control but hands it over as a Window, so the table can hold
// one factory type for all the controls.
template <class Control>
WindowFactory FactoryOf()
{
    return [] { return std::unique_ptr<Window>(std::make_unique<Control>()); };
}

// The combo box's list is made by its combo box (CreateWindowForObject); a "ComboLBox"
// created by name on its own behaves as a plain list box.
std::vector<ClassEntry> ControlClasses()
{
    return {
        {WC_LISTBOX, CS_DBLCLKS, FactoryOf<ListBox>()},
        {WC_COMBOBOX, CS_DBLCLKS, FactoryOf<ComboBox>()},
        {WC_COMBOLBOX, CS_DBLCLKS | CS_SAVEBITS, FactoryOf<ListBox>()},
        {WC_SCROLLBAR, CS_DBLCLKS, FactoryOf<ScrollBarControl>()},
        {TRACKBAR_CLASS, 0, FactoryOf<TrackBar>()},
        {UPDOWN_CLASS, 0, FactoryOf<UpDown>()},
        {PROGRESS_CLASS, 0, FactoryOf<ProgressBar>()},
        {TOOLTIPS_CLASS, CS_SAVEBITS, FactoryOf<ToolTip>()},
        {TOOLBARCLASSNAME, CS_DBLCLKS, FactoryOf<ToolBar>()},
        {STATUSCLASSNAME, CS_DBLCLKS, FactoryOf<StatusBarControl>()},
    };
}

// The one setting shared by the lookup and the test switch; it lasts for the life of the process.
CommonControlsAvailability& Availability()
{
    static CommonControlsAvailability availability = CommonControlsAvailability::kPresent;
    return availability;
}

HRESULT FailingGetVersion(DLLVERSIONINFO*) { return E_FAIL; }

}  // namespace

BOOL RegisterControlClasses()
{
    BOOL ok = TRUE;
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    for (ClassEntry& entry : ControlClasses()) {
        WNDCLASS existing;
        // Skipping a class that is already there is what allows repeated calls, and it does not
        // count as a failure.
        if (GetClassInfo(nullptr, entry.name, &existing)) continue;
        WNDCLASS wc;
        wc.style = entry.style | CS_GLOBALCLASS;
        // ControlClasses builds a fresh table on each call, so moving a factory out takes nothing
        // from a later call.
        wc.factory = std::move(entry.factory);
        wc.hCursor = arrow;
        wc.lpszClassName = entry.name;
        // A failure is remembered, but the remaining classes are still tried.
        if (!RegisterClass(&wc)) ok = FALSE;
    }
    return ok;
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init)
{
    // Checked before anything else, so a null or wrongly sized record registers nothing.
    if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
    return RegisterControlClasses();
}

void InitCommonControls() { RegisterControlClasses(); }

HRESULT DllGetVersion(DLLVERSIONINFO* info)
{
    // Nothing is written unless cbSize matches, so a caller with another layout of the structure
    // keeps its memory untouched.
    if (!info || info->cbSize != sizeof(DLLVERSIONINFO)) return E_INVALIDARG;
    info->dwMajorVersion = kCommonControlsMajor;
    info->dwMinorVersion = kCommonControlsMinor;
    info->dwBuildNumber = 0;
    info->dwPlatformID = DLLVER_PLATFORM_WINDOWS;
    return S_OK;
}

// With the library absent, any name gives null; otherwise only DllGetVersion is known, and the
// setting picks the real query, the failing one, or null for kNoVersionExport. The result must be
// cast back to DLLGETVERSIONPROC before it is called.
void* GetCommonControlsProc(const char* name)
{
    if (!name || Availability() == CommonControlsAvailability::kAbsent) return nullptr;
    if (std::strcmp(name, "DllGetVersion") != 0) return nullptr;
    switch (Availability()) {
    case CommonControlsAvailability::kPresent: return reinterpret_cast<void*>(&DllGetVersion);
    case CommonControlsAvailability::kVersionFails: return reinterpret_cast<void*>(&FailingGetVersion);
    default: return nullptr;
    }
}

void SetCommonControlsAvailabilityForTesting(CommonControlsAvailability availability) { Availability() = availability; }

// Goes through the lookup rather than reading the constants, so the test switch affects it too.
// Major 5 and minor 81 give (5 << 16) | 81, which is 0x50051.
DWORD QueryCommonControlsVersion()
{
    constexpr DWORD kFallback = 0x40000;  // 4.0: what a library without the query is
    auto proc = reinterpret_cast<DLLGETVERSIONPROC>(GetCommonControlsProc("DllGetVersion"));
    if (!proc) return kFallback;
    DLLVERSIONINFO info{};
    // DllGetVersion refuses a record whose cbSize is not set beforehand.
    info.cbSize = sizeof info;
    if (proc(&info) != S_OK) return kFallback;
    return (info.dwMajorVersion << 16) | (info.dwMinorVersion & 0xFFFF);
}

}  // namespace qvp
