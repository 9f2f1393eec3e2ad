// Clipboard text. The conventional calls (open, empty, set/get CF_TEXT data as a global
// memory block holding NUL-terminated UTF-8) and a direct C++ form; the text lives in the
// backend (the headless backend keeps it in memory).
#pragma once

#include <optional>
#include <string>

#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_UNICODETEXT = 13;

BOOL OpenClipboard(HWND owner);   // FALSE when already open
BOOL CloseClipboard();
BOOL EmptyClipboard();            // only while open
// Takes ownership of `data` (a GlobalAlloc block with NUL-terminated UTF-8) when it
// succeeds; answers `data`, or null when the clipboard is not open or the format is not CF_TEXT.
HGLOBAL SetClipboardData(UINT format, HGLOBAL data);
// A block owned by the clipboard, valid until it is emptied or closed; null when there is no text.
HGLOBAL GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);

// Direct forms: no open/close needed.
bool SetClipboardText(const std::string& utf8);
std::optional<std::string> GetClipboardText();

}  // namespace qvp
QVP_EXPORT_END
