// C entry points of the string service and the colour names: a length query, then the text
// into a buffer one character longer.
#include <cstring>
#include <cwchar>
#include <string>

#include "dialogkernel/color/color_names.h"
#include "dialogkernel/kernel_state.h"
#include "dialogkernel/strings/wide_text.h"
#include "qvdlgkernel/qvdlgkernel.h"

namespace {

// The buffer needs text.size() + 1 elements, and nothing here checks that.
void CopyWithTerminator(const std::wstring& text, wchar_t* buffer) {
    std::wmemcpy(buffer, text.data(), text.size());
    buffer[text.size()] = L'\0';
}

// Gives nullopt when no named colour lies within QVDK_COLOR_NAME_DISTANCE, which the callers
// report as 0.
std::optional<std::wstring> ColorNameText(QVCOLORREF color) {
    const std::u8string_view name = qvdk::ColorName(color, QVDK_COLOR_NAME_DISTANCE);
    if (name.empty()) return std::nullopt;
    return qvdk::WideFromUtf8(name);
}

}  // namespace

extern "C" {

// Returns 1 when the number has a text and 0 when it has none, leaving *length unset in that case.
// The length excludes the terminator.
int32_t qvdk_get_string_length(int32_t number, int32_t* length) {
    if (length == nullptr) return QV_ERR_INV_PARAMETER;
    const auto text = qvdk::State().strings.Text(number);
    if (!text) return 0;
    *length = static_cast<int32_t>(text->size());
    return 1;
}

// Takes no capacity, so the caller must size the buffer from qvdk_get_string_length plus one, with
// no qvdk_set_string on that number in between.
int32_t qvdk_get_string(int32_t number, wchar_t* buffer) {
    if (buffer == nullptr) return QV_ERR_INV_PARAMETER;
    const auto text = qvdk::State().strings.Text(number);
    if (!text) return 0;
    CopyWithTerminator(*text, buffer);
    return 1;
}

int32_t qvdk_get_string_bounded(int32_t number, wchar_t* buffer, int32_t capacity) {
    if (buffer == nullptr || capacity < 0) return QV_ERR_INV_PARAMETER;
    const auto text = qvdk::State().strings.Text(number);
    if (!text) return 0;
    // A text of 5 characters needs a capacity of 6; with 5 the call fails and the buffer is left
    // untouched. The cast is sound because negative capacities were turned away above.
    if (text->size() + 1 > static_cast<size_t>(capacity)) return QV_ERR_BAD_SIZE;
    CopyWithTerminator(*text, buffer);
    return 1;
}

int32_t qvdk_set_string(int32_t number, const wchar_t* text) {
    if (number < 0) return QV_ERR_INV_PARAMETER;
    // Null brings the default back, whereas an empty string is stored as a replacement.
    if (text == nullptr) {
        qvdk::State().strings.RestoreDefault(number);
        return QV_SUCCESS;
    }
    std::wstring replacement(text, std::wcslen(text));
    // The conversion serves only as a check and its result is dropped; on failure the current text
    // stays.
    if (!qvdk::Utf8FromWide(replacement)) return QV_ERR_INV_PARAMETER;  // not Unicode
    qvdk::State().strings.Replace(number, std::move(replacement));
    return QV_SUCCESS;
}

int32_t qvdk_get_color_name_length(QVCOLORREF color) {
    const auto name = ColorNameText(color);
    return name ? static_cast<int32_t>(name->size()) : 0;
}

int32_t qvdk_get_color_name(QVCOLORREF color, wchar_t* buffer) {
    if (buffer == nullptr) return QV_ERR_INV_PARAMETER;
    const auto name = ColorNameText(color);
    if (!name) return 0;
    CopyWithTerminator(*name, buffer);
    return 1;
}

}  // extern "C"
