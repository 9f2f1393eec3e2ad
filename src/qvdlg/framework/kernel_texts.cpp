/*
 * Looks up a numbered string in two kernel calls, length then content, and derives the UTF-8 form
 * from the wide one.
 */
#include "qvdlg/framework/kernel_texts.h"

#include <vector>

#include "platform/controls/wide_text.h"
#include "qvdlgkernel/qvdlgkernel.h"

namespace qvdlg {

std::wstring KernelTextWide(int number)
{
    int32_t length = 0;
    if (qvdk_get_string_length(number, &length) != 1 || length <= 0)
        return {};
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
    if (qvdk_get_string(number, buffer.data()) != 1)
        return {};
    // Guarantees a terminator, since the string below is read up to the first zero.
    buffer.back() = L'\0';
    return std::wstring(buffer.data());
}

std::string KernelText(int number) { return qvp::WideToUtf8(KernelTextWide(number).c_str()); }

}  // namespace qvdlg
