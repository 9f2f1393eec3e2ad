// Clipboard text, kept by the backend. The conventional calls exchange CF_TEXT as global
// memory blocks of NUL-terminated UTF-8.
#include "platform/system/clipboard.h"

#include <cstring>

#include "platform/backend/backend.h"
#include "platform/system/global_memory.h"
#include "platform/system/system_state.h"

namespace qvp {

namespace {

auto& State() { return detail::SystemServices().clipboard; }

// Frees the block GetClipboardData last gave out. Closing, emptying and the next successful read
// all come here, so at most one such block exists at a time.
void DropHandedOut()
{
    if (State().handedOut) GlobalFree(State().handedOut);
    State().handedOut = nullptr;
}

}  // namespace

BOOL OpenClipboard(HWND)
{
    if (State().open) return FALSE;
    State().open = true;
    return TRUE;
}

BOOL CloseClipboard()
{
    if (!State().open) return FALSE;
    State().open = false;
    DropHandedOut();
    return TRUE;
}

BOOL EmptyClipboard()
{
    if (!State().open) return FALSE;
    DropHandedOut();
    // Empty text stands for no text: GetClipboardData, IsClipboardFormatAvailable and
    // GetClipboardText all treat it so.
    CurrentBackend().SetClipboardText("");
    return TRUE;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL data)
{
    if (!State().open || format != CF_TEXT || !data) return nullptr;
    const auto* text = static_cast<const char*>(GlobalLock(data));
    const size_t size = GlobalSize(data);
    // On this and the earlier failure the block is not freed and still belongs to the caller.
    if (!text) return nullptr;
    // The block's size bounds the search for the NUL, so text that fills the whole block without
    // one is copied up to its end.
    CurrentBackend().SetClipboardText(std::string(text, strnlen(text, size)));
    GlobalUnlock(data);
    GlobalFree(data);  // the clipboard owns the block now; its text is copied
    // Only a sign of success: the handle has just been freed and must not be used again.
    return data;
}

HGLOBAL GetClipboardData(UINT format)
{
    if (!State().open || format != CF_TEXT) return nullptr;
    std::optional<std::string> text = CurrentBackend().ClipboardText();
    if (!text || text->empty()) return nullptr;
    DropHandedOut();
    // One byte more for the NUL that c_str() supplies, so "abc" takes 4 bytes.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text->size() + 1);
    if (!block) return nullptr;
    auto* p = static_cast<char*>(GlobalLock(block));
    std::memcpy(p, text->c_str(), text->size() + 1);
    GlobalUnlock(block);
    State().handedOut = block;
    return block;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    if (format != CF_TEXT) return FALSE;
    std::optional<std::string> text = CurrentBackend().ClipboardText();
    return text && !text->empty() ? TRUE : FALSE;
}

bool SetClipboardText(const std::string& utf8)
{
    // Works whether or not the clipboard is open, and leaves a block already handed out untouched.
    CurrentBackend().SetClipboardText(utf8);
    return true;
}

std::optional<std::string> GetClipboardText()
{
    std::optional<std::string> text = CurrentBackend().ClipboardText();
    if (text && text->empty()) return std::nullopt;
    return text;
}

}  // namespace qvp
