/*
 * Lets the user choose a halftone type, an angle, a dimension and, when the host supplies an image
 * set, an ordered list of pattern images. ReadRecord decides between the list form and the short
 * form, and the later steps follow list_mode_. The controls' handlers store the new value, adjust
 * which controls are enabled and call RequestRefresh; ApplyOperation then hands the stored values
 * to the halftone call. The chosen images are held twice, in selection_ and as rows of the list
 * box selected_, and both must keep the same order. OnOK stores the result that WriteRecord
 * returns.
 */
#include "qvdlg/dialogs/halftone/halftone_dialog.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/controls/basic/control_defs.h"
#include "platform/controls/combobox/combobox_defs.h"
#include "platform/controls/commctrl.h"
#include "platform/core/message_api.h"
#include "platform/core/input.h"
#include "platform/core/paint.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/dialog/dialog_manager.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/wait_cursor.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/sys_color.h"
#include "platform/text/font.h"
#include "platform/menu/menu_api.h"
#include "platform/menu/menu_tracker.h"
#include "platform/system/memory_check.h"
#include "qvdlg/framework/dialog_texts.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvdlg/resources/halftone_resources.h"
#include "qvtoolkit/qvprocess.h"

namespace qvdlg {

using namespace qvp;
using namespace halftone_ids;

namespace {

// Enabled only while the pattern type is chosen. The viewer's placeholder belongs to the second
// array only, as it is hidden with the area but never enabled or disabled.
constexpr int kListControls[] = {kAvailableLabelId, kSelectedLabelId, kHintId,          kAddId,
                                 kRemoveId,         kAddAllId,        kRemoveAllId,      kAvailableListId,
                                 kSelectedListId,   kSplitButtonId};
// What the short form hides (the viewer's placeholder among them).
constexpr int kListAreaControls[] = {kAvailableListId, kAvailableLabelId, kViewerPlaceholderId, kAddId,
                                     kSplitButtonId,   kRemoveId,         kAddAllId,            kRemoveAllId,
                                     kSelectedLabelId, kSelectedListId,   kHintId};

// The hint's text with the number in place of its "%d"; the text is used as data, never as
// a format.
std::string WithNumber(std::string text, int n)
{
    // Only the first "%d" is replaced; a text without one comes back unchanged.
    const size_t at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(n));
    return text;
}

}  // namespace

CQVHalftoneDialog::CQVHalftoneDialog(UINT template_id, fw::WindowObject* parent, QvBitmap* host_bitmap,
                                     int32_t help_id)
    : CQVProcessingDialog(template_id, parent, host_bitmap, help_id)
{
    // Has to run before the dialog window is made, since a control whose class is not registered
    // cannot be created.
    InitCommonControls();  // the template holds a track bar
    SetTemplate(&kHalftoneTemplate);
    before_label_id_ = kBeforeLabelId;
    after_label_id_ = kAfterLabelId;
}

CQVHalftoneDialog::~CQVHalftoneDialog()
{
    // Reached with a menu only if CloseLists has not run, because that sets menu_ to null.
    if (menu_)
        DestroyMenu(menu_);
}

// ---- Record ------------------------------------------------------------------------------

