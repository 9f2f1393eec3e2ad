/*
 * Keeps one integer in step between a track bar, an edit box and the preview, with ranges, control
 * IDs and the operation all read from the member's table entry. A scroll or a typed number is
 * checked, stored in value_, passed to RequestRefresh and then shown in the other control. Writes
 * to the edit box raise EN_CHANGE, so live_ is turned off where the value is already stored and
 * left on where the written text is meant to set it. At OK the operation may run on the host's own
 * bitmap, and WriteRecord hands back its code.
 */
#include "qvdlg/dialogs/single_slider/single_slider_dialog.h"

#include <cstring>
#include <optional>
#include <string>

#include "platform/controls/commctrl.h"
#include "platform/controls/basic/control_defs.h"
#include "platform/controls/trackbar/trackbar_defs.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/dialog/dialog_manager.h"
#include "platform/framework/data_exchange.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvdlg/framework/typed_number.h"
#include "qvdlg/resources/single_slider_resources.h"

namespace qvdlg {

using namespace qvp;

namespace {

// Answers a reference into the constant table, so the dialog can hold it for its whole life
// without owning it.
const SliderMember& MemberOf(UINT template_id)
{
    const SliderMember* m = SliderMemberFor(template_id);
    return m ? *m : kSliderMembers[0];  // the exports only pass the members' templates
}

}  // namespace

CQVSingleSliderDialog::CQVSingleSliderDialog(UINT template_id, fw::WindowObject* parent, QvBitmap* host_bitmap,
                                             int32_t help_id)
    : CQVProcessingDialog(template_id, parent, host_bitmap, help_id), member_(MemberOf(template_id))
{
    // Without an allocated image host_ stays null, and OnOK then applies nothing.
    if (host_bitmap && (host_bitmap->flags & QV_FLAG_ALLOCATED))
        host_ = host_bitmap;
    InitCommonControls();  // the template holds a track bar
    if (const DialogTemplate* t = SingleSliderTemplate(member_.template_id))
        SetTemplate(t);
    before_label_id_ = member_.before_label_id;
    after_label_id_ = member_.after_label_id;
}

// ---- Record ------------------------------------------------------------------------------

int32_t CQVSingleSliderDialog::ReadRecord(const void* record)
{
    QvSliderParams r;
    std::memcpy(&r, record, sizeof r);  // the host's record need not be aligned
    // A value out of range becomes the minimum, not the nearer end: for Hue, 200 reads as -180.
    value_ = member_.InRange(r.value) ? r.value : member_.minimum;
    set_zoom_choice(r.zoom);
    record_flags_ = r.flags;
    return 1;
}

int32_t CQVSingleSliderDialog::WriteRecord(void* record)
{
    auto* bytes = static_cast<unsigned char*>(record);
    const int32_t zoom = zoom_choice();
    std::memcpy(bytes + offsetof(QvSliderParams, zoom), &zoom, sizeof zoom);
    std::memcpy(bytes + offsetof(QvSliderParams, value), &value_, sizeof value_);
    // Stays 1 unless OnOK ran the operation on the host's bitmap.
    return processing_result_;
}

// ---- Initialisation ---------------------------------------------------------------------

void CQVSingleSliderDialog::DoDataExchange(fw::DataExchange& dx)
{
    fw::ExchangeControl(dx, member_.edit_id, edit_);
    fw::ExchangeControl(dx, member_.trackbar_id, trackbar_);
    fw::ExchangeControl(dx, IDOK, ok_);
    fw::ExchangeControl(dx, IDCANCEL, cancel_);
}

bool CQVSingleSliderDialog::OnInitDialog()
{
    CQVProcessingDialog::OnInitDialog();
    if (!hwnd() || IsDialogEnded(hwnd()))
        return true;
    // Both ends are packed into 16 bits each, so a member's range must fit -32768 .. 32767. The
    // range precedes the position because a track bar pulls a position into the range it has at
    // that moment.
    trackbar_.SendMessage(TBM_SETRANGE, TRUE, MAKELPARAM(member_.minimum, member_.maximum));
    SetTrackBarPosition(value_);
    if (member_.ticks_cleared)
        trackbar_.SendMessage(TBM_CLEARTICS, TRUE, 0);
    edit_.SetNumeric(true);
    edit_.SetMinusAllowed(member_.minus_allowed);
    // The member's limit has to hold its longest number with the sign: "-1000" needs 5 characters.
    edit_.SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(member_.text_limit), 0);
    ShowValueInEdit(value_);
    SetupFlags(record_flags_);
    FinishLayout();
    return true;
}

