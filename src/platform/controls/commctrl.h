// The common-controls family: class names, shared notification codes and messages,
// registration of every control class, and the library-version query.
#pragma once

#include "platform/core/messages.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// Registered class names (compared without case by the class registry).
inline constexpr const char* WC_LISTBOX = "ListBox";
inline constexpr const char* WC_COMBOBOX = "ComboBox";
inline constexpr const char* WC_SCROLLBAR = "ScrollBar";
inline constexpr const char* TRACKBAR_CLASS = "msctls_trackbar32";
inline constexpr const char* UPDOWN_CLASS = "msctls_updown32";
inline constexpr const char* PROGRESS_CLASS = "msctls_progress32";
inline constexpr const char* STATUSCLASSNAME = "msctls_statusbar32";
inline constexpr const char* TOOLBARCLASSNAME = "ToolbarWindow32";
inline constexpr const char* TOOLTIPS_CLASS = "tooltips_class32";
// The combo box's drop-down list popup.
inline constexpr const char* WC_COMBOLBOX = "ComboLBox";

// Notification codes shared by the common controls, beyond core's NM_CLICK … NM_CUSTOMDRAW.
constexpr UINT NM_HOVER = static_cast<UINT>(-13);
constexpr UINT NM_NCHITTEST = static_cast<UINT>(-14);
constexpr UINT NM_KEYDOWN = static_cast<UINT>(-15);
constexpr UINT NM_RELEASEDCAPTURE = static_cast<UINT>(-16);
constexpr UINT NM_SETCURSOR = static_cast<UINT>(-17);
constexpr UINT NM_CHAR = static_cast<UINT>(-18);
constexpr UINT NM_TOOLTIPSCREATED = static_cast<UINT>(-19);

// First codes of each control's notification range.
constexpr UINT TTN_FIRST = static_cast<UINT>(-520);
constexpr UINT TBN_FIRST = static_cast<UINT>(-700);
constexpr UINT UDN_FIRST = static_cast<UINT>(-721);
constexpr UINT SBN_FIRST = static_cast<UINT>(-880);

// Messages every common control answers.
constexpr UINT CCM_FIRST = 0x2000;
constexpr UINT CCM_SETBKCOLOR = CCM_FIRST + 1;  // lParam: COLORREF or CLR_DEFAULT; answers the previous one
constexpr UINT CCM_SETVERSION = CCM_FIRST + 7;
constexpr UINT CCM_GETVERSION = CCM_FIRST + 8;

// "The control's default colour" where a COLORREF is expected.
constexpr COLORREF CLR_NONE = 0xFFFFFFFFu;
constexpr COLORREF CLR_DEFAULT = 0xFF000000u;

// Common control styles (the low bits of toolbars and status bars).
constexpr DWORD CCS_TOP = 0x0001;
constexpr DWORD CCS_NOMOVEY = 0x0002;
constexpr DWORD CCS_BOTTOM = 0x0003;
constexpr DWORD CCS_NORESIZE = 0x0004;       // keep the size the creator gave
constexpr DWORD CCS_NOPARENTALIGN = 0x0008;  // do not move to the parent's top or bottom
constexpr DWORD CCS_ADJUSTABLE = 0x0020;
constexpr DWORD CCS_NODIVIDER = 0x0040;      // no two-pixel highlight line along the top
constexpr DWORD CCS_VERT = 0x0080;

// Class groups for InitCommonControlsEx.
struct INITCOMMONCONTROLSEX {
    DWORD dwSize;  // sizeof(INITCOMMONCONTROLSEX)
    DWORD dwICC;   // ICC_* bits
};
constexpr DWORD ICC_LISTVIEW_CLASSES = 0x0001;
constexpr DWORD ICC_TREEVIEW_CLASSES = 0x0002;
constexpr DWORD ICC_BAR_CLASSES = 0x0004;      // toolbar, status bar, track bar, tool tips
constexpr DWORD ICC_TAB_CLASSES = 0x0008;
constexpr DWORD ICC_UPDOWN_CLASS = 0x0010;
constexpr DWORD ICC_PROGRESS_CLASS = 0x0020;
constexpr DWORD ICC_WIN95_CLASSES = 0x00FF;
constexpr DWORD ICC_STANDARD_CLASSES = 0x4000; // list box, combo box, scroll bar

// Registers the classes of the groups asked for (every group we have, whatever the bits,
// since they cost nothing). Repeated calls are harmless. FALSE when a class could not be
// registered for another reason than already being there.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);
void InitCommonControls();
// Registers every class this folder provides, list box, combo box and scroll bar included.
BOOL RegisterControlClasses();

// ---- The library-version query of the common controls ----
using HRESULT = int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);

constexpr DWORD DLLVER_PLATFORM_WINDOWS = 0x00000001;
// 20 bytes: the caller sets cbSize; the query fills the rest.
struct DLLVERSIONINFO {
    DWORD cbSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformID;
};
static_assert(sizeof(DLLVERSIONINFO) == 20);
using DLLGETVERSIONPROC = HRESULT (*)(DLLVERSIONINFO*);

// The version we implement: 5.81 (flat toolbars, hot image lists, 32-bit up-down messages).
constexpr DWORD kCommonControlsMajor = 5;
constexpr DWORD kCommonControlsMinor = 81;
// Fills *info; E_INVALIDARG for null or a cbSize other than 20.
HRESULT DllGetVersion(DLLVERSIONINFO* info);

// Looks up an export of the common-controls library by name ("DllGetVersion"), the way a
// program asks a loaded module for an entry point. Null when the library is absent or has
// no such export (see the test switch below).
void* GetCommonControlsProc(const char* name);

// Test switch: how the library answers the lookup above. kPresent is the default.
enum class CommonControlsAvailability {
    kPresent,          // the library and its DllGetVersion export are there
    kNoVersionExport,  // the library loads but exports no DllGetVersion
    kAbsent,           // the library cannot be found at all
    kVersionFails,     // DllGetVersion exists and answers E_FAIL
};
void SetCommonControlsAvailabilityForTesting(CommonControlsAvailability availability);

// The common-controls version as (major << 16) | minor, asked through GetCommonControlsProc
// and DllGetVersion like any client would; 4.0 (0x40000) when it cannot be asked or fails.
DWORD QueryCommonControlsVersion();

}  // namespace qvp
QVP_EXPORT_END
