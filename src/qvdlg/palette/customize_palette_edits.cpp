// Replace, Add, Remove, Find Closest, Sort and the drags between the two lists.
#include <algorithm>
#include <functional>

#include "platform/core/input.h"
#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"
#include "platform/resources/resource_module.h"
#include "qvdlg/color/color_text.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvdlg/palette/customize_palette_dialog.h"
#include "qvdlg/palette/palette_sort.h"
#include "qvdlg/resources/customize_palette_resources.h"
#include "qvdlg/resources/library_resources.h"

namespace qvdlg {

using namespace qvp;
using namespace qvdlg::customize_palette;

namespace {

constexpr int kNoSelectionCaption = 122, kNoSelectionText = 123;

}  // namespace

// A source colour the edit list already holds: question 132/133 (source index, red, green,
// blue). Answers whether to go on (OK skips the colour); *cancelled on Cancel.
bool CQVCustomizePaletteDlg::AskPresent(QVCOLORREF color, int source_index, bool* cancelled)
{
    const QvdkRGB rgb = color::Unpack(color);
    const std::string text = color::FormatIntegers(KernelText(133), {source_index, rgb.red, rgb.green, rgb.blue});
    *cancelled = !AskText(132, text);
    return !*cancelled;
}

// Colours are collected and checked first and written last, so a refusal or a Cancel halfway
// through the questions leaves the edit list as it was.
void CQVCustomizePaletteDlg::Replace()
{
    const std::vector<int> targets = edit_list_.selection();
    std::vector<QVCOLORREF> collected;
    if (mode_ == color::kViewPalette) {
        const std::vector<int> sources = source_list_.selection();
        if (sources.empty() || targets.empty())
            return Refuse(kNoSelectionCaption, kNoSelectionText);
        if (sources.size() != targets.size())
            return Refuse(142, 143);
        for (int s : sources) {
            if (collected.size() >= kMaxColors)
                break;
            const QVCOLORREF c = source_list_.GetColor(s);
            if (edit_list_.FindColor(c, 0, CQVColorListCtrl::kSearchUp) >= 0) {
                bool cancelled = false;
                AskPresent(c, s, &cancelled);
                if (cancelled)
                    return;
                continue;
            }
            collected.push_back(c);
        }
    } else {
        if (targets.empty())
            return Refuse(kNoSelectionCaption, kNoSelectionText);
        if (targets.size() > 1)
            return Refuse(144, 145);
        const QVCOLORREF c = ViewColor().value_or(0);
        if (edit_list_.FindColor(c, 0, CQVColorListCtrl::kSearchUp) >= 0) {
            RefusePresent(c);
            return;
        }
        collected.push_back(c);
    }
    // Colours go to the targets from the front. With targets 4, 6 and 9 and the second source
    // colour skipped as present, cells 4 and 6 get the first and third colours and cell 9 keeps
    // its own.
    for (size_t k = 0; k < collected.size(); ++k)
        edit_list_.SetColors(&collected[k], targets[k], targets[k]);
    ResetRightReadouts();
    edit_list_.SetSelection(targets);
    modified_ = true;
}

// Checks the selections against the insert position, collects the colours, then inserts them. Each
// return before the insertion loop leaves the list untouched, so Cancel in a question also drops
// the colours already collected.
void CQVCustomizePaletteDlg::Add()
{
    const bool palette_mode = mode_ == color::kViewPalette;
    const std::vector<int> sources = source_list_.selection();
    if (palette_mode && sources.empty())
        return Refuse(kNoSelectionCaption, kNoSelectionText);
    const std::vector<int> targets = edit_list_.selection();
    const int count = edit_list_.GetCount();
    const bool beside = insert_position_ != kInsertAtEnd;
    // Inserting before or after a cell needs exactly one target as the anchor; an empty list and
    // insertion at the end need none, so there the selection is not checked.
    if (beside && count > 0 && targets.empty())
        return Refuse(126, 127);
    if (beside && count > 0 && targets.size() > 1)
        return Refuse(128, 129);

    std::vector<QVCOLORREF> colors;
    if (palette_mode) {
        // A later cell with the colour of an earlier selected cell adds nothing more.
        std::vector<QVCOLORREF> seen;
        for (int s : sources) {
            const QVCOLORREF c = source_list_.GetColor(s);
            if (std::find(seen.begin(), seen.end(), c) != seen.end())
                continue;
            seen.push_back(c);
            if (edit_list_.FindColor(c, 0, CQVColorListCtrl::kSearchUp) >= 0) {
                bool cancelled = false;
                AskPresent(c, s, &cancelled);
                if (cancelled)
                    return;
                continue;
            }
            // More than 256 new colours cannot fit: an empty list takes the first 256, and with
            // any other count the total check below refuses them.
            if (colors.size() >= kMaxColors)
                break;
            colors.push_back(c);
        }
    } else {
        const QVCOLORREF c = ViewColor().value_or(0);
        if (edit_list_.FindColor(c, 0, CQVColorListCtrl::kSearchUp) >= 0) {
            RefusePresent(c);
            return;
        }
        colors.push_back(c);
    }
    const int n = static_cast<int>(colors.size());
    // All or nothing: 250 colours plus 6 new ones fit, 250 plus 7 are refused and none is
    // inserted.
    if (count + n > kMaxColors)
        return Refuse(130, 131);
    if (n == 0)
        return;
    const int s = targets.empty() ? 0 : targets.front();
    // Positions are worked out from the count and anchor before the first insertion. With 10
    // colours, anchor 4 and 3 new ones, inserting before uses 4, 5, 6, inserting after uses 5, 6,
    // 7 and the end uses 10, 11, 12; adding k keeps the source order.
    for (int k = 0; k < n; ++k) {
        int at = count + k;
        if (count > 0 && insert_position_ == kInsertBefore)
            at = s + k;
        else if (count > 0 && insert_position_ == kInsertAfter)
            at = s + k + 1;
        else if (count == 0)
            at = k;
        edit_list_.InsertColor(colors[k], at);
    }
    ResetRightReadouts();
    // Keeps the anchor colour selected: three colours inserted before cell 4 push it to 7, while
    // those inserted after it leave it at 4.
    if (count > 0 && insert_position_ == kInsertBefore)
        edit_list_.Select(s + n);
    else if (count > 0 && insert_position_ == kInsertAfter)
        edit_list_.Select(s);
    else
        edit_list_.SetSelection(targets);
    EnableForContents();
    modified_ = true;
}

void CQVCustomizePaletteDlg::Remove()
{
    std::vector<int> selected = edit_list_.selection();
    if (selected.empty())
        return Refuse(kNoSelectionCaption, kNoSelectionText);
    if (confirm_remove_ && !Ask(136, 137))
        return;
    // Removed from the highest index down, because each removal shifts the later cells: with 2 and
    // 5 selected, taking 2 first would move the colour at 5 to 4.
    std::sort(selected.begin(), selected.end(), std::greater<>());
    for (int i : selected)
        edit_list_.RemoveColor(i);
    ResetRightReadouts();
    if (edit_list_.GetCount() > 0)
        modified_ = true;
    EnableForContents();
}

// Leaves the matching to GDI: the edit palette becomes a temporary logical palette, and the index
// GDI answers is also the cell to select, since both hold the colours in the same order.
void CQVCustomizePaletteDlg::FindClosest()
{
    if (edit_count_ == 0)
        return Refuse(138, 139);
    QVCOLORREF source = 0;
    if (mode_ == color::kViewPalette) {
        const std::vector<int>& sources = source_list_.selection();
        if (sources.empty())
            return Refuse(kNoSelectionCaption, kNoSelectionText);
        if (sources.size() > 1)
            return Refuse(140, 141);
        source = source_list_.GetColor(sources.front());
    } else {
        source = ViewColor().value_or(0);
    }
    // LOGPALETTE already contains one entry, so only edit_count_ − 1 more are added; the refusal
    // of an empty palette above keeps that from going below zero.
    std::vector<uint8_t> block(sizeof(LOGPALETTE) + (edit_count_ - 1) * sizeof(PALETTEENTRY), 0);
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(edit_count_);
    for (int i = 0; i < edit_count_; ++i) {
        const uint32_t c = edit_colors_[i];
        lp->palPalEntry[i] = {static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16), 0};
    }
    const HPALETTE temporary = CreatePalette(lp);
    // The mask clears the top byte, which in a COLORREF can mark a palette index or a
    // palette-relative colour instead of plain RGB.
    const UINT nearest = temporary ? GetNearestPaletteIndex(temporary, source & 0x00FFFFFFu) : CLR_INVALID;
    if (temporary)
        DeleteObject(temporary);
    if (nearest == CLR_INVALID || static_cast<int>(nearest) >= edit_count_)
        return Refuse(124, 125);
    edit_list_.Select(-1);
    edit_list_.Select(static_cast<int>(nearest));
}