int32_t CQVHalftoneDialog::ReadRecord(const void* record)
{
    QvHalftoneParams r;
    std::memcpy(&r, record, sizeof r);  // the host's record need not be aligned
    // A value out of range falls back to the minimum, not to the nearer limit: a dimension above
    // kDimensionMaximum becomes kDimensionMinimum. The angle is treated the same way, and an
    // unknown type becomes 0.
    dimension_ = r.dimension >= kDimensionMinimum && r.dimension <= kDimensionMaximum ? r.dimension
                                                                                      : kDimensionMinimum;
    angle_ = r.angle >= kAngleMinimum && r.angle <= kAngleMaximum ? r.angle : kAngleMinimum;
    type_ = r.type >= 0 && r.type <= kPatternType ? r.type : 0;
    set_zoom_choice(r.zoom);
    record_flags_ = r.flags;
    image_set_ = HalftoneImageSet(r.image_set);
    // Fixed here for the life of the dialog. FillTypeList and OnInitDialog depend on it, so the
    // record must be read before they run.
    list_mode_ = !image_set_.empty();
    if (!list_mode_)
        return 1;
    selection_.Create();
    const size_t count = r.selected_count;
    // The array belongs to the host, so its whole length is tested before the first read: 5
    // indices need 20 readable bytes. If the test fails, the dialog starts with an empty selection
    // and still answers 1.
    if (count > 0 && IsMemoryAccessible(r.selected, count * sizeof(int32_t), false)) {
        for (size_t i = 0; i < count; ++i) {
            int32_t index = 0;
            // Copied bytewise, as the host's array may be as unaligned as its record. Inserting at
            // size() appends, which keeps the host's order.
            std::memcpy(&index, reinterpret_cast<const unsigned char*>(r.selected) + i * sizeof index, sizeof index);
            // An index outside the set, or an image without pixels, is not taken.
            if (index >= 0 && static_cast<uint32_t>(index) < image_set_.count())
                selection_.Insert(selection_.size(), index, image_set_.Bitmap(static_cast<uint32_t>(index)));
        }
    }
    return 1;
}

// Writes single fields by their offsets, so the record may be unaligned and its other fields, such
// as the flags and the image set, stay as the host left them.
int32_t CQVHalftoneDialog::WriteRecord(void* record)
{
    auto* bytes = static_cast<unsigned char*>(record);
    const auto put = [bytes](size_t offset, int32_t v) { std::memcpy(bytes + offset, &v, sizeof v); };
    put(offsetof(QvHalftoneParams, zoom), zoom_choice());
    put(offsetof(QvHalftoneParams, dimension), dimension_);
    put(offsetof(QvHalftoneParams, angle), angle_);
    put(offsetof(QvHalftoneParams, type), type_);
    // The host gets the chosen images back only for the pattern type, and only if it supplied a
    // list to receive them.
    if (list_mode_ && type_ == kPatternType) {
        void* output = nullptr;
        std::memcpy(&output, bytes + offsetof(QvHalftoneParams, output_list), sizeof output);
        if (output) {
            // Advances only after a successful insertion, so the output has no gaps: if the second
            // of three images fails, the third goes to position 1.
            int32_t position = 0;
            for (int32_t index : selection_.indices())
                if (const QvBitmap* b = image_set_.Bitmap(static_cast<uint32_t>(index)))
                    if (qvk_insert_bitmap_list_item(static_cast<QVHBITMAPLIST>(output), position, b) == QV_SUCCESS)
                        ++position;
        }
    }
    return processing_result_;
}

// ---- Initialisation ---------------------------------------------------------------------

void CQVHalftoneDialog::DoDataExchange(fw::DataExchange& dx)
{
    angle_pair_.Exchange(dx, kAngleEditId, kAngleTrackBarId);
    fw::ExchangeControl(dx, kDimensionComboId, dimension_combo_);
    fw::ExchangeControl(dx, kAvailableListId, available_);
    fw::ExchangeControl(dx, kSelectedListId, selected_);
    fw::ExchangeControl(dx, kSplitButtonId, split_);
    fw::ExchangeControl(dx, IDOK, ok_);
    fw::ExchangeControl(dx, IDCANCEL, cancel_);
}

