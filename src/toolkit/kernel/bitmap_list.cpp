/*
 * Keeps ordered lists of bitmap records and offers them to C callers through handles. A handle is
 * the address of a BitmapList, and it is looked up in the set of live lists in the kernel state
 * before use, under the state's mutex. Items are plain copies of records, so they share pixel
 * storage with the record they came from: inserting, removing or freeing a list neither copies nor
 * releases pixels. The owner of a bitmap therefore has to keep it alive while items taken from a
 * list are still in use.
 */
#include "toolkit/kernel/bitmap_list.h"

#include <cstring>
#include <mutex>
#include <new>

#include "qvtoolkit/qvkernel.h"
#include "toolkit/kernel/kernel_state.h"
#include "toolkit/kernel/pixel_access.h"

namespace qvt {

void BitmapList::insert(uint32_t position, const QvBitmap& record)
{
    if (position > items_.size())
        position = count();
    items_.insert(items_.begin() + position, record);
}

// position must be below count(); erasing at the end of the vector is undefined. Callers check it
// through item_position.
void BitmapList::remove(uint32_t position) { items_.erase(items_.begin() + position); }

BitmapList* find_bitmap_list(const void* handle)
{
    KernelState& state = kernel_state();
    std::lock_guard lock(state.mutex);
    // The pointer is only compared with the registered ones, not followed, so a handle that names
    // no live list gives nullptr instead of a bad read.
    auto* list = static_cast<const BitmapList*>(handle);
    return state.lists.count(list) != 0 ? const_cast<BitmapList*>(list) : nullptr;
}

}  // namespace qvt

namespace {

using qvt::BitmapList;

QVHBITMAPLIST to_handle(BitmapList* list) { return reinterpret_cast<QVHBITMAPLIST>(list); }

// The list and a position inside it, or the code that says why not.
int32_t item_position(QVHBITMAPLIST handle, int32_t position, BitmapList** list)
{
    *list = qvt::find_bitmap_list(handle);
    if (*list == nullptr)
        return QV_ERR_BAD_HANDLE;
    // The sign is tested first, because a negative position cast to unsigned would become a huge
    // one.
    if (position < 0 || static_cast<uint32_t>(position) >= (*list)->count())
        return QV_ERR_INV_PARAMETER;
    return QV_SUCCESS;
}

// Handle copy of the item at `position` into *bmp.
int32_t hand_out(QVHBITMAPLIST handle, int32_t position, QvBitmap* bmp, BitmapList** list)
{
    const int32_t rc = item_position(handle, position, list);
    if (rc != QV_SUCCESS)
        return rc;
    if (!qvt::is_writable(bmp, sizeof *bmp))
        return QV_ERR_INV_PARAMETER;
    // Copies the record only; the item stays in the list.
    std::memcpy(bmp, &(*list)->at(static_cast<uint32_t>(position)), sizeof *bmp);
    return QV_SUCCESS;
}

}  // namespace

extern "C" {

int32_t qvk_create_bitmap_list(QVHBITMAPLIST* list)
{
    if (!qvt::is_writable(list, sizeof *list))
        return QV_ERR_INV_PARAMETER;
    try {
        auto* made = new BitmapList;
        qvt::KernelState& state = qvt::kernel_state();
        std::lock_guard lock(state.mutex);
        try {
            state.lists.insert(made);
        } catch (const std::bad_alloc&) {
            // The list is not registered, so no handle could ever reach it; it is deleted before
            // the outer handler turns the exception into an error code.
            delete made;
            throw;
        }
        *list = to_handle(made);
        return QV_SUCCESS;
    } catch (const std::bad_alloc&) {
        return QV_ERR_NO_MEMORY;
    }
}

int32_t qvk_free_bitmap_list(QVHBITMAPLIST handle)
{
    BitmapList* list = qvt::find_bitmap_list(handle);
    if (list == nullptr)
        return QV_ERR_BAD_HANDLE;
    {
        qvt::KernelState& state = qvt::kernel_state();
        std::lock_guard lock(state.mutex);
        state.lists.erase(list);
    }
    delete list;
    return QV_SUCCESS;
}

int32_t qvk_insert_bitmap_list_item(QVHBITMAPLIST handle, int32_t position, const QvBitmap* bmp)
{
    BitmapList* list = qvt::find_bitmap_list(handle);
    if (list == nullptr)
        return QV_ERR_BAD_HANDLE;
    // Only negative positions are refused; one past the end is allowed and appends.
    if (position < 0)
        return QV_ERR_INV_PARAMETER;
    const int32_t rc = qvt::validate_allocated(bmp);
    if (rc != QV_SUCCESS)
        return rc;
    try {
        list->insert(static_cast<uint32_t>(position), *bmp);
    } catch (const std::bad_alloc&) {
        return QV_ERR_NO_MEMORY;
    }
    return QV_SUCCESS;
}

int32_t qvk_remove_bitmap_list_item(QVHBITMAPLIST handle, int32_t position, QvBitmap* bmp)
{
    BitmapList* list = nullptr;
    // A null bmp means the item is dropped without being returned. If bmp is given but cannot be
    // written, the call fails and the item stays in the list.
    const int32_t rc = bmp != nullptr ? hand_out(handle, position, bmp, &list) : item_position(handle, position, &list);
    if (rc == QV_SUCCESS)
        list->remove(static_cast<uint32_t>(position));
    return rc;
}

int32_t qvk_get_bitmap_list_item(QVHBITMAPLIST handle, int32_t position, QvBitmap* bmp)
{
    BitmapList* list = nullptr;
    return bmp != nullptr ? hand_out(handle, position, bmp, &list) : QV_ERR_INV_PARAMETER;
}

int32_t qvk_get_bitmap_list_count(QVHBITMAPLIST handle, uint32_t* count)
{
    BitmapList* list = qvt::find_bitmap_list(handle);
    if (list == nullptr)
        return QV_ERR_BAD_HANDLE;
    if (count == nullptr)
        return QV_ERR_INV_PARAMETER;
    *count = list->count();
    return QV_SUCCESS;
}

}  // extern "C"