// Reverse reads the list itself, while the keyed orders sort edit_colors_, so that copy must match
// the list when they run.
void CQVCustomizePaletteDlg::Sort(UINT command)
{
    const int count = edit_list_.GetCount();
    if (count < 1)
        return;
    std::vector<uint32_t> colors;
    if (command == kSortReverse) {
        for (int i = 0; i < count; ++i)
            colors.push_back(edit_list_.GetColor(i));
        palette::ReverseColors(colors);
    } else {
        colors.assign(edit_colors_.begin(), edit_colors_.begin() + edit_count_);
        const palette::SortKey key = command == kSortRgb          ? palette::SortKey::rgb
                                     : command == kSortHue        ? palette::SortKey::hue
                                     : command == kSortSaturation ? palette::SortKey::saturation
                                     : command == kSortBrightness ? palette::SortKey::brightness
                                                                  : palette::SortKey::hsb;
        palette::SortColors(colors, key);
    }
    edit_list_.SetColors(colors.data(), 0, static_cast<int>(colors.size()) - 1);
    ResetRightReadouts();
    modified_ = true;  // a new order is a change the user would lose by closing unasked
}

// The edit palette follows the edit list's first 256 colours.
void CQVCustomizePaletteDlg::EditContentsChanged()
{
    // Find Closest and the keyed sorts read this copy instead of the list, so it has to be rebuilt
    // after a change of contents; a list of 300 cells gives 256 entries.
    edit_count_ = std::min(edit_list_.GetCount(), kMaxColors);
    edit_colors_.resize(edit_count_);
    for (int i = 0; i < edit_count_; ++i)
        edit_colors_[i] = edit_list_.GetColor(i);
    EnableForContents();
}