void CQVSingleSliderDialog::LoadTexts()
{
    const auto set = [this](int id, int number) { SetDlgItemText(hwnd(), id, KernelText(number).c_str()); };
    qvp::SetWindowText(hwnd(), KernelText(member_.title_string).c_str());
    set(IDOK, text::kOk);
    set(IDCANCEL, text::kCancel);
    set(IDHELP, text::kHelp);
    set(member_.before_label_id, text::kBefore);
    set(member_.after_label_id, text::kAfter);
    set(member_.group_id, member_.group_string);
}

// ---- Operation -----------------------------------------------------------------------------

int32_t CQVSingleSliderDialog::ApplyOperation(BitmapHolder& bitmap)
{
    // The library itself, not the holder's 1/0 wrapper: at OK its code is the export's result.
    return member_.operation(bitmap.Record(), value_);
}

void CQVSingleSliderDialog::OnOK()
{
    if (!OkGate())
        return;  // posted again once the running preview has stopped
    // The host's record itself, so that the library's own code reaches the host; with a
    // holder in between a refusal of the record would be the holder's, not the library's.
    if ((record_flags_ & ProcessingFlagBits{}.apply) && host_)
        processing_result_ = member_.operation(host_, value_);
    // Reached only after the operation's code is stored, so the result is in place when the dialog
    // ends.
    OkEnd();
}

// ---- Track bar and edit box --------------------------------------------------------------

void CQVSingleSliderDialog::OnHScroll(UINT, UINT, HWND)
{
    // Reads the position from the control and ignores the message's arguments; repeated scroll
    // messages at one position end here without a new preview.
    const int32_t position = TrackBarPosition();
    if (position == value_)
        return;
    // SetInteger raises EN_CHANGE while it runs, and OnCommand drops it as long as this is off.
    live_ = false;
    value_ = position;
    edit_.SetInteger(value_);
    RequestRefresh();
    live_ = true;
}

bool CQVSingleSliderDialog::OnCommand(WPARAM wp, LPARAM lp)
{
    if (LOWORD(wp) == member_.edit_id && HIWORD(wp) == EN_CHANGE) {
        if (live_)
            OnEditChanged();
        return true;
    }
    return CQVProcessingDialog::OnCommand(wp, lp);
}

bool CQVSingleSliderDialog::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lp);
    // Leaving the edit box is the moment when a number out of range is corrected.
    if (header && header->hwndFrom == edit_.hwnd() && header->code == CQVEditCtrl::kNotifyKillFocus) {
        OnEditLostFocus();
        return true;
    }
    return CQVProcessingDialog::OnNotify(wp, lp, result);
}

// Takes over a typed number only when it is in range, without touching the text, so that
// half-typed input survives: for Posterize, the "1" of "16" is below 2 and ignored, and "16" then
// counts.
void CQVSingleSliderDialog::OnEditChanged()
{
    const std::optional<int64_t> n = TruncatedNumber(GetWindowTextString(edit_.hwnd()));
    // The last test catches numbers beyond 32 bits: 4294967301 narrows to 5, which can be in
    // range, but differs from the number typed.
    if (!n || *n == value_ || !member_.InRange(static_cast<int32_t>(*n)) || *n != static_cast<int32_t>(*n))
        return;  // corrected when the box loses the focus
    value_ = static_cast<int32_t>(*n);
    RequestRefresh();
    // value_ is already set, so a scroll report for this position would find it equal and stop.
    SetTrackBarPosition(value_);
}

// For Posterize, a "1" left in the box becomes "2", and the EN_CHANGE from that write sends 2
// through OnEditChanged. Text that gives no number stays as it is, and value_ keeps the last
// accepted number.
void CQVSingleSliderDialog::OnEditLostFocus()
{
    const std::optional<int64_t> n = TruncatedNumber(GetWindowTextString(edit_.hwnd()));
    if (!n)
        return;
    // Written while live, so that the clamped text sets the value like typing it would.
    if (*n < member_.minimum)
        edit_.SetInteger(member_.minimum);
    else if (*n > member_.maximum)
        edit_.SetInteger(member_.maximum);
}

// For showing a value that is already stored: the edit box changes, but neither value_ nor the
// preview does.
void CQVSingleSliderDialog::ShowValueInEdit(int32_t v)
{
    live_ = false;
    edit_.SetInteger(v);
    live_ = true;
}

int32_t CQVSingleSliderDialog::TrackBarPosition() const
{
    return static_cast<int32_t>(trackbar_.SendMessage(TBM_GETPOS, 0, 0));
}

void CQVSingleSliderDialog::SetTrackBarPosition(int32_t v) const
{
    trackbar_.SendMessage(TBM_SETPOS, TRUE, v);
}

}  // namespace qvdlg
