/*
 * Runs the dialog for a local histogram equalisation: the host's record fills the fields, the
 * fields fill the value combos and the colour-space list, and each accepted change goes back into
 * a field and asks for a new preview. The record, the controls and ApplyOperation share these
 * fields, so a handler stores the new value before it calls RequestRefresh and drops a report
 * whose value the field already holds. ReadRecord has to run before OnInitDialog, which shows the
 * fields and then takes back what the combos made of them.
 */
#include "qvdlg/dialogs/local_histo/local_histo_dialog.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/combobox/combobox_defs.h"
#include "platform/core/message_api.h"
#include "platform/core/input.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/dialog/dialog_manager.h"
#include "platform/framework/data_exchange.h"
#include "qvdlg/dialogs/local_histo/local_histo_ids.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvdlg/resources/local_histo_resources.h"

namespace qvdlg {

using namespace qvp;
using namespace local_histo_ids;

namespace {

// Compares with the listed values instead of testing a range: 3 lies between valid values and is
// refused, and so is the -1 (CB_ERR) a list answers on failure.
bool KnownColorSpace(int32_t c)
{
    for (int32_t known : kColorSpaces)
        if (c == known)
            return true;
    return false;
}

}  // namespace

// The limits are taken once, here, so the ranges stay those of the image or region at
// construction.
CQVLocalHistoDialog::CQVLocalHistoDialog(UINT template_id, fw::WindowObject* parent, QvBitmap* host_bitmap,
                                         int32_t help_id)
    : CQVProcessingDialog(template_id, parent, host_bitmap, help_id), limits_(LocalHistoLimits::Of(host_bitmap))
{
    SetTemplate(&kLocalHistoTemplate);
    before_label_id_ = kBeforeLabelId;
    after_label_id_ = kAfterLabelId;
}

// ---- Record ------------------------------------------------------------------------------

int32_t CQVLocalHistoDialog::ReadRecord(const void* record)
{
    QvLocalHistoParams r;
    std::memcpy(&r, record, sizeof r);  // the host's record need not be aligned
    width_ = r.width > 0 ? r.width : 1;
    // Tested against the record's smooth too: in a 100 by 100 image, height 5 with smooth 7
    // becomes 1 here, and the height range set in OnInitDialog, which then starts at 8, lifts it
    // to 8.
    height_ = r.height > 0 && r.height > r.smooth ? r.height : 1;
    x_ext_ = r.x_ext;
    y_ext_ = r.y_ext;
    color_space_ = KnownColorSpace(r.color_space) ? r.color_space : kColorSpaces[0];
    // Stored unchecked; OnInitDialog brings it into the range the limits allow, or sets it to 0
    // where smoothing is disabled.
    smooth_ = r.smooth;
    set_zoom_choice(r.zoom);
    record_flags_ = r.flags;
    return 1;
}

// Writes each value at its own offset, so the record need not be aligned and its flags keep what
// the host put there.
int32_t CQVLocalHistoDialog::WriteRecord(void* record)
{
    auto* bytes = static_cast<unsigned char*>(record);
    const auto put = [bytes](size_t offset, int32_t v) { std::memcpy(bytes + offset, &v, sizeof v); };
    put(offsetof(QvLocalHistoParams, zoom), zoom_choice());
    put(offsetof(QvLocalHistoParams, width), width_);
    put(offsetof(QvLocalHistoParams, height), height_);
    put(offsetof(QvLocalHistoParams, x_ext), x_ext_);
    put(offsetof(QvLocalHistoParams, y_ext), y_ext_);
    put(offsetof(QvLocalHistoParams, color_space), color_space_);
    put(offsetof(QvLocalHistoParams, smooth), smooth_);
    return processing_result();
}

// ---- Initialisation ---------------------------------------------------------------------

void CQVLocalHistoDialog::DoDataExchange(fw::DataExchange& dx)
{
    // These bindings must exist before OnInitDialog sets ranges and values through the combo
    // objects.
    fw::ExchangeControl(dx, kWidthId, width_combo_);
    fw::ExchangeControl(dx, kHeightId, height_combo_);
    fw::ExchangeControl(dx, kSmoothId, smooth_combo_);
    fw::ExchangeControl(dx, kXExtId, x_ext_combo_);
    fw::ExchangeControl(dx, kYExtId, y_ext_combo_);
    fw::ExchangeControl(dx, IDOK, ok_);
    fw::ExchangeControl(dx, IDCANCEL, cancel_);
}

// The order matters: smooth is settled first because the lower end of the height range depends on
// it, then come the ranges, then the values, and last the fields are read back from the boxes.
bool CQVLocalHistoDialog::OnInitDialog()
{
    CQVProcessingDialog::OnInitDialog();
    if (!hwnd() || IsDialogEnded(hwnd()))
        return true;
    smooth_combo_.SetSpinDragMode(0);  // one unit per pixel of pointer travel
    const SmoothRange smooth_range = SmoothRangeFor(limits_);
    if (smooth_range.enabled) {
        smooth_combo_.SetFlags(CQVValueCombo::kFlagSilent);
        smooth_combo_.SetRange(0, smooth_range.maximum);
        smooth_combo_.SetFlags(0);
    } else {
        smooth_combo_.EnableWindow(false);
        // Has to be 0 before the height range is set below: a record's smooth of 4 would otherwise
        // start that range at 5 although the smaller limit is under 2.
        smooth_ = 0;
    }
    // The spins put their clamped positions into the boxes: silent, the fields are not read yet.
    for (CQVValueCombo* c : {&width_combo_, &height_combo_, &x_ext_combo_, &y_ext_combo_})
        c->SetFlags(CQVValueCombo::kFlagSilent);
    width_combo_.SetRange(1, limits_.width);
    // A record's negative smooth is kept, but the height stays at 1 or more like the width.
    height_combo_.SetRange(std::max(smooth_, 0) + 1, limits_.height);
    // The extensions may be 0, unlike width and height; a negative one, which ReadRecord lets
    // through, is pulled up to 0.
    x_ext_combo_.SetRange(0, limits_.width);
    y_ext_combo_.SetRange(0, limits_.height);
    for (CQVValueCombo* c : {&width_combo_, &height_combo_, &x_ext_combo_, &y_ext_combo_})
        c->SetFlags(0);
    // Each SetValue that changes a combo's value reports it; the handlers find the field equal.
    width_combo_.SetValue(width_);
    height_combo_.SetValue(height_);
    x_ext_combo_.SetValue(x_ext_);
    y_ext_combo_.SetValue(y_ext_);
    smooth_combo_.SetValue(smooth_);
    // A spin puts a number outside its range into the box clamped at once, and does not
    // always report it (not when the box showed that number already): the fields follow
    // the boxes, so that the preview and the record get what the dialog shows.
    struct Shown {
        CQVValueCombo& combo;
        int32_t& field;
    };
    // With a width limit of 300, a record's 500 shows as 300 while width_ still holds 500; reading
    // the box back makes both 300.
    for (const Shown& s : {Shown{width_combo_, width_}, Shown{height_combo_, height_}, Shown{x_ext_combo_, x_ext_},
                           Shown{y_ext_combo_, y_ext_}})
        s.field = s.combo.GetValue();
    // A disabled combo is not read, so smooth_ keeps the 0 set above.
    if (smooth_range.enabled)
        smooth_ = smooth_combo_.GetValue();
    FillColorSpaces();
    SetupFlags(record_flags_);
    FinishLayout();
    qvp::SetFocus(width_combo_.edit().hwnd());  // the combos were placeholders when the focus was given
    // False tells the dialog manager that the focus is already set; true would let it move the
    // focus to its default control.
    return false;
}

void CQVLocalHistoDialog::FillColorSpaces()
{
    HWND list = GetDlgItem(kColorSpaceId);
    if (!list)
        return;
    // Emptied first, so that filling the list again does not double its entries.
    qvp::SendMessage(list, CB_RESETCONTENT, 0, 0);
    int selected = 0;
    for (int i = 0; i < 3; ++i) {
        const std::string item = KernelText(kColorSpaceItemStrings[i]);
        const LRESULT index = qvp::SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        // The colour space travels as item data because the position is not the value: the item at
        // index 2 stands for 4.
        qvp::SendMessage(list, CB_SETITEMDATA, static_cast<WPARAM>(index), kColorSpaces[i]);
        if (kColorSpaces[i] == color_space_)
            selected = i;
    }
    qvp::SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void CQVLocalHistoDialog::LoadTexts()
{
    const auto set = [this](int id, int number) { SetDlgItemText(hwnd(), id, KernelText(number).c_str()); };
    qvp::SetWindowText(hwnd(), KernelText(kTitleString).c_str());
    set(IDOK, text::kOk);
    set(IDCANCEL, text::kCancel);
    set(IDHELP, text::kHelp);
    set(kBeforeLabelId, text::kBefore);
    set(kAfterLabelId, text::kAfter);
    set(kWidthLabelId, kWidthString);
    set(kHeightLabelId, kHeightString);
    set(kSmoothLabelId, kSmoothString);
    set(kXExtLabelId, kXExtString);
    set(kYExtLabelId, kYExtString);
    set(kColorSpaceLabelId, kColorSpaceString);
}

// ---- Operation -----------------------------------------------------------------------------

int32_t CQVLocalHistoDialog::ApplyOperation(BitmapHolder& bitmap)
{
    // The fields go to the library as they stand, so whoever changes one must leave it in range
    // before asking for a refresh.
    return qvip_local_histo_equalize(bitmap.Record(), width_, height_, x_ext_, y_ext_, color_space_, smooth_);
}

// ---- Controls ------------------------------------------------------------------------------

bool CQVLocalHistoDialog::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lp);
    if (!header || header->code != CQVValueCombo::kNotifyValueChanged)
        return CQVProcessingDialog::OnNotify(wp, lp, result);
    // Pairs each combo with the field it edits, so that one handler serves all four; smooth is
    // kept apart because it also moves width and height.
    struct Size {
        CQVValueCombo& combo;
        int32_t& field;
    };
    for (const Size& s : {Size{width_combo_, width_}, Size{height_combo_, height_}, Size{x_ext_combo_, x_ext_},
                          Size{y_ext_combo_, y_ext_}})
        if (header->hwndFrom == s.combo.hwnd()) {
            OnSizeChanged(s.combo, s.field);
            return true;
        }
    if (header->hwndFrom == smooth_combo_.hwnd()) {
        OnSmoothChanged();
        return true;
    }
    return CQVProcessingDialog::OnNotify(wp, lp, result);
}