bool CQVHalftoneDialog::OnInitDialog()
{
    CQVProcessingDialog::OnInitDialog();
    // The base class may have ended the dialog during its own initialisation; the controls are
    // then left alone.
    if (!hwnd() || IsDialogEnded(hwnd()))
        return true;
    // The short form has no images to build a pattern from, so a record asking for that type
    // starts with type 0.
    if (type_ == kPatternType && !list_mode_)
        type_ = 0;
    // Uses the type number as the list position, which relies on FillTypeList adding the types in
    // ascending order from 0.
    SendDlgItemMessage(hwnd(), kTypeListId, CB_SETCURSEL, static_cast<WPARAM>(type_), 0);
    angle_pair_.SetUp(angle_, kAngleTextLimit, true);
    initialising_ = true;  // the combo reports its new value; the first refresh follows the showing
    dimension_combo_.SetValue(dimension_);
    initialising_ = false;
    EnableForType();
    if (list_mode_) {
        // Must come before the test for an empty selection: it enables the remove buttons along
        // with the other list controls whenever the pattern type is set, and the test then turns
        // them off again.
        EnableListControls();
        if (selection_.size() == 0)
            EnableRemoveButtons(false);
        UpdateHint();
    }
    SetupFlags(record_flags_);
    if (list_mode_)
        SetUpListArea();
    else
        HideListArea();
    FinishLayout();
    if (!help_callback())
        MoveOkAndCancelIntoHelpsPlaces();
    // The angle box, or the type list when the type takes no angle.
    qvp::SetFocus(qvp::IsWindowEnabled(angle_pair_.edit().hwnd()) ? angle_pair_.edit().hwnd() : GetDlgItem(kTypeListId));
    // False tells the dialog manager that the focus has been set here; true would let it move the
    // focus to its own default control.
    return false;
}

// Empties the list first, so filling it again does not double the items. Each item carries its
// type number as item data, which OnTypeChosen reads back instead of trusting the position.
void CQVHalftoneDialog::FillTypeList()
{
    HWND list = GetDlgItem(kTypeListId);
    if (!list)
        return;
    qvp::SendMessage(list, CB_RESETCONTENT, 0, 0);
    // With an image set the list runs up to and including the pattern type; otherwise it stops
    // after the short form's types.
    const int32_t types = list_mode_ ? kPatternType + 1 : kShortFormTypes;
    for (int32_t t = 0; t < types; ++t) {
        const std::string item = KernelText(kTypeItemStrings[t]);
        const LRESULT index = qvp::SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        qvp::SendMessage(list, CB_SETITEMDATA, static_cast<WPARAM>(index), t);
    }
}

void CQVHalftoneDialog::LoadTexts()
{
    // The hint is loaded with its "%d" still in it. In list mode UpdateHint must run afterwards to
    // put the number in; in the short form the control is hidden.
    LoadDialogTexts(hwnd(), kTitleString, kBeforeLabelId, kAfterLabelId,
                    {{kAngleGroupId, kAngleString},
                     {kTypeLabelId, kTypeString},
                     {kDimensionLabelId, kDimensionString},
                     {kAvailableLabelId, kAvailableString},
                     {kSelectedLabelId, kSelectedString},
                     {kAddId, kAddString},
                     {kAddAllId, kAddAllString},
                     {kRemoveId, kRemoveString},
                     {kRemoveAllId, kRemoveAllString},
                     {kHintId, kHintString}});
    FillTypeList();
}

