// The common dialogs' records, flags and control IDs, with the conventional names and
// values: the file open/save dialogs (OPENFILENAME, OFN_*) and the colour dialog
// (CHOOSECOLOR, CC_*). Text is UTF-8.
#pragma once

#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// ---- File dialogs ----
constexpr DWORD OFN_READONLY = 0x00000001;          // in: read-only box ticked; out: it was
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;   // save: ask before replacing a file
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;      // no read-only box
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;       // accepted; the process's folder never changes here
constexpr DWORD OFN_SHOWHELP = 0x00000010;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;        // accepted and ignored
constexpr DWORD OFN_NOVALIDATE = 0x00000100;        // take the typed name without checks
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;  // accepted; one file is chosen
constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;  // out: the extension is not the default one
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;     // the folder of the name must exist
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;     // open: the file must exist
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;      // open: ask before naming a new file
constexpr DWORD OFN_SHAREAWARE = 0x00004000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;  // refuse a file that exists and is read-only
constexpr DWORD OFN_NOTESTFILECREATE = 0x00010000;
constexpr DWORD OFN_EXPLORER = 0x00080000;          // the (only) look of these dialogs
constexpr DWORD OFN_LONGNAMES = 0x00200000;

// CommDlgExtendedError answers.
constexpr DWORD CDERR_GENERALCODES = 0x0000;
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;      // the dialog could not be made or run
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;      // lpstrFile cannot hold the chosen path
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;

struct OPENFILENAME {
  DWORD lStructSize = sizeof(OPENFILENAME);
  HWND hwndOwner = nullptr;
  HINSTANCE hInstance = nullptr;
  const char* lpstrFilter = nullptr;   // "desc\0pattern;pattern\0...\0\0"; null: every file
  char* lpstrCustomFilter = nullptr;
  DWORD nMaxCustFilter = 0;
  DWORD nFilterIndex = 1;              // 1-based; in: the filter shown first; out: the one in use
  char* lpstrFile = nullptr;           // in: initial name (may be ""); out: the chosen path
  DWORD nMaxFile = 0;                  // bytes in lpstrFile, terminator included
  char* lpstrFileTitle = nullptr;      // out (optional): the chosen name without its folder
  DWORD nMaxFileTitle = 0;
  const char* lpstrInitialDir = nullptr;  // null: the initial name's folder, else the working folder
  const char* lpstrTitle = nullptr;    // null: "Open" or "Save As"
  DWORD Flags = 0;                     // OFN_*
  WORD nFileOffset = 0;                // out: where the name starts in lpstrFile
  WORD nFileExtension = 0;             // out: where the extension starts (after the dot); 0 if none
  const char* lpstrDefExt = nullptr;   // extension (without dot) added to a name without one
  LPARAM lCustData = 0;
  void* lpfnHook = nullptr;
  const char* lpTemplateName = nullptr;
};

// Control IDs of the file dialogs' controls.
constexpr int chx1 = 0x0410;   // "Open as read-only"
constexpr int pshHelp = 0x040E;
constexpr int stc2 = 0x0441;   // "Files of type:"
constexpr int stc3 = 0x0442;   // "File name:"
constexpr int stc4 = 0x0443;   // "Look in:" / "Save in:"
constexpr int lst1 = 0x0460;   // folders and files
constexpr int cmb1 = 0x0470;   // filters
constexpr int cmb2 = 0x0471;   // the folder and its parents
constexpr int edt1 = 0x0480;   // file name
constexpr int psh1 = 0x0400;   // up one folder

// ---- Colour dialog ----
constexpr DWORD CC_RGBINIT = 0x00000001;          // start on rgbResult
constexpr DWORD CC_FULLOPEN = 0x00000002;         // start with the custom-colour part open
constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;  // "Define Custom Colors" disabled
constexpr DWORD CC_SHOWHELP = 0x00000008;
constexpr DWORD CC_SOLIDCOLOR = 0x00000080;
constexpr DWORD CC_ANYCOLOR = 0x00000100;

struct CHOOSECOLOR {
  DWORD lStructSize = sizeof(CHOOSECOLOR);
  HWND hwndOwner = nullptr;
  HWND hInstance = nullptr;
  COLORREF rgbResult = 0;        // in (with CC_RGBINIT) and out: the colour
  COLORREF* lpCustColors = nullptr;  // 16 custom colours, read and written back
  DWORD Flags = 0;
  LPARAM lCustData = 0;
  void* lpfnHook = nullptr;
  const char* lpTemplateName = nullptr;
};

// Control IDs of the colour dialog's controls.
constexpr int COLOR_HUESCROLL = 700;   // the hue × saturation field
constexpr int COLOR_SATSCROLL = 701;
constexpr int COLOR_LUMSCROLL = 702;   // the luminance bar
constexpr int COLOR_HUE = 703;         // edits
constexpr int COLOR_SAT = 704;
constexpr int COLOR_LUM = 705;
constexpr int COLOR_RED = 706;
constexpr int COLOR_GREEN = 707;
constexpr int COLOR_BLUE = 708;
constexpr int COLOR_CURRENT = 709;     // the preview swatch
constexpr int COLOR_ADD = 712;         // "Add to Custom Colors"
constexpr int COLOR_MIX = 719;         // "Define Custom Colors >>"
constexpr int COLOR_BOX1 = 720;        // the basic colours grid
constexpr int COLOR_CUSTOM1 = 721;     // the custom colours grid

DWORD CommDlgExtendedError();

}  // namespace qvp
QVP_EXPORT_END