bool CQVLocalHistoDialog::OnCommand(WPARAM wp, LPARAM lp)
{
    // Only a changed selection is handled here; the list's other notifications go to the base
    // class.
    if (LOWORD(wp) == kColorSpaceId && HIWORD(wp) == CBN_SELCHANGE) {
        OnColorSpaceChosen();
        return true;
    }
    return CQVProcessingDialog::OnCommand(wp, lp);
}

void CQVLocalHistoDialog::OnSizeChanged(CQVValueCombo& combo, int32_t& field)
{
    // The comparison also stops the echo when OnSmoothChanged writes a new size into a box: the
    // field already holds it, so no second refresh is requested.
    const int32_t v = combo.GetValue();
    if (v == field)
        return;
    field = v;
    RequestRefresh();
}

// Raising smooth pushes height and width up to at least smooth + 1; lowering it only widens their
// ranges and leaves their values alone.
void CQVLocalHistoDialog::OnSmoothChanged()
{
    const int32_t s = smooth_combo_.GetValue();
    if (s == smooth_)
        return;
    smooth_ = s;
    // The fields first, so that the combos' own reports of the new values find them equal.
    if (s >= height_) {
        // With height 3, a smooth of 5 gives height 6. The new value fits the limit, because
        // SmoothRangeFor keeps smooth at least one below the smaller limit.
        height_ = s + 1;
        height_combo_.SetValue(s + 1);
    }
    if (s >= width_) {
        width_ = s + 1;
        width_combo_.SetValue(s + 1);
    }
    // Narrowed only after the values were raised, so both already lie inside the new ranges. One
    // refresh then covers all the changes.
    width_combo_.SetRange(s + 1, limits_.width);
    height_combo_.SetRange(s + 1, limits_.height);
    RequestRefresh();
}

void CQVLocalHistoDialog::OnColorSpaceChosen()
{
    HWND list = GetDlgItem(kColorSpaceId);
    const LRESULT index = qvp::SendMessage(list, CB_GETCURSEL, 0, 0);
    if (index < 0)
        return;
    const auto data = static_cast<int32_t>(qvp::SendMessage(list, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    // Choosing the current item again costs no new preview, and a failed item query changes
    // nothing.
    if (!KnownColorSpace(data) || data == color_space_)
        return;
    color_space_ = data;
    RequestRefresh();
}

}  // namespace qvdlg