// Without an image set the list area goes, and everything under it moves up by its height.
void CQVHalftoneDialog::HideListArea()
{
    for (int id : kListAreaControls)
        if (HWND w = GetDlgItem(id))
            qvp::ShowWindow(w, SW_HIDE);
    HWND top = GetDlgItem(kListTopId), bottom = GetDlgItem(kListBottomId);
    // Without both marker controls the height of the area is unknown, so the controls are hidden
    // but nothing is moved.
    if (!top || !bottom)
        return;
    const RECT t = ChildClientRect(top), b = ChildClientRect(bottom);
    // The distance between the tops of the two markers is the height to remove. With tops at 100
    // and 260 it is 160: a button at 280 moves to 120 and the window becomes 160 lower.
    const int d = b.top - t.top;
    SetWindowPos(bottom, nullptr, b.left, t.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (HWND w : {GetDlgItem(IDOK), GetDlgItem(IDCANCEL), GetDlgItem(IDHELP), status_bar().hwnd()}) {
        if (!w)
            continue;
        const RECT r = ChildClientRect(w);
        SetWindowPos(w, nullptr, r.left, r.top - d, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT window{};
    qvp::GetWindowRect(hwnd(), &window);
    // The frame and caption keep their size, so taking d from the outer height shortens the client
    // area by the same d. The zero position is ignored because of SWP_NOMOVE.
    SetWindowPos(hwnd(), nullptr, 0, 0, window.right - window.left, window.bottom - window.top - d,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQVHalftoneDialog::SetUpListArea()
{
    // The placeholder only supplies the rectangle; the viewer is created as a separate child
    // window at that place.
    if (HWND place = GetDlgItem(kViewerPlaceholderId)) {
        viewer_.Create(hwnd(), ChildClientRect(place), kAvailableViewerId, WS_EX_STATICEDGE);
        HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, GetSysColor(COLOR_BTNFACE));
        viewer_.ApplyPreviewSettings(hatch);  // no scroll bars, centred; the viewer keeps a copy of the brush
        DeleteObject(hatch);
        viewer_.SetFitMode(true);  // a pattern of a few pixels fills the small viewer
        // Matches the selection of row 0 below, so that the picture and the highlighted name agree
        // from the start.
        if (const QvBitmap* first = image_set_.Bitmap(0))
            viewer_.ShowBitmap(first);
    }
    // Every image gets a row, even one without pixels, because OnAdd and OnAvailableChosen use the
    // row number directly as the image's index in the set.
    for (uint32_t i = 0; i < image_set_.count(); ++i) {
        const std::string name = image_set_.Name(i);
        available_.AddString(name.c_str());
        AdjustExtent(available_, name);
    }
    available_.SetCurSel(0);
    // Adds the rows in the order of selection_, so that row n and entry n mean the same image;
    // OnRemove deletes both by one number.
    for (int32_t index : selection_.indices()) {
        const std::string name = image_set_.Name(static_cast<uint32_t>(index));
        selected_.AddString(name.c_str());
        AdjustExtent(selected_, name);
    }
    selected_.SetCurSel(0);
    split_.SetStyleEx(ext::BBS_DROPDOWN);
    menu_ = LoadMenu(nullptr, kMenuId);
    if (HMENU popup = menu_ ? GetSubMenu(menu_, 0) : nullptr) {
        // The command is given both as the item to find and as its new identifier, so only the
        // text changes and OnCommand still recognises it.
        ModifyMenu(popup, static_cast<UINT>(kBeforeCommand), MF_BYCOMMAND | MF_STRING,
                   static_cast<uintptr_t>(kBeforeCommand), KernelText(kBeforeItemString).c_str());
        ModifyMenu(popup, static_cast<UINT>(kAfterCommand), MF_BYCOMMAND | MF_STRING,
                   static_cast<uintptr_t>(kAfterCommand), KernelText(kAfterItemString).c_str());
    }
    // New images go before the selected row until the user picks the other side from the menu.
    side_ = kBeforeCommand;
}

// The buttons stand in a row: without Help, OK and Cancel take the places of Cancel and Help.
void CQVHalftoneDialog::MoveOkAndCancelIntoHelpsPlaces()
{
    HWND ok = GetDlgItem(IDOK), cancel = GetDlgItem(IDCANCEL), help = GetDlgItem(IDHELP);
    if (!ok || !cancel || !help)
        return;
    // All three places are read before anything moves, since Cancel's old place is needed for OK.
    // With left edges 10, 90 and 170, OK goes to 90 and Cancel to 170; each keeps its own top.
    const RECT o = ChildClientRect(ok), c = ChildClientRect(cancel), h = ChildClientRect(help);
    SetWindowPos(ok, nullptr, c.left, o.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(cancel, nullptr, h.left, c.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Widens the list's horizontal scroll range to fit the text. It only grows: texts 80, 120 and 60
// wide leave it at 120, and removing a row does not reduce it.
void CQVHalftoneDialog::AdjustExtent(fw::ListBoxObject& list, const std::string& text)
{
    HDC dc = GetDC(list.hwnd());
    if (!dc)
        return;
    // A fresh device context holds the system font, so the list's own font is selected for a true
    // width, and the old one is put back before the context is released.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(list.SendMessage(WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(list.hwnd(), dc);
    if (extent.cx > list.GetHorizontalExtent())
        list.SetHorizontalExtent(extent.cx);
}

// ---- Enabling ------------------------------------------------------------------------------

void CQVHalftoneDialog::EnableForType()
{
    // Types 0 and 1 take the angle only, types 4 and 6 take both values, and the remaining types
    // take the dimension only.
    const bool angle = type_ == 0 || type_ == 1 || type_ == 4 || type_ == 6;
    const bool dimension = type_ != 0 && type_ != 1;
    angle_pair_.Enable(angle);
    dimension_combo_.EnableWindow(dimension);
}

void CQVHalftoneDialog::EnableListControls()
{
    fw::WaitCursor wait;
    for (int id : kListControls)
        if (HWND w = GetDlgItem(id))
            qvp::EnableWindow(w, type_ == kPatternType);
}

void CQVHalftoneDialog::EnableRemoveButtons(bool on)
{
    for (int id : {kRemoveId, kRemoveAllId})
        if (HWND w = GetDlgItem(id))
            qvp::EnableWindow(w, on);
}

void CQVHalftoneDialog::UpdateHint()
{
    // The number depends on both the type and the dimension, so a change of either has to call
    // this again. For the other types the hint is blanked.
    const std::string hint =
        type_ == kPatternType ? WithNumber(KernelText(kHintString), PatternsNeeded(dimension_)) : std::string();
    SetDlgItemText(hwnd(), kHintId, hint.c_str());
}

void CQVHalftoneDialog::UpdateOk()
{
    // Counts the rows of the list box, not selection_, so it must be called after the rows have
    // changed. If 4 patterns are needed, 3 rows disable OK and 4 enable it; the other types always
    // enable it.
    ok_.EnableWindow(!(type_ == kPatternType && selected_.GetCount() < PatternsNeeded(dimension_)));
}

// ---- Operation -----------------------------------------------------------------------------

int32_t CQVHalftoneDialog::ApplyOperation(BitmapHolder& bitmap)
{
    // Angle, dimension and list are passed for every type, even when their controls are disabled.
    const int32_t rc = qvip_halftone(bitmap.Record(), type_, angle_, dimension_, selection_.list());
    if (rc != QV_SUCCESS && type_ == kPatternType)
        after_viewer().ReleaseBitmap(nullptr, true);  // too few patterns: no picture rather than an old one
    return rc;
}

void CQVHalftoneDialog::OnOK()
{
    if (!OkGate())
        return;  // posted again once the running preview has stopped
    // The halftone call reads the list in selection_, so the lists may be emptied only after the
    // host's image has been processed.
    processing_result_ = ApplyToHost();
    CloseLists();
    OkEnd();
}

void CQVHalftoneDialog::OnCancel()
{
    // A running computation may still be reading the pattern list, so the lists are not emptied on
    // this path.
    if (computing()) {
        CQVProcessingDialog::OnCancel();  // deferred until the computation has stopped
        return;
    }
    CloseLists();
    CQVProcessingDialog::OnCancel();
}

// The dialog's bitmap list is emptied whichever way it closes; the bitmaps stay the host's.
void CQVHalftoneDialog::CloseLists()
{
    if (!list_mode_)
        return;
    if (menu_) {
        DestroyMenu(menu_);
        // Null keeps the destructor from destroying the menu a second time and makes OnSplitButton
        // return at once.
        menu_ = nullptr;
    }
    selection_.EmptyList();
}

// ---- Angle, type and dimension ---------------------------------------------------------------

void CQVHalftoneDialog::OnHScroll(UINT, UINT, HWND bar)
{
    if (bar == angle_pair_.trackbar() && angle_pair_.TakeTrackBar(angle_))
        RequestRefresh();
}

void CQVHalftoneDialog::OnTypeChosen()
{
    HWND list = GetDlgItem(kTypeListId);
    const LRESULT index = qvp::SendMessage(list, CB_GETCURSEL, 0, 0);
    // CB_ERR is negative: no item is selected, and the type stays as it was.
    if (index < 0)
        return;
    const auto data = static_cast<int32_t>(qvp::SendMessage(list, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    // Choosing the current type again must not start another computation.
    if (data == type_)
        return;
    // Stored before the calls below, because each of them reads type_ to decide what to enable or
    // show.
    type_ = data;
    EnableForType();
    if (list_mode_) {
        EnableListControls();
        UpdateHint();
        UpdateOk();
    }
    RequestRefresh();
}

void CQVHalftoneDialog::OnDimensionChanged()
{
    // SetValue in OnInitDialog also arrives here as a notification; without this test it would
    // request a refresh before the dialog is set up.
    if (initialising_)
        return;
    dimension_ = dimension_combo_.GetValue();
    if (list_mode_) {
        UpdateHint();
        UpdateOk();
    }
    RequestRefresh();
}

// ---- Lists ---------------------------------------------------------------------------------

bool CQVHalftoneDialog::InsertImage(int position, int32_t index)
{
    // selection_ decides first, and the row is added only if it accepts the image. The other order
    // could leave a row without an entry and shift every later position.
    if (!selection_.Insert(position, index, image_set_.Bitmap(static_cast<uint32_t>(index))))
        return false;  // not allocated: not shown, not added
    const std::string name = image_set_.Name(static_cast<uint32_t>(index));
    // A position at or past the end becomes -1, which makes the list box append: position 3 in a
    // list of 3 rows adds the fourth.
    selected_.InsertString(position >= selected_.GetCount() ? -1 : position, name.c_str());
    AdjustExtent(selected_, name);
    return true;
}

// Shared end of OnAdd and OnAddAll. It runs once after all insertions, so adding a whole set
// requests one refresh.
void CQVHalftoneDialog::AfterInsertion()
{
    EnableRemoveButtons(true);
    UpdateOk();
    RequestRefresh();
}

void CQVHalftoneDialog::OnAdd()
{
    const int a = available_.GetCurSel();
    if (a < 0)
        return;
    if (selected_.GetCount() == 0) {
        if (!InsertImage(0, a))
            return;
        // The first image is selected at once, which gives the next addition a row to go before or
        // after.
        selected_.SetCurSel(0);
    } else {
        const int s = selected_.GetCurSel();
        // With row 2 selected, "before" inserts at 2 and pushes that row down, while "after"
        // inserts at 3. Without a selection the image goes to the top.
        const int p = s < 0 ? 0 : side_ == kAfterCommand ? s + 1 : s;
        if (!InsertImage(p, a))
            return;
    }
    AfterInsertion();
}

void CQVHalftoneDialog::OnAddAll()
{
    // The side chosen in the menu is not used here: the images always follow the selected row.
    // With row 1 selected, four images take rows 2 to 5. A refused image does not advance the
    // position, so the next one takes its place.
    int position = selected_.GetCurSel() + 1;  // 0 when nothing is selected
    bool any = false;
    for (uint32_t i = 0; i < image_set_.count(); ++i)
        if (InsertImage(position, static_cast<int32_t>(i))) {
            ++position;
            any = true;
        }
    if (!any)
        return;
    if (selected_.GetCurSel() <= 0)
        selected_.SetCurSel(0);
    AfterInsertion();
}

void CQVHalftoneDialog::OnRemove()
{
    const int s = selected_.GetCurSel();
    if (s < 0 || selected_.GetCount() == 0)
        return;
    selection_.Remove(s);
    selected_.DeleteString(s);
    // Selects the row above the removed one: after row 3 it is row 2, and after row 0 it is the
    // new row 0.
    selected_.SetCurSel(std::max(s - 1, 0));
    if (selected_.GetCount() == 0)
        EnableRemoveButtons(false);
    UpdateOk();
    RequestRefresh();
}

void CQVHalftoneDialog::OnRemoveAll()
{
    // Runs from the end, so that a removal does not shift the positions still to be visited.
    for (int p = selection_.size() - 1; p >= 0; --p)
        selection_.Remove(p);
    selected_.ResetContent();
    EnableRemoveButtons(false);
    UpdateOk();
    RequestRefresh();
}

void CQVHalftoneDialog::OnAvailableChosen()
{
    const int a = available_.GetCurSel();
    const QvBitmap* b = a >= 0 ? image_set_.Bitmap(static_cast<uint32_t>(a)) : nullptr;
    if (b)
        viewer_.ShowBitmap(b);
    else
        viewer_.ReleaseBitmap(nullptr, true);  // nothing to show: no picture of another image
}

// Selecting a row turns the remove buttons on again if either is disabled while the list has rows.
void CQVHalftoneDialog::OnSelectedChanged()
{
    if ((!qvp::IsWindowEnabled(GetDlgItem(kRemoveId)) || !qvp::IsWindowEnabled(GetDlgItem(kRemoveAllId))) &&
        selected_.GetCount() > 0)
        EnableRemoveButtons(true);
}

void CQVHalftoneDialog::OnSplitButton()
{
    HMENU popup = menu_ ? GetSubMenu(menu_, 0) : nullptr;
    if (!popup)
        return;
    // Ticks the current side just before the menu opens; OnSideChosen clears the old tick before
    // storing the new side, so the two items are not ticked together.
    CheckMenuItem(popup, static_cast<UINT>(side_), MF_BYCOMMAND | MF_CHECKED);
    RECT r{};
    qvp::GetWindowRect(split_.hwnd(), &r);
    // The menu is centred on the button's left edge and opens at its lower edge. The choice comes
    // back to OnCommand as a command of this window.
    TrackPopupMenu(popup, TPM_CENTERALIGN | TPM_LEFTBUTTON, r.left, r.bottom, 0, hwnd(), nullptr);
}

void CQVHalftoneDialog::OnSideChosen(int command)
{
    if (HMENU popup = menu_ ? GetSubMenu(menu_, 0) : nullptr)
        CheckMenuItem(popup, static_cast<UINT>(side_), MF_BYCOMMAND | MF_UNCHECKED);
    side_ = command;
}

// ---- Messages ------------------------------------------------------------------------------

bool CQVHalftoneDialog::OnCommand(WPARAM wp, LPARAM lp)
{
    const int id = LOWORD(wp);
    const UINT code = HIWORD(wp);
    switch (id) {
    case kAngleEditId:
        // The change is consumed even when TakeTyped answers false; the edit's other notifications
        // go to the base class.
        if (code == EN_CHANGE && angle_pair_.TakeTyped(angle_))
            RequestRefresh();
        return code == EN_CHANGE ? true : CQVProcessingDialog::OnCommand(wp, lp);
    case kTypeListId:
        if (code != CBN_SELCHANGE)
            break;
        OnTypeChosen();
        return true;
    case kAddId:
    case kAddAllId:
    case kRemoveId:
    case kRemoveAllId:
        if (code != BN_CLICKED)
            break;
        // The click counts as handled in the short form too, but does nothing there because no
        // selection exists.
        if (list_mode_)
            id == kAddId ? OnAdd() : id == kAddAllId ? OnAddAll() : id == kRemoveId ? OnRemove() : OnRemoveAll();
        return true;
    case kAvailableListId:
        if (code == LBN_DBLCLK && list_mode_)
            OnAdd();
        else if (code == LBN_SELCHANGE && list_mode_)
            OnAvailableChosen();
        return true;
    case kSelectedListId:
        if (code == LBN_SELCHANGE && list_mode_)
            OnSelectedChanged();
        return true;
    case kBeforeCommand:
    case kAfterCommand:
        // A menu command has lp 0, whereas a control's notification carries its window handle and
        // goes on to the base class.
        if (lp == 0) {  // from the menu
            OnSideChosen(id);
            return true;
        }
        break;
    default:
        break;
    }
    return CQVProcessingDialog::OnCommand(wp, lp);
}

bool CQVHalftoneDialog::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lp);
    if (!header)
        return CQVProcessingDialog::OnNotify(wp, lp, result);
    // Clamping waits until the edit loses the focus, so a number may be out of range while its
    // digits are being typed.
    if (header->hwndFrom == angle_pair_.edit().hwnd() && header->code == CQVEditCtrl::kNotifyKillFocus) {
        angle_pair_.ClampTyped();
        return true;
    }
    if (header->hwndFrom == dimension_combo_.hwnd() && header->code == CQVValueCombo::kNotifyValueChanged) {
        OnDimensionChanged();
        return true;
    }
    if (header->hwndFrom == split_.hwnd() && header->code == CQVBitmapButton::kNotifyDropDown) {
        OnSplitButton();
        if (result)
            *result = 0;
        return true;
    }
    return CQVProcessingDialog::OnNotify(wp, lp, result);
}

}  // namespace qvdlg