// Pointer and rectangle are both in screen coordinates. PtInRect leaves out the right and bottom
// edges: between x 100 and 200, 199 is inside and 200 is not.
bool CQVCustomizePaletteDlg::PointerIn(const CQVColorListCtrl& list) const
{
    POINT p{};
    GetCursorPos(&p);
    const RECT r = list.GetWindowRect();
    return PtInRect(&r, p) != 0;
}

// Chooses the cursor to suit what DragEnded would do at this point. Each special cursor is loaded
// at first need and kept for later moves.
void CQVCustomizePaletteDlg::DragMoved(int from, const NMHDR& /*header*/)
{
    if (from == kSourceList) {
        if (!PointerIn(source_list_) && !PointerIn(edit_list_)) {
            if (!no_drop_cursor_)
                no_drop_cursor_ = LoadResourceCursor(LibraryResources(), kNoDropCursor);
            source_list_.SetDragCursor(no_drop_cursor_);
        } else {
            source_list_.SetDragCursor(nullptr);
        }
        return;
    }
    if (!PointerIn(edit_list_)) {
        if (!remove_cursor_)
            remove_cursor_ = LoadResourceCursor(LibraryResources(), kRemoveCursor);
        edit_list_.SetDragCursor(remove_cursor_);
    } else {
        edit_list_.SetDragCursor(nullptr);
    }
}

// A drop runs the ordinary command on the selection, whatever the exact drop point: Add still goes
// by insert_position_, and Remove still asks when confirm_remove_ is set. Other drops do nothing.
void CQVCustomizePaletteDlg::DragEnded(int from)
{
    if (from == kSourceList && PointerIn(edit_list_))
        Add();
    else if (from == kEditList && !PointerIn(edit_list_))
        Remove();
}

}  // namespace qvdlg
