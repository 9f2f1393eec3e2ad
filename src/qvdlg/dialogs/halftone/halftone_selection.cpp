/*
 * Keeps two parallel sequences, the image indices and the kernel's bitmap list, in step by
 * changing both at the same position. Create has to succeed before Insert accepts anything;
 * EmptyList alone breaks the pairing, for closing.
 */
#include "qvdlg/dialogs/halftone/halftone_selection.h"

#include <algorithm>

namespace qvdlg {

HalftoneSelection::~HalftoneSelection()
{
    if (list_) {
        EmptyList();
        qvk_free_bitmap_list(list_);
    }
}

bool HalftoneSelection::Create()
{
    if (!list_ && qvk_create_bitmap_list(&list_) != QV_SUCCESS)
        list_ = nullptr;
    return list_ != nullptr;
}

bool HalftoneSelection::Insert(int position, int32_t index, const QvBitmap* bmp)
{
    if (!list_ || !bmp)
        return false;
    position = std::clamp(position, 0, size());
    // The list goes first because it can refuse; the indices are then still untouched and both
    // stay in step.
    if (qvk_insert_bitmap_list_item(list_, position, bmp) != QV_SUCCESS)
        return false;
    indices_.insert(indices_.begin() + position, index);
    return true;
}

void HalftoneSelection::Remove(int position)
{
    if (position < 0 || position >= size())
        return;
    if (list_)
        qvk_remove_bitmap_list_item(list_, position, nullptr);
    indices_.erase(indices_.begin() + position);
}

void HalftoneSelection::EmptyList()
{
    if (!list_)
        return;
    // From the last item down, so no removal shifts a position still to be visited.
    for (uint32_t n = ListCount(); n > 0; --n)
        qvk_remove_bitmap_list_item(list_, static_cast<int32_t>(n - 1), nullptr);
}

uint32_t HalftoneSelection::ListCount() const
{
    uint32_t n = 0;
    if (list_)
        qvk_get_bitmap_list_count(list_, &n);
    return n;
}

}  // namespace qvdlg
