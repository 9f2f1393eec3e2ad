// Sections: construction and record; initialisation and layout; menus; left pane and
// readouts; messages; closing.
#include "qvdlg/palette/customize_palette_dialog.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/basic/control_defs.h"
#include "platform/core/message_api.h"
#include "platform/core/messages.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/dialog/dialog_manager.h"
#include "platform/framework/data_exchange.h"
#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"
#include "platform/menu/menu_api.h"
#include "platform/menu/menu_tracker.h"
#include "platform/msgbox/message_box.h"
#include "qvdlg/color/color_text.h"
#include "qvdlg/color/color_views.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvdlg/palette/source_palettes.h"
#include "qvdlg/resources/customize_palette_resources.h"
#include "qvdlg/resources/library_resources.h"
#include "qvdlg/resources/shared_control_resources.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvtoolkit/qvkernel.h"

namespace qvdlg {

using namespace qvp;
using namespace qvdlg::customize_palette;

namespace {

// Every view is built with this one size: MakeView passes the pair to each constructor, while
// CreatePanes supplies just the top left corner of the left pane.
constexpr int kViewWidthDu = 127, kViewHeightDu = 130;

// The view of each kind: its control identifier and, for the pictured ones, the kernel's
// pre-rendered model (-1 for none).
struct ViewSlot {
    // `kind` less one is the view's place in views_, so the kinds must stay distinct and within 1
    // to 7, the range SetLeftPaneMode accepts.
    int kind, id, picture;
    UINT command;  // its entry in menu 9613
};
// OnNotify recognises the views by the identifier range 4000 to 4006, so an identifier outside it
// would also need a change there. ShowPaneMenu searches the table both ways: from kind to command
// for the check mark, and from command to kind for the choice.
constexpr ViewSlot kViewSlots[7] = {
    {color::kViewHsbHue, 4006, -1, kPaneHsbHue},
    {color::kViewHsbBrightness, 4004, QVDK_MODEL_HSB_BRIGHTNESS, kPaneHsbBrightness},
    {color::kViewHsbWheel, 4005, QVDK_MODEL_HSB_WHEEL, kPaneHsbWheel},
    {color::kViewRgb, 4000, QVDK_MODEL_RGB, kPaneRgb},
    {color::kViewCmyk, 4003, QVDK_MODEL_CMYK, kPaneCmyk},
    {color::kViewLab, 4002, -1, kPaneLab},
    {color::kViewCmy, 4001, QVDK_MODEL_CMY, kPaneCmy},
};

// `picture` is null for the two kinds without a model and also when loading the model failed, so a
// pictured view can be built without its picture.
std::unique_ptr<CQVColorModelView> MakeView(int kind, const QvBitmap* picture)
{
    switch (kind) {
    case color::kViewHsbHue: return std::make_unique<CQVHsbHueView>(kViewWidthDu, kViewHeightDu);
    case color::kViewHsbBrightness: return std::make_unique<CQVHsbBrightnessView>(kViewWidthDu, kViewHeightDu, picture);
    case color::kViewHsbWheel: return std::make_unique<CQVHsbWheelView>(kViewWidthDu, kViewHeightDu, picture);
    case color::kViewRgb: return std::make_unique<CQVRGBView>(kViewWidthDu, kViewHeightDu, picture);
    case color::kViewCmyk: return std::make_unique<CQVCMYKView>(kViewWidthDu, kViewHeightDu, picture);
    case color::kViewLab: return std::make_unique<CQVLabView>(kViewWidthDu, kViewHeightDu);
    // kViewCmy lands here, and so does a kind the switch does not list: a new kind without its own
    // case would silently become a CMY view.
    default: return std::make_unique<CQVCMYView>(kViewWidthDu, kViewHeightDu, picture);
    }
}

// Gives the child's rectangle in its parent's client coordinates, the system MoveChild expects, so
// that a measured position can be handed straight to another control.
RECT ChildRect(HWND child)
{
    // Zeroed so that the mapping below does not work on indeterminate values if GetWindowRect
    // fails.
    RECT r{};
    ::qvp::GetWindowRect(child, &r);
    // A null source window means screen coordinates, and the rectangle is converted as two points.
    // With the parent's client origin at screen (100, 50), a child whose corner is at (110, 70)
    // comes out at (10, 20).
    MapWindowPoints(nullptr, ::qvp::GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Shown by its own style (the dialog itself is still hidden during initialisation).
bool HasVisibleStyle(HWND child)
{
    // IsWindowVisible would not do here, because it also requires the ancestors to be visible and
    // would answer no for each control of a hidden dialog.
    return child && (static_cast<DWORD>(GetWindowLong(child, GWL_STYLE)) & WS_VISIBLE) != 0;
}

void MoveChild(HWND child, int left, int top)
{
    // SWP_NOSIZE makes the two zeros for width and height irrelevant; the control keeps its size
    // and its place in the tab order.
    SetWindowPos(child, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The optional controls and the flag that shows each.
struct Optional {
    int id;
    uint32_t flag;
};
// IDCANCEL depends on the OK/Cancel flag, so in Close mode the dialog has no visible Cancel
// button. Controls missing from this table, such as IDOK and the Replace button, keep the
// visibility their template gave them; Help is decided separately in ApplyFlags.
constexpr Optional kOptionals[] = {
    {kSortButton, CQVCustomizePaletteDlg::kFlagSort},
    {kFindClosestButton, CQVCustomizePaletteDlg::kFlagFindClosest},
    {kAddArrow, CQVCustomizePaletteDlg::kFlagInsertArrow},
    {kRemoveArrow, CQVCustomizePaletteDlg::kFlagRemoveArrow},
    {kDisplayButton, CQVCustomizePaletteDlg::kFlagDisplayButton},
    {kLeftRgb, CQVCustomizePaletteDlg::kFlagLeftRgb},
    {kLeftHtml, CQVCustomizePaletteDlg::kFlagLeftHtml},
    {kLeftIndex, CQVCustomizePaletteDlg::kFlagLeftIndex},
    {kRightRgb, CQVCustomizePaletteDlg::kFlagRightRgb},
    {kRightHtml, CQVCustomizePaletteDlg::kFlagRightHtml},
    {kRightIndex, CQVCustomizePaletteDlg::kFlagRightIndex},
    {kNewButton, CQVCustomizePaletteDlg::kFlagNew},
    {kOpenButton, CQVCustomizePaletteDlg::kFlagOpen},
    {kSaveButton, CQVCustomizePaletteDlg::kFlagSave},
    {kSaveAsButton, CQVCustomizePaletteDlg::kFlagSaveAs},
    {IDCANCEL, CQVCustomizePaletteDlg::kFlagOkCancel},
    {kApplyBox, CQVCustomizePaletteDlg::kFlagApplyBox},
};

}  // namespace

// ---- Construction and record -----------------------------------------------------------------

CQVCustomizePaletteDlg::CQVCustomizePaletteDlg(fw::WindowObject* parent, uint32_t flags)
    : CQVBaseDialog(kTemplateId, parent, kHelpId), flags_(flags)
{
}

CQVCustomizePaletteDlg::~CQVCustomizePaletteDlg()
{
    // This menu lives as long as the dialog. The other menus are loaded when they open and
    // destroyed as soon as they close.
    if (insert_menu_)
        DestroyMenu(insert_menu_);
}

// Reads the host's starting values and keeps the record's address, since CloseWithResult writes
// the answer back through it. A refused record leaves the members untouched.
int32_t CQVCustomizePaletteDlg::ReadRecord(const void* record)
{
    // OK/Cancel mode and the apply box are two ways of deciding whether the palette is handed out,
    // and CloseWithResult relies on one of them at most being in force.
    if ((flags_ & kFlagOkCancel) && (flags_ & kFlagApplyBox))
        return QVDLG_ERR_BAD_RECORD;
    QvCustomizePaletteParams r;
    std::memcpy(&r, record, sizeof r);  // the host's record need not be aligned
    // The const is dropped because the record is also the output. The host must keep it writable
    // and in place until the dialog has closed.
    record_ = const_cast<void*>(record);
    apply_initial_ = r.apply;
    // A handle that names no palette offers nothing (the built-in palette is shown instead).
    const UINT n = r.source ? GetPaletteEntries(r.source, 0, 0, nullptr) : 0;
    // The call above, with no buffer and a count of zero, returned the number of entries; this
    // second pass fetches them.
    if (n > 0) {
        std::vector<PALETTEENTRY> entries(n);
        const UINT got = GetPaletteEntries(r.source, 0, n, entries.data());
        // Packs red into the low byte, green above it and blue above that, and drops peFlags: red
        // 0x12, green 0x34 and blue 0x56 give 0x563412. CloseWithResult unpacks in the same order.
        // The loop stops at `got`, which may be smaller than the count asked for.
        for (UINT i = 0; i < got; ++i)
            caller_palette_.push_back(entries[i].peRed | entries[i].peGreen << 8 | entries[i].peBlue << 16);
        has_caller_palette_ = got > 0;
    }
    return 1;
}

// ---- Initialisation and layout ---------------------------------------------------------------

void CQVCustomizePaletteDlg::DoDataExchange(fw::DataExchange& dx)
{
    // These members must hold their windows before FillSourceCombo and SetUpBitmapButtons use
    // them.
    fw::ExchangeControl(dx, kSourceCombo, combo_);
    fw::ExchangeControl(dx, kDisplayButton, display_button_);
    fw::ExchangeControl(dx, kAddArrow, add_arrow_);
    fw::ExchangeControl(dx, kRemoveArrow, remove_arrow_);
    fw::ExchangeControl(dx, kSortButton, sort_button_);
}

// The order of the steps matters. The combo is filled before CreatePanes, whose last call selects
// an entry in it; the edit list must exist before EnableForContents counts it; and ApplyFlags must
// settle which controls are visible before PackButtons and FitToVisibleControls read those styles.
bool CQVCustomizePaletteDlg::OnInitDialog()
{
    CQVBaseDialog::OnInitDialog();
    // The base class may leave no window or may already have ended the dialog; nothing below may
    // run then.
    if (!hwnd() || ended_at_init())
        return true;
    FillSourceCombo();
    CreatePanes();
    SetUpBitmapButtons();
    insert_menu_ = LoadMenu(LibraryResources(), kInsertMenu);
    CheckDlgButton(hwnd(), kApplyBox, apply_initial_ ? BST_CHECKED : BST_UNCHECKED);
    EnableForContents();
    ApplyFlags();
    PackButtons();
    FitToVisibleControls();
    // Puts plain captions over whatever ChooseSourcePalette wrote into the left readouts while the
    // panes were created.
    SetReadouts(true, KernelText(color::readout::kRgbCaption), KernelText(color::readout::kHtmlCaption),
                KernelText(color::readout::kIndexCaption));
    ResetRightReadouts();
    // Centring depends on the final size, so it follows the shrinking.
    CenterWindow();
    return true;
}

// The caption of IDOK follows the mode: text::kOk in OK/Cancel mode, otherwise text 114, since the
// same button then closes the dialog.
void CQVCustomizePaletteDlg::LoadTexts()
{
    const auto set = [this](int id, int number) { SetDlgItemText(hwnd(), id, KernelText(number).c_str()); };
    qvp::SetWindowText(hwnd(), KernelText(76).c_str());
    set(kPaletteCaption, 77);
    set(kApplyBox, 115);
    set(kReplaceButton, 85);
    set(kAddButton, 86);
    set(kRemoveButton, 90);
    set(kFindClosestButton, 92);
    set(kNewButton, 102);
    set(kOpenButton, 103);
    set(kSaveButton, 105);
    set(kSaveAsButton, 106);
    set(IDOK, (flags_ & kFlagOkCancel) ? text::kOk : 114);
    set(IDCANCEL, text::kCancel);
    set(IDHELP, text::kHelp);
}

void CQVCustomizePaletteDlg::FillSourceCombo()
{
    combo_.ResetContent();
    // Each pair is a kernel text number and the palette value stored with the entry. The order
    // here is the order of insertion, which is why value 6 stands last although its text number is
    // the lowest.
    constexpr std::pair<int, uint32_t> kEntries[] = {{80, 1}, {81, 2}, {82, 3}, {83, 4}, {84, 5}, {79, 6}};
    int chosen = -1;
    for (const auto& [number, data] : kEntries) {
        const int i = combo_.AddString(KernelText(number).c_str());
        // OnCommand and ChooseSourcePalette identify an entry by this value and not by its
        // position, so entries can be added or moved without touching either.
        combo_.SetItemData(i, data);
        if (data == palette::kStandardPalette)
            chosen = i;
    }
    // The entry for the host's palette exists only when ReadRecord got colours from it, and it
    // then takes the preselection from the standard palette.
    if (has_caller_palette_) {
        chosen = combo_.AddString(KernelText(78).c_str());
        combo_.SetItemData(chosen, palette::kCallersPalette);
    }
    combo_.SetCurSel(chosen);
}

void CQVCustomizePaletteDlg::CreatePanes()
{
    // The two template controls act as placeholders: the lists take over their whole rectangles,
    // the views just the left one's corner.
    const RECT left = ChildRect(GetDlgItem(kLeftPane)), right = ChildRect(GetDlgItem(kRightPane));
    for (const ViewSlot& slot : kViewSlots) {
        QvBitmap picture{};
        // A failed load is not fatal: the view is then made without a picture, and there is no
        // bitmap to free.
        const bool pictured = slot.picture >= 0 && qvdk_load_palette_model_picture(&picture, slot.picture) == QV_SUCCESS;
        auto view = MakeView(slot.kind, pictured ? &picture : nullptr);
        if (pictured)
            qvk_free_bitmap(&picture);  // the view keeps its own copy
        // Views start hidden because the source list occupies the same place; SetLeftPaneMode
        // shows one on demand.
        if (view->Create({left.left, left.top}, hwnd(), slot.id, kViewStartColor))
            view->ShowWindow(SW_HIDE);
        // Stored even if Create failed. SetLeftPaneMode checks for a window and refuses such a
        // view, so one failure costs one mode and not the dialog.
        views_[slot.kind - 1] = std::move(view);
    }
    source_list_.Create(left, hwnd(), kSourceList, "Color Palette");
    source_list_.SetReorder(false);
    edit_list_.Create(right, hwnd(), kEditList, "Color Edit Palette");
    edit_list_.SetReorder(true);
    // Comes last because it fills source_list_, which must have been created, and selects the
    // matching entry of the combo.
    ChooseSourcePalette(has_caller_palette_ ? palette::kCallersPalette : palette::kStandardPalette);
}

void CQVCustomizePaletteDlg::SetUpBitmapButtons()
{
    // The drop-down style is what ties these buttons to their menus: OnNotify opens a menu on
    // kNotifyDropDown, while OnCommand ignores their clicks. A negative `face_text` stands for no
    // caption, as for the two arrows.
    const auto set_up = [](CQVBitmapButton& b, UINT bitmap, DWORD style, int face_text) {
        if (!b.hwnd())
            return;
        b.LoadBitmap(nullptr, bitmap, false, kBitmapMaskGrey);
        // Adds to the extended style already set instead of replacing it.
        b.SetStyleEx(b.GetStyleEx() | style);
        b.SetFaceText(face_text >= 0 ? KernelText(face_text).c_str() : "");
    };
    set_up(display_button_, kDisplayBitmap, ext::BBS_DROPDOWN, 100);
    set_up(sort_button_, kSortBitmap, ext::BBS_DROPDOWN, 93);
    set_up(add_arrow_, kArrowBitmap, ext::BBS_DROPDOWN | ext::BBS_NODROPDOWNARROW, -1);
    set_up(remove_arrow_, kArrowBitmap, ext::BBS_DROPDOWN | ext::BBS_NODROPDOWNARROW, -1);
}

void CQVCustomizePaletteDlg::ApplyFlags()
{
    // Sets both states explicitly, so the template's own visibility does not matter for these
    // controls. A control absent from the template is skipped.
    for (const Optional& o : kOptionals)
        if (HWND item = GetDlgItem(o.id))
            qvp::ShowWindow(item, (flags_ & o.flag) ? SW_SHOW : SW_HIDE);
    // No flag governs Help: the button appears when the host supplied a callback to answer it.
    if (HWND help = GetDlgItem(IDHELP))
        qvp::ShowWindow(help, help_callback() ? SW_SHOW : SW_HIDE);
    if (flags_ & kFlagContextHelp)
        SetWindowLong(hwnd(), GWL_EXSTYLE, GetWindowLong(hwnd(), GWL_EXSTYLE) | static_cast<LONG>(WS_EX_CONTEXTHELP));
}

// The file buttons move up into the first slots of their column, in template order; button
// 1, Cancel and Help move down into the last slots (Help last).
void CQVCustomizePaletteDlg::PackButtons()
{
    // The loops below split this list at index 4: four file buttons first, then the three that are
    // packed from the bottom.
    const int column[] = {kNewButton, kOpenButton, kSaveButton, kSaveAsButton, IDOK, IDCANCEL, IDHELP};
    std::vector<RECT> slots;
    // All slots are measured before the first move; measuring along the way would pick up
    // positions already changed.
    for (int id : column)
        slots.push_back(ChildRect(GetDlgItem(id)));
    size_t next = 0;
    // With just New and Save As visible, New stays in slot 0 and Save As moves from slot 3 to slot
    // 1.
    for (size_t i = 0; i < 4; ++i)
        if (HWND b = GetDlgItem(column[i]); HasVisibleStyle(b)) {
            MoveChild(b, slots[next].left, slots[next].top);
            ++next;
        }
    size_t last = slots.size();
    // Visits indexes 6, 5 and 4, so Help claims the last slot first. Without Help, Cancel takes
    // slot 6 and button 1 slot 5. Seven buttons share seven slots, so the two groups cannot meet.
    for (size_t i = slots.size(); i-- > 4;)
        if (HWND b = GetDlgItem(column[i]); HasVisibleStyle(b)) {
            --last;
            MoveChild(b, slots[last].left, slots[last].top);
        }
}

// The dialog shrinks around its visible controls with a margin of 5 pixels.
void CQVCustomizePaletteDlg::FitToVisibleControls()
{
    int right = 0, bottom = 0;
    // Visits the direct children. Hidden ones do not count, nor do those with the identifier
    // commonly given to static controls, which can read as 0xFFFF or as -1.
    for (HWND child = ::qvp::GetWindow(hwnd(), GW_CHILD); child; child = ::qvp::GetWindow(child, GW_HWNDNEXT)) {
        if (!HasVisibleStyle(child) || ::qvp::GetDlgCtrlID(child) == 0xFFFF || ::qvp::GetDlgCtrlID(child) == -1)
            continue;
        const RECT r = ChildRect(child);
        right = std::max(right, static_cast<int>(r.right));
        bottom = std::max(bottom, static_cast<int>(r.bottom));
    }
    const RECT client = GetClientRect(), window = GetWindowRect();
    // Negative values are surplus space. If the rightmost control ends at 300 and the client area
    // is 340 wide, dw is 305 - 340 = -35 and the window becomes 35 pixels narrower. Positive
    // values are cut to 0 below, so the dialog never grows here. The difference is applied to the
    // outer size, which leaves the frame and caption as they are.
    const int dw = (right + 5) - client.right, dh = (bottom + 5) - client.bottom;
    if (dw < 0 || dh < 0)
        SetWindowPos(hwnd(), nullptr, 0, 0, window.right - window.left + std::min(dw, 0),
                     window.bottom - window.top + std::min(dh, 0), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQVCustomizePaletteDlg::EnableItem(int id, bool on) const
{
    // Not every control has to exist in the template, so a missing one is passed over.
    if (HWND item = GetDlgItem(id))
        ::qvp::EnableWindow(item, on);
}

// Save As, Save, New, OK (OK/Cancel mode) and the apply box follow whether the edit list
// holds colours; Sort whether it holds more than one.
void CQVCustomizePaletteDlg::EnableForContents()
{
    const int count = edit_list_.GetCount();
    for (int id : {kSaveAsButton, kSaveButton, kNewButton, kApplyBox})
        EnableItem(id, count > 0);
    // In Close mode the button is left alone, so that the dialog can still be closed with an empty
    // list.
    if (flags_ & kFlagOkCancel)
        EnableItem(IDOK, count > 0);
    EnableItem(kSortButton, count > 1);
}

// ---- Menus -----------------------------------------------------------------------------------

UINT CQVCustomizePaletteDlg::TrackMenu(UINT menu_id, HMENU kept, UINT align, POINT at)
{
    // A menu passed in `kept` stays the caller's property. Without one the resource is loaded here
    // and destroyed below, which also covers a caller whose own loading returned null.
    const HMENU loaded = kept ? nullptr : LoadMenu(LibraryResources(), menu_id);
    // The resource is a menu bar, and what can pop up is its first submenu.
    const HMENU popup = GetSubMenu(kept ? kept : loaded, 0);
    UINT chosen = 0;
    // TPM_RETURNCMD makes the call return the chosen command instead of sending WM_COMMAND;
    // `chosen` stays 0 when the menu is dismissed.
    if (popup)
        chosen = static_cast<UINT>(TrackPopupMenu(popup, align | TPM_LEFTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, hwnd(), nullptr));
    if (loaded)
        DestroyMenu(loaded);
    return chosen;
}

namespace {

// Replaces each item under its own command, which also resets its check mark. Checks must
// therefore be set after the texts, as both callers do.
void SetMenuTexts(HMENU menu, std::initializer_list<std::pair<UINT, int>> texts)
{
    for (const auto& [command, number] : texts)
        ModifyMenu(menu, command, MF_BYCOMMAND | MF_STRING, command, KernelText(number).c_str());
}

// Loads a menu resource, sets its texts and checks; the caller destroys it.
HMENU PreparedMenu(UINT id, std::initializer_list<std::pair<UINT, int>> texts, UINT checked)
{
    const HMENU menu = LoadMenu(LibraryResources(), id);
    if (menu) {
        SetMenuTexts(menu, texts);
        if (checked)
            CheckMenuItem(menu, checked, MF_BYCOMMAND | MF_CHECKED);
    }
    return menu;
}

}  // namespace

void CQVCustomizePaletteDlg::ShowPaneMenu()
{
    // Remains the checked entry when no slot matches mode_, that is, while the list is shown.
    UINT checked = kPanePalette;
    for (const ViewSlot& slot : kViewSlots)
        if (slot.kind == mode_)
            checked = slot.command;
    const HMENU menu = PreparedMenu(kPaneMenu,
                                    {{kPanePalette, 101}, {kPaneHsbHue, 15}, {kPaneHsbWheel, 16},
                                     {kPaneHsbBrightness, 17}, {kPaneRgb, 18}, {kPaneCmy, 19}, {kPaneCmyk, 20},
                                     {kPaneLab, 21}},
                                    checked);
    const RECT r = display_button_.GetWindowRect();
    // The menu opens beside the button, with its top left corner at the button's top right one.
    const UINT chosen = TrackMenu(kPaneMenu, menu, TPM_LEFTALIGN, {r.right, r.top});
    if (menu)
        DestroyMenu(menu);
    if (chosen == kPanePalette)
        SetLeftPaneMode(color::kViewPalette);
    for (const ViewSlot& slot : kViewSlots)
        if (slot.command == chosen)
            SetLeftPaneMode(slot.kind);
}

void CQVCustomizePaletteDlg::ShowInsertMenu()
{
    // Null when OnInitDialog could not load the menu; the button then does nothing.
    if (!insert_menu_)
        return;
    SetMenuTexts(insert_menu_, {{kInsertAtEnd, 87}, {kInsertAfter, 88}, {kInsertBefore, 89}});
    // The menu is reused, so the old mark has to be removed as well as the new one set.
    for (UINT c : {kInsertAtEnd, kInsertAfter, kInsertBefore})
        CheckMenuItem(insert_menu_, c, MF_BYCOMMAND | (c == insert_position_ ? MF_CHECKED : MF_UNCHECKED));
    const RECT r = add_arrow_.GetWindowRect();
    const UINT chosen = TrackMenu(kInsertMenu, insert_menu_, TPM_CENTERALIGN, {r.left, r.bottom});
    // A dismissed menu returns 0, which matches none of the three, and the earlier position stays
    // in force.
    if (chosen == kInsertAtEnd || chosen == kInsertAfter || chosen == kInsertBefore)
        insert_position_ = chosen;
}

void CQVCustomizePaletteDlg::ShowConfirmMenu()
{
    const HMENU menu = PreparedMenu(kConfirmMenu, {{kConfirmRemove, 91}}, confirm_remove_ ? kConfirmRemove : 0);
    const RECT r = remove_arrow_.GetWindowRect();
    const UINT chosen = TrackMenu(kConfirmMenu, menu, TPM_CENTERALIGN, {r.left, r.bottom});
    if (menu)
        DestroyMenu(menu);
    // The single entry is a switch: choosing it inverts the setting, and the check mark shows the
    // state the next time the menu opens.
    if (chosen == kConfirmRemove)
        confirm_remove_ = !confirm_remove_;
}

void CQVCustomizePaletteDlg::ShowSortMenu()
{
    const HMENU menu = PreparedMenu(kSortMenu,
                                    {{kSortHsb, 94}, {kSortHue, 95}, {kSortSaturation, 96}, {kSortBrightness, 97},
                                     {kSortRgb, 98}, {kSortReverse, 99}},
                                    0);
    const RECT r = sort_button_.GetWindowRect();
    const UINT chosen = TrackMenu(kSortMenu, menu, TPM_LEFTALIGN, {r.left, r.bottom});
    if (menu)
        DestroyMenu(menu);
    // The range test needs the sort commands to have consecutive identifiers, with kSortHsb the
    // lowest and kSortReverse the highest.
    if (chosen >= kSortHsb && chosen <= kSortReverse)
        Sort(chosen);
}

// ---- Left pane and readouts ------------------------------------------------------------------

void CQVCustomizePaletteDlg::ChooseSourcePalette(uint32_t data)
{
    std::vector<uint32_t> colors =
        data == palette::kCallersPalette ? caller_palette_ : palette::BuiltInSourcePalette(data);
    // A built-in palette that yields no colours leaves the current choice standing. An empty host
    // palette is let through and empties the list.
    if (colors.empty() && data != palette::kCallersPalette)
        return;
    source_choice_ = data;
    // The last argument is an inclusive index, hence the -1: 16 colours go to 0 .. 15.
    if (!colors.empty())
        source_list_.SetColors(colors.data(), 0, static_cast<int>(colors.size()) - 1);
    // SetColors replaces entries but does not shorten the list. Going from 256 colours to 16, this
    // call cuts off 16 .. 255.
    source_list_.SetCount(static_cast<int>(colors.size()));
    // Keeps the combo in step when the choice comes from code, as in CreatePanes. Selecting an
    // entry this way sends no CBN_SELCHANGE, so OnCommand is not entered again.
    for (int i = 0; i < combo_.GetCount(); ++i)
        if (combo_.GetItemData(i) == data)
            combo_.SetCurSel(i);
    // While a colour view is shown the left readouts belong to it and must not be overwritten.
    if (mode_ == color::kViewPalette)
        ShowListReadouts(source_list_, true);
}

// Keeps one rule: shown_view_ is null exactly while the source list occupies the left pane.
// ViewColor and OnNotify depend on it.
void CQVCustomizePaletteDlg::SetLeftPaneMode(int mode)
{
    if (mode == color::kViewPalette) {
        if (shown_view_)
            shown_view_->ShowWindow(SW_HIDE);
        shown_view_ = nullptr;
        source_list_.ShowWindow(SW_SHOW);
        mode_ = mode;
        SetDlgItemText(hwnd(), kLeftIndex, KernelText(color::readout::kIndexCaption).c_str());
        EnableItem(kSourceCombo, true);
        return;
    }
    // Checked before anything is hidden, so a refused mode leaves the present pane as it was.
    if (mode < 1 || mode > 7 || !views_[mode - 1] || !views_[mode - 1]->hwnd())
        return;
    if (shown_view_)
        shown_view_->ShowWindow(SW_HIDE);
    else
        source_list_.ShowWindow(SW_HIDE);
    // A borrowed pointer; views_ keeps the ownership.
    shown_view_ = views_[mode - 1].get();
    shown_view_->ShowWindow(SW_SHOW);
    mode_ = mode;
    // A colour from a model has no palette index, and the source combo has no effect on a view, so
    // the one is blanked and the other disabled.
    SetDlgItemText(hwnd(), kLeftIndex, "");
    EnableItem(kSourceCombo, false);
    ShowViewReadouts();
}

void CQVCustomizePaletteDlg::SetReadouts(bool left, const std::string& rgb, const std::string& html,
                                         const std::string& index)
{
    SetDlgItemText(hwnd(), left ? kLeftRgb : kRightRgb, rgb.c_str());
    SetDlgItemText(hwnd(), left ? kLeftHtml : kRightHtml, html.c_str());
    SetDlgItemText(hwnd(), left ? kLeftIndex : kRightIndex, index.c_str());
}

void CQVCustomizePaletteDlg::ShowListReadouts(CQVColorListCtrl& list, bool left)
{
    const std::vector<int>& selection = list.selection();
    // The selection is kept in the order of selecting, so its last element is the latest: for 4,
    // 9, 2 the readouts describe cell 2.
    const color::PaletteReadouts r =
        selection.empty() ? color::FormatReadouts(std::nullopt, 0)
                          : color::FormatReadouts(list.GetColor(selection.back()), selection.back());
    SetReadouts(left, r.rgb, r.html, r.index);
}

void CQVCustomizePaletteDlg::ShowViewReadouts()
{
    const std::optional<QVCOLORREF> c = ViewColor();
    if (!c)
        return;
    // The index 0 is a filler. Its text is not used, and the index readout stays blank as
    // SetLeftPaneMode left it.
    const color::PaletteReadouts r = color::FormatReadouts(*c, 0);
    SetDlgItemText(hwnd(), kLeftRgb, r.rgb.c_str());
    SetDlgItemText(hwnd(), kLeftHtml, r.html.c_str());
}

void CQVCustomizePaletteDlg::ResetRightReadouts()
{
    const color::PaletteReadouts r = color::FormatReadouts(std::nullopt, 0);
    SetReadouts(false, r.rgb, r.html, r.index);
}

std::optional<QVCOLORREF> CQVCustomizePaletteDlg::ViewColor() const
{
    // No value means that the left pane shows the list, where a colour has to come from the
    // selection instead.
    if (!shown_view_)
        return std::nullopt;
    return shown_view_->GetPackedColor();
}

// ---- Messages --------------------------------------------------------------------------------

bool CQVCustomizePaletteDlg::OnCommand(WPARAM wp, LPARAM lp)
{
    const int id = LOWORD(wp);
    const UINT code = HIWORD(wp);
    if (id == kSourceCombo && code == CBN_SELCHANGE) {
        // Negative when no entry is selected, in which case the source stays unchanged.
        const int i = combo_.GetCurSel();
        if (i >= 0)
            ChooseSourcePalette(static_cast<uint32_t>(combo_.GetItemData(i)));
        return true;
    }
    if (code != BN_CLICKED)
        return CQVBaseDialog::OnCommand(wp, lp);
    switch (id) {
    case kReplaceButton: Replace(); return true;
    case kAddButton: Add(); return true;
    case kRemoveButton: Remove(); return true;
    case kFindClosestButton: FindClosest(); return true;
    case kNewButton: NewPalette(); return true;
    case kOpenButton: OpenPalette(); return true;
    case kSaveButton: SavePalette(); return true;
    case kSaveAsButton: SavePaletteAs(); return true;
    // The drop-down buttons open their menus from their press notification.
    case kDisplayButton:
    case kAddArrow:
    case kRemoveArrow:
    case kSortButton: return true;
    default: return CQVBaseDialog::OnCommand(wp, lp);
    }
}

bool CQVCustomizePaletteDlg::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lp);
    if (!header)
        return CQVBaseDialog::OnNotify(wp, lp, result);
    const int from = static_cast<int>(header->idFrom);
    const UINT code = header->code;
    if (code == CQVBitmapButton::kNotifyDropDown) {
        switch (from) {
        case kAddArrow: ShowInsertMenu(); break;
        case kRemoveArrow: ShowConfirmMenu(); break;
        case kSortButton: ShowSortMenu(); break;
        case kDisplayButton: ShowPaneMenu(); break;
        default: return CQVBaseDialog::OnNotify(wp, lp, result);
        }
        *result = 1;  // the menu was the press's whole work
        return true;
    }
    if (from >= 4000 && from <= 4006) {
        // Checks the sender's window as well, so a hidden view that changes its colour cannot
        // overwrite the readouts of the visible one.
        if (code == CQVColorModelView::kNotifyColorChanged && shown_view_ && shown_view_->hwnd() == header->hwndFrom)
            ShowViewReadouts();
        return true;
    }
    if (from != kSourceList && from != kEditList)
        return CQVBaseDialog::OnNotify(wp, lp, result);
    CQVColorListCtrl& list = from == kSourceList ? source_list_ : edit_list_;
    switch (code) {
    case CQVColorListCtrl::kNotifySelectionChanged:
    case CQVColorListCtrl::kNotifyDoubleClick: ShowListReadouts(list, from == kSourceList); break;
    case CQVColorListCtrl::kNotifyContentsChanged:
        // Changes to the source list come from choosing another palette and do not affect the
        // edited one.
        if (from == kEditList)
            EditContentsChanged();
        break;
    case CQVColorListCtrl::kNotifyDragMove: DragMoved(from, *header); break;
    case CQVColorListCtrl::kNotifyDragEnd: DragEnded(from); break;
    default: break;
    }
    // Codes without a case, such as hover changes, also count as handled and do not reach the base
    // class.
    return true;
}

void CQVCustomizePaletteDlg::Refuse(int caption, int text) const
{
    MessageBox(hwnd(), KernelText(text).c_str(), KernelText(caption).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// The view's colour is already in the edit list: message 134/135 with its red, green, blue.
void CQVCustomizePaletteDlg::RefusePresent(QVCOLORREF color) const
{
    const QvdkRGB rgb = color::Unpack(color);
    MessageBox(hwnd(), color::FormatIntegers(KernelText(135), {rgb.red, rgb.green, rgb.blue}).c_str(),
               KernelText(134).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

bool CQVCustomizePaletteDlg::Ask(int caption, int text) const { return AskText(caption, KernelText(text)); }

bool CQVCustomizePaletteDlg::AskText(int caption, const std::string& text) const
{
    // Anything but the OK button, including closing the box, counts as a no.
    return MessageBox(hwnd(), text.c_str(), KernelText(caption).c_str(), MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}

// ---- Closing ---------------------------------------------------------------------------------

void CQVCustomizePaletteDlg::OnOK() { CloseWithResult(IDOK); }

void CQVCustomizePaletteDlg::OnCancel() { CloseWithResult(IDCANCEL); }

// Close mode asks before unsaved changes are dropped: always for Cancel, and for Close when
// the palette is not to be applied. OK and Close then hand the record the box's state and,
// in OK/Cancel mode or with the box ticked, a palette of the edited colours.
void CQVCustomizePaletteDlg::CloseWithResult(intptr_t end)
{
    const bool ok_mode = (flags_ & kFlagOkCancel) != 0;
    // A box that the flags hide never counts as ticked here, whatever its state.
    const bool ticked = (flags_ & kFlagApplyBox) && IsDlgButtonChecked(hwnd(), kApplyBox) == BST_CHECKED;
    // Close with the box ticked does not ask, because the colours are about to be handed over;
    // Cancel asks even then. OK/Cancel mode never asks.
    const bool asks = !ok_mode && edit_count_ > 0 && modified_ && (end == IDCANCEL || !ticked);
    // On a no the dialog stays open and the record has not been touched.
    if (asks && !Ask(118, 119))
        return;
    if (end == IDOK && record_) {
        // Read without regard to the flag: a hidden box still holds the state OnInitDialog gave
        // it, so the host gets its own setting back as 0 or 1.
        const int32_t apply = IsDlgButtonChecked(hwnd(), kApplyBox) == BST_CHECKED ? 1 : 0;
        // Copies the one field by its offset, since the record may be unaligned and its other
        // fields are the host's.
        std::memcpy(static_cast<char*>(record_) + offsetof(QvCustomizePaletteParams, apply), &apply, sizeof apply);
        // An empty palette is never handed out: the host keeps what its field held.
        if ((ok_mode || ticked) && edit_count_ > 0) {
            // LOGPALETTE already contains one entry, so count - 1 are added: 16 colours need 8 +
            // 15 × 4 = 68 bytes. The test for a positive count keeps this from going below the
            // header's size.
            std::vector<uint8_t> block(sizeof(LOGPALETTE) + (edit_count_ - 1) * sizeof(PALETTEENTRY), 0);
            auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
            // The version number that Windows logical palettes carry.
            lp->palVersion = 0x300;
            lp->palNumEntries = static_cast<WORD>(edit_count_);
            for (int i = 0; i < edit_count_; ++i) {
                const uint32_t c = edit_colors_[i];
                lp->palPalEntry[i] = {static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16), 0};
            }
            const HPALETTE edited = CreatePalette(lp);
            // The host receives the toolkit's duplicate; the palette made here is only an
            // intermediate and is deleted at once.
            const QVHPALETTE result = edited ? qvk_duplicate_palette(edited) : nullptr;
            if (edited)
                DeleteObject(edited);
            // If either step failed, the host's field keeps its old value, yet the dialog still
            // closes with IDOK.
            if (result)
                std::memcpy(static_cast<char*>(record_) + offsetof(QvCustomizePaletteParams, result), &result,
                            sizeof result);
        }
    }
    EndDialog(end);
}

}  // namespace qvdlg
