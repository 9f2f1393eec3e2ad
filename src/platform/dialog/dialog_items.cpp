// The classic helpers that reach a dialog's controls by ID.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_manager.h"

namespace qvp {

// 0 stands for a missing control as well as for a handler's own 0.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wp, LPARAM lp)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessage(item, msg, wp, lp) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowText(item, text ? text : "") : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int bufferSize)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        if (buffer && bufferSize > 0) buffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowText(item, buffer, bufferSize));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    // The longest text is "-2147483648", 12 bytes with its terminator.
    char text[16];
    if (isSigned) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    } else {
        std::snprintf(text, sizeof text, "%u", value);
    }
    return SetDlgItemText(dialog, id, text);
}

// Accepts only a whole number with optional white space around it: " 42 " gives 42, "42x" fails.
// Failure answers 0, so only translated tells it from a real zero. A signed -7 comes back as
// 0xFFFFFFF9, to be cast to int.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    if (translated) *translated = FALSE;
    HWND item = GetDlgItem(dialog, id);
    if (!item) return 0;
    const std::string text = GetWindowTextString(item);
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i == text.size()) return 0;
    // Refused by its sign, because "-0" would otherwise pass the range check below.
    if (!isSigned && text[i] == '-') return 0;
    const char* begin = text.c_str() + i;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an older ERANGE would
    // look like a failure.
    errno = 0;
    const long long v = std::strtoll(begin, &end, 10);
    if (end == begin || errno == ERANGE) return 0;
    while (*end && std::isspace(static_cast<unsigned char>(*end))) ++end;
    if (*end) return 0;
    if (isSigned ? (v < INT32_MIN || v > INT32_MAX) : (v < 0 || v > UINT32_MAX)) return 0;
    if (translated) *translated = TRUE;
    return static_cast<UINT>(v);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item) return FALSE;
    SendMessage(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? static_cast<UINT>(SendMessage(item, BM_GETCHECK, 0, 0)) : 0;
}

// Covers first to last inclusive and skips IDs without a control. A check value outside the range
// leaves the whole group unchecked.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check)
{
    if (!IsWindow(dialog)) return FALSE;
    for (int id = first; id <= last; ++id) {
        if (HWND item = GetDlgItem(dialog, id)) {
            SendMessage(item, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
    return TRUE;
}

}  // namespace qvp
