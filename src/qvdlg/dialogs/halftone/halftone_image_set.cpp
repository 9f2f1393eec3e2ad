#include "qvdlg/dialogs/halftone/halftone_image_set.h"

#include <cstring>

#include "platform/controls/wide_text.h"
#include "platform/system/memory_check.h"

namespace qvdlg {

HalftoneImageSet::HalftoneImageSet(const QvHalftoneImageSet* set)
{
    if (!set || !qvp::IsMemoryAccessible(set, sizeof *set, false))
        return;
    QvHalftoneImageSet s;
    std::memcpy(&s, set, sizeof s);  // the host's record need not be aligned
    if (s.count == 0 || !qvp::IsMemoryAccessible(s.images, static_cast<size_t>(s.count) * sizeof(QvHalftoneImage), false))
        return;
    images_ = s.images;
    count_ = s.count;
}

const QvBitmap* HalftoneImageSet::Bitmap(uint32_t i) const
{
    if (i >= count_)
        return nullptr;
    const QvBitmap* b = images_[i].bitmap;
    if (!b || !qvp::IsMemoryAccessible(b, sizeof *b, false) || !(b->flags & QV_FLAG_ALLOCATED))
        return nullptr;
    return b;
}

std::string HalftoneImageSet::Name(uint32_t i) const
{
    if (i >= count_)
        return {};
    // Character by character, asking about each new page before reading into it, so that a
    // name without its terminator ends where the host's memory does.
    const wchar_t* name = images_[i].name;
    std::wstring text;
    constexpr uintptr_t kPage = 4096;
    for (size_t n = 0; n < kMaxNameChars; ++n) {
        const wchar_t* c = name + n;
        const auto at = reinterpret_cast<uintptr_t>(c);
        if ((n == 0 || at / kPage != (at - sizeof *c) / kPage) && !qvp::IsMemoryAccessible(c, sizeof *c, false))
            break;
        if (*c == 0)
            break;
        text.push_back(*c);
    }
    return qvp::WideToUtf8(text.c_str());
}

}  // namespace qvdlg
