/*
 * Draws a combo box whose item n shows image n of an image list, with the item's text beside it.
 * Drawing and measuring requests reach OnChildNotify, which passes drawing on to DrawItem.
 * SetImageList makes the two private lists and the image size that row heights and text position
 * depend on, so it needs an existing window; LoadImageList builds a list from a library bitmap and
 * goes through it. The tool tip is a separate window, fed from PreTranslateMessage.
 */
#include "qvdlg/controls/qv_image_combo_box.h"

#include "platform/controls/gdi_helpers.h"
#include "platform/controls/imagelist/image_list.h"
#include "platform/controls/tooltip/tooltip_defs.h"
#include "platform/controls/tooltip/window_tool.h"
#include "platform/core/message_api.h"
#include "platform/core/messages.h"
#include "platform/core/window_api.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/frame_draw.h"
#include "platform/gdi/sys_color.h"
#include "platform/resources/resource_module.h"
#include "platform/text/text_draw.h"
#include "qvdlg/resources/library_resources.h"

namespace qvdlg {

using namespace qvp;

const fw::RuntimeClass CQVImageComboBox::kClass{"CQVImageComboBox", &fw::ComboBoxObject::kClass,
                                                fw::Factory<CQVImageComboBox>};

CQVImageComboBox::CQVImageComboBox() = default;

CQVImageComboBox::~CQVImageComboBox()
{
    // The lists belong to this object, not to the window, so they are freed here and not in
    // OnDestroy.
    DeleteLists();
    if (tooltip_ && IsWindow(tooltip_)) qvp::DestroyWindow(tooltip_);
}

void CQVImageComboBox::DeleteLists()
{
    if (normal_) ImageList_Destroy(normal_);
    if (selected_) ImageList_Destroy(selected_);
    normal_ = selected_ = nullptr;
}

int CQVImageComboBox::SetImageList(HIMAGELIST images)
{
    constexpr DWORD kNeeded = CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    // Checked before anything is deleted, so a refused call leaves the current images in place.
    if (!hwnd() || !images || (static_cast<DWORD>(GetWindowLong(hwnd(), GWL_STYLE)) & kNeeded) != kNeeded) return 0;
    DeleteLists();
    normal_ = ImageList_Duplicate(images);
    selected_ = ImageList_Duplicate(images);
    // Zeroed first because an empty list skips the size query; rows are then kItemPadding high.
    imageWidth_ = imageHeight_ = 0;
    if (normal_ && ImageList_GetImageCount(normal_) > 0) ImageList_GetIconSize(normal_, &imageWidth_, &imageHeight_);
    const int height = imageHeight_ + kItemPadding;
    // Index -1 sets the height of the selection field; the loop below sets the list rows.
    SetItemHeight(-1, height);
    for (int i = 0, n = GetCount(); i < n; ++i)
        SetItemHeight(i, height);
    Invalidate(false);
    return 1;
}

int CQVImageComboBox::LoadImageList(UINT id, int cx, int cy, int grow, COLORREF mask, UINT flags)
{
    if (cx <= 0 || cy <= 0) return 0;
    HBITMAP bitmap = LoadResourceBitmap(LibraryResources(), id);
    if (!bitmap) return 0;
    HIMAGELIST list = ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK | flags, 0, grow);
    // AddMasked cuts the bitmap into images cx wide, so 64 pixels at cx 16 give images 0 to 3; it
    // answers -1 on failure.
    const bool added = list && ImageList_AddMasked(list, bitmap, mask) >= 0;
    DeleteObject(AsGdiObj(bitmap));
    const int answer = added ? SetImageList(list) : 0;
    // SetImageList keeps duplicates, so this list is destroyed whether or not it was accepted.
    if (list) ImageList_Destroy(list);
    return answer;
}

// ---- Tool tip ----

void CQVImageComboBox::SetToolTipText(const char* text)
{
    tipText_ = text ? text : "";
    if (!hwnd()) return;
    // The tip window is created on first use and reused for later texts.
    if (!tooltip_ && !(tooltip_ = CreateToolTipFor(hwnd()))) return;
    SetWindowTool(tooltip_, hwnd(), tipText_.c_str(), 0);
}

bool CQVImageComboBox::PreTranslateMessage(MSG& msg)
{
    if (tooltip_ && IsWindow(tooltip_)) {
        qvp::SendMessage(tooltip_, TTM_ACTIVATE, TRUE, 0);
        qvp::SendMessage(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    }
    return fw::ComboBoxObject::PreTranslateMessage(msg);
}

void CQVImageComboBox::OnDestroy()
{
    if (tooltip_ && IsWindow(tooltip_)) qvp::DestroyWindow(tooltip_);
    // Cleared so that the destructor does not use the old handle.
    tooltip_ = nullptr;
    fw::ComboBoxObject::OnDestroy();
}

// ---- Items ----

bool CQVImageComboBox::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    if (msg == WM_DRAWITEM) {
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
        *result = TRUE;
        return true;
    }
    // Until SetImageList has succeeded there is no image size, and the message is reported as
    // unhandled.
    if (msg == WM_MEASUREITEM && normal_) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = static_cast<UINT>(imageHeight_ + kItemPadding);
        *result = TRUE;
        return true;
    }
    return false;
}

void CQVImageComboBox::DrawItem(const DRAWITEMSTRUCT& item)
{
    // An itemID of -1 means there is no item to draw, as in an empty combo box.
    if (item.itemID == static_cast<UINT>(-1)) return;
    const int index = static_cast<int>(item.itemID);
    const std::string text = GetLBText(index);
    const RECT rc = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    const COLORREF background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    const COLORREF windowText = GetSysColor(COLOR_WINDOWTEXT);
    // Selected text takes the complement of the window text colour: black 0x000000 becomes white
    // 0xFFFFFF. The mask keeps the top byte of the COLORREF zero.
    const COLORREF ink = selected ? (~windowText & 0xFFFFFF) : windowText;

    int imageX = rc.left + kImageMargin, imageY = rc.top + kImageMargin;
    if (text.empty()) {
        // An item without text has its image centred: a 16-pixel image in a 100-pixel row starts
        // 42 pixels in.
        imageX = rc.left + (RectWidth(rc) - imageWidth_) / 2;
        imageY = rc.top + (RectHeight(rc) - imageHeight_) / 2;
    }
    FillSolidRect(item.hDC, rc, background);
    // The field and the list paint in the combo's font.
    ScopedSelect fontSel(item.hDC, GetFont());
    if (!text.empty()) {
        const int oldMode = SetBkMode(item.hDC, TRANSPARENT);
        const COLORREF oldInk = SetTextColor(item.hDC, ink);
        RECT textRect{rc.left + imageWidth_ + kTextGap, rc.top, rc.right, rc.bottom};
        DrawText(item.hDC, text.c_str(), static_cast<int>(text.size()), &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        SetTextColor(item.hDC, oldInk);
        SetBkMode(item.hDC, oldMode);
    }
    HIMAGELIST list = (selected || focused) ? selected_ : normal_;
    // The item index is also the image index, so items past the end of the list get text alone.
    if (list && index < ImageList_GetImageCount(list)) ImageList_Draw(list, index, item.hDC, imageX, imageY, ILD_TRANSPARENT);
    if (focused) {
        RECT focus = rc;
        // Drawn last, since DrawFocusRect inverts the pixels already there.
        DrawFocusRect(item.hDC, &focus);
    }
}

}  // namespace qvdlg
