// C entry points: initialisation, the preview callback and the dialog font.
#include <cwchar>

#include "dialogkernel/kernel_state.h"
#include "dialogkernel/strings/wide_text.h"
#include "qvdlgkernel/qvdlgkernel.h"

using qvdk::State;

extern "C" {

int32_t qvdk_init(void) {
    State().ready = true;
    return QV_SUCCESS;
}

void qvdk_shutdown(void) {
    // The font is released before Reset, while the state that holds it is still as it was.
    State().font.Release();
    State().Reset();
}

int32_t qvdk_is_ready(void) { return State().ready ? 1 : 0; }

int32_t qvdk_set_preview_callback(QvdkPreviewCallback callback, void* user_data) {
    State().preview_callback = callback;
    // Without a callback the user data is dropped too, so the getter cannot hand out a stale
    // pointer.
    State().preview_user_data = callback != nullptr ? user_data : nullptr;
    return QV_SUCCESS;
}

void qvdk_clear_preview_callback(void) { qvdk_set_preview_callback(nullptr, nullptr); }

QvdkPreviewCallback qvdk_get_preview_callback(void** user_data) {
    if (user_data != nullptr) *user_data = State().preview_user_data;
    return State().preview_callback;
}

// A null face passes an empty name on to Choose. A face that cannot be converted returns before
// Choose, so the earlier choice stays in force. This works before qvdk_init too, as only fetching
// the handle checks ready.
int32_t qvdk_set_dialog_font(const wchar_t* face, int32_t points) {
    std::u8string utf8;
    if (face != nullptr) {
        auto converted = qvdk::Utf8FromWide(std::wstring_view(face, std::wcslen(face)));
        if (!converted) return QV_ERR_INV_PARAMETER;
        utf8 = std::move(*converted);
    }
    State().font.Choose(std::move(utf8), points);
    return QV_SUCCESS;
}

QVHFONT qvdk_get_dialog_font(void) {
    if (!State().ready) return nullptr;
    return State().font.Handle();
}

}  // extern "C"
