// Drop-down lists of a running dialog, for tests: the items' texts and data, the selection,
// and choosing an item as a user does (open the list, click the item).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/combobox/combobox_defs.h"
#include "platform/controls/listbox/listbox_defs.h"
#include "platform/core/message_api.h"
#include "qvplatform/qvp_automation.h"

namespace qvdlg::testing::combo {

// Equality covers both text and data, so a whole list can be compared with an expected one, order
// included.
struct Item {
    std::string text;
    uint32_t data;
    bool operator==(const Item&) const = default;
};

inline std::vector<Item> Items(int list_id)
{
    const qvp::HWND list = qvp::automation::FindById(list_id);
    std::vector<Item> out;
    // If the message answers -1, the loop does not run and the result is empty.
    const int n = static_cast<int>(qvp::SendMessage(list, qvp::CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        // CB_GETLBTEXT carries no buffer size, so an item's text may have at most 127 characters
        // before the terminator.
        char text[128] = {};
        qvp::SendMessage(list, qvp::CB_GETLBTEXT, i, reinterpret_cast<qvp::LPARAM>(text));
        out.push_back({text, static_cast<uint32_t>(qvp::SendMessage(list, qvp::CB_GETITEMDATA, i, 0))});
    }
    return out;
}

inline std::vector<uint32_t> Data(int list_id)
{
    std::vector<uint32_t> out;
    for (const Item& i : Items(list_id))
        out.push_back(i.data);
    return out;
}

// Answers -1 when no item is selected.
inline int Selection(int list_id)
{
    return static_cast<int>(qvp::SendMessage(qvp::automation::FindById(list_id), qvp::CB_GETCURSEL, 0, 0));
}

// Finds the first item with this data, or -1. With data 16, 32, 32 a search for 32 gives 1.
inline int IndexOf(int list_id, uint32_t data)
{
    const std::vector<uint32_t> d = Data(list_id);
    for (size_t i = 0; i < d.size(); ++i)
        if (d[i] == data)
            return static_cast<int>(i);
    return -1;
}

// Opens the list and clicks the item with `data`.
inline void Choose(qvp::automation::Script& s, int list_id, uint32_t data)
{
    namespace qa = qvp::automation;
    // Index and popup are looked up inside the step because the popup can be hit only after the
    // click has opened it. The lambda captures by value, since Choose's arguments may be gone when
    // it runs.
    s.click(list_id).inspect([list_id, data](qa::Script& more) {
        const int index = IndexOf(list_id, data);
        const qvp::HWND popup = qa::FindByClass("ComboLBox");
        ASSERT_GE(index, 0) << "no item " << data << " in " << list_id;
        ASSERT_NE(popup, nullptr);
        qvp::RECT r{};
        // The item's rectangle is in the popup's client coordinates, and its centre is clicked:
        // 0..80 by 26..39 gives (40, 32).
        qvp::SendMessage(popup, qvp::LB_GETITEMRECT, index, reinterpret_cast<qvp::LPARAM>(&r));
        more.click(qa::Target::Window(popup).at((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    });
}

}  // namespace qvdlg::testing::combo
