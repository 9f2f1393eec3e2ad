/*
 * Runs the remap dialogs for intensity and hue, with member_ supplying what differs between them.
 * Each channel has a RemapCurve record and a lookup table, while the editor shows the record of
 * channel_ alone. A change goes through the editor, comes back as a curve-changed notification, is
 * copied into the record, built into the table and followed by a request for a refresh. The tables
 * are usable from OnInitDialog on, which tables_ready_ tells the other methods. On OK the apply
 * flag decides whether the host's bitmap is remapped or copies of the tables go out in the record.
 */
#include "qvdlg/curves/remap_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>

#include "platform/commdlg/file_dialog.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/basic/control_defs.h"
#include "platform/controls/combobox/combobox_defs.h"
#include "platform/core/input.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/dialog/dialog_manager.h"
#include "platform/framework/data_exchange.h"
#include "platform/system/global_memory.h"
#include "qvdlg/curves/curve_file_messages.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvdlg/resources/remap_resources.h"
#include "qvdlg/resources/shared_control_resources.h"

namespace qvdlg {

using namespace qvp;

namespace {

// The prompt before overwriting belongs here, because WriteCurveFile replaces an existing file
// without asking.
constexpr DWORD kSaveFlags = OFN_EXPLORER | OFN_NOREADONLYRETURN | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                             OFN_OVERWRITEPROMPT;
constexpr DWORD kLoadFlags = OFN_EXPLORER | OFN_NOREADONLYRETURN | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST |
                             OFN_HIDEREADONLY;

// A string of nothing but blanks and tabs gives an empty one, which OnLoad and OnSave treat like a
// cancelled dialog.
std::string Trimmed(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Copies bytes instead of assigning through a cast pointer, so the alignment of the record does
// not matter. T sets how many bytes are written and must match the field, which is why the calls
// name it.
template <typename T>
void Put(void* record, size_t offset, T value)
{
    std::memcpy(static_cast<unsigned char*>(record) + offset, &value, sizeof value);
}

template <typename T>
T Get(const void* record, size_t offset)
{
    T value;
    std::memcpy(&value, static_cast<const unsigned char*>(record) + offset, sizeof value);
    return value;
}

}  // namespace

// ---- Construction and record -------------------------------------------------------------

CQVRemapDialog::CQVRemapDialog(UINT template_id, fw::WindowObject* parent, QvBitmap* host_bitmap, int32_t help_id)
    : CQVProcessingDialog(template_id, parent, host_bitmap, help_id), member_(RemapMemberFor(template_id))
{
    // OnOK writes to host_, so a bitmap is kept only if it is marked as allocated.
    if (host_bitmap && (host_bitmap->flags & QV_FLAG_ALLOCATED))
        host_ = host_bitmap;
    InitCommonControls();  // the hue template holds a track bar
    if (const DialogTemplate* t = RemapTemplate(member_.template_id))
        SetTemplate(t);
    before_label_id_ = member_.ids.before_label;
    after_label_id_ = member_.ids.after_label;
    // The editor's range, the top point of the default curves, the mask and later the size of the
    // tables depend on this length, so it is settled before them.
    length_ = RemapCurve::TableLengthFor(host_bitmap);
    editor_.SetValueRange(length_);
    curves_.fill(RemapCurve(length_));
    mask_low_ = 0;
    mask_high_ = static_cast<int32_t>(length_) - 1;
}

int32_t CQVRemapDialog::ReadRecord(const void* record)
{
    if (member_.hue) {
        set_zoom_choice(Get<int32_t>(record, offsetof(QvRemapHueParams, zoom)));
        record_flags_ = Get<uint32_t>(record, offsetof(QvRemapHueParams, flags));
        return 1;
    }
    const auto channel = Get<int32_t>(record, offsetof(QvRemapIntensityParams, channel));
    // Tested before a member is changed, so a refused record leaves the dialog as it was. Later
    // code uses channel_ as an index without testing it again.
    if (channel < 0 || channel >= member_.channel_count)
        return QVDLG_ERR_BAD_RECORD;
    set_zoom_choice(Get<int32_t>(record, offsetof(QvRemapIntensityParams, zoom)));
    channel_ = channel;
    record_flags_ = Get<uint32_t>(record, offsetof(QvRemapIntensityParams, flags));
    return 1;
}

int32_t CQVRemapDialog::WriteRecord(void* record)
{
    // With the apply flag set no tables go out, since OnOK does the remapping itself. Without it
    // the record receives copies, and as the dialog keeps no handle to these blocks, whoever takes
    // the record has to free them.
    if (!(record_flags_ & ProcessingFlagBits{}.apply)) {
        // Blocks in the record's order: intensity master, red, green, blue; hue mask, hue,
        // saturation, value.
        const int count = member_.channel_count + (member_.hue ? 1 : 0);
        const size_t bytes = size_t(length_) * sizeof(uint32_t);
        // All blocks are obtained before the first pointer is stored. Entries not yet allocated
        // are null, which lets the cleanup loop skip them. For 65536 levels one block takes 65536
        // * 4 = 262144 bytes.
        std::array<HGLOBAL, 4> blocks{};
        for (int i = 0; i < count; ++i) {
            blocks[static_cast<size_t>(i)] = GlobalAlloc(QVP_GMEM_FIXED, bytes);
            if (!blocks[static_cast<size_t>(i)]) {
                for (HGLOBAL b : blocks)
                    if (b)
                        GlobalFree(b);
                return -1;  // nothing of the record has been written
            }
        }
        // The loop relies on the table pointers lying side by side in the record: block i goes i
        // pointer sizes behind the first one. Moving those fields apart would break it.
        const size_t first = member_.hue ? offsetof(QvRemapHueParams, mask) : offsetof(QvRemapIntensityParams, master);
        for (int i = 0; i < count; ++i) {
            auto* out = static_cast<uint32_t*>(GlobalLock(blocks[static_cast<size_t>(i)]));
            // For hue, block 0 is the mask and block i takes table i - 1, so the hue table is
            // block 1. For intensity, block i takes table i.
            const std::vector<uint32_t>& from =
                member_.hue ? (i == 0 ? mask_table_ : tables_[static_cast<size_t>(i - 1)]) : tables_[static_cast<size_t>(i)];
            std::copy(from.begin(), from.end(), out);
            Put<int32_t*>(record, first + size_t(i) * sizeof(int32_t*), reinterpret_cast<int32_t*>(out));
        }
        Put<int32_t>(record, member_.hue ? offsetof(QvRemapHueParams, length) : offsetof(QvRemapIntensityParams, length),
                     static_cast<int32_t>(length_));
    }
    if (member_.hue) {
        Put<int32_t>(record, offsetof(QvRemapHueParams, zoom), zoom_choice());
    } else {
        Put<int32_t>(record, offsetof(QvRemapIntensityParams, zoom), zoom_choice());
        Put<int32_t>(record, offsetof(QvRemapIntensityParams, channel), channel_);
    }
    return processing_result_;
}

// ---- Initialisation and texts ------------------------------------------------------------

void CQVRemapDialog::DoDataExchange(fw::DataExchange& dx)
{
    // The editor's attachment sends its first curve-changed notification; it only fills the
    // selected channel's record, since no table exists yet.
    fw::ExchangeControl(dx, member_.ids.editor, editor_);
    fw::ExchangeControl(dx, member_.ids.factor, factor_);
    fw::ExchangeControl(dx, member_.ids.flip_both, flip_both_);
    fw::ExchangeControl(dx, member_.ids.flip_vertical, flip_vertical_);
    fw::ExchangeControl(dx, member_.ids.flip_horizontal, flip_horizontal_);
    fw::ExchangeControl(dx, member_.ids.mode_list, modes_);
    fw::ExchangeControl(dx, member_.ids.channel_list, channels_);
    if (member_.hue)
        fw::ExchangeControl(dx, member_.ids.mask, mask_);
}

// Gives each table length_ zero entries, or leaves all of them empty: if memory runs out part-way,
// the tables already filled are released too.
bool CQVRemapDialog::AllocateTables()
{
    try {
        for (int i = 0; i < member_.channel_count; ++i)
            tables_[static_cast<size_t>(i)].assign(length_, 0);
        if (member_.hue)
            mask_table_.assign(length_, 0);
        return true;
    } catch (const std::bad_alloc&) {
        // Swapping with an empty vector hands the memory back, which clear() need not do.
        for (auto& t : tables_)
            std::vector<uint32_t>().swap(t);
        std::vector<uint32_t>().swap(mask_table_);
        return false;
    }
}

bool CQVRemapDialog::OnInitDialog()
{
    CQVProcessingDialog::OnInitDialog();
    // The base class may already have ended the dialog, and then the controls below must not be
    // set up.
    if (!hwnd() || IsDialogEnded(hwnd()))
        return true;
    if (!AllocateTables()) {
        EndDialog(IDCANCEL);
        return true;
    }
    // The order counts: BuildTable does nothing until tables_ready_ is set, and the flag may be
    // set only once the tables have their size.
    BuildMaskTable();
    tables_ready_ = true;
    // Every channel starts with the curve the editor shows at this moment.
    for (int i = 0; i < member_.channel_count; ++i) {
        TakeEditorPoints(i);
        BuildTable(i);
    }
    const std::pair<CQVBitmapButton*, std::pair<UINT, int>> flips[] = {
        {&flip_both_, {member_.bitmap_both, member_.strings.tip_both}},
        {&flip_vertical_, {member_.bitmap_vertical, member_.strings.tip_vertical}},
        {&flip_horizontal_, {member_.bitmap_horizontal, member_.strings.tip_horizontal}},
    };
    for (const auto& [button, picture] : flips) {
        button->LoadBitmap(nullptr, picture.first, true, kBitmapMaskGrey);
        button->SetToolTipText(KernelText(picture.second).c_str());
    }
    // Channel and mode texts are numbered consecutively, so the first number plus the list
    // position finds each one. For modes this is the position, not the mode number: position 1 is
    // mode 4.
    for (int i = 0; i < member_.channel_count; ++i)
        channels_.AddString(KernelText(member_.strings.first_channel + i).c_str());
    channels_.SetCurSel(channel_);
    for (int i = 0; i < RemapCurve::kModeCount; ++i)
        modes_.AddString(KernelText(member_.strings.first_mode + i).c_str());
    // Position 0 is mode 1, the mode of the fresh records.
    modes_.SetCurSel(0);
    modes_.LoadImageList(member_.bitmap_modes, kModeImageSize, kModeImageSize, kModeImageCount, kBitmapMaskGrey, 0);
    if (member_.hue) {
        // White below the mask, black over it, white above it.
        const double thumbs[] = {double(mask_low_), double(mask_high_)};
        // Two thumbs divide the bar into three segments, so there is one colour more than there
        // are thumbs.
        const COLORREF segments[] = {0xFFFFFF, 0x000000, 0xFFFFFF};
        mask_.Setup(0, double(length_ - 1), 10, 2, thumbs, segments, CQVMultiThumbSlider::kTwoThumbStyle);
    }
    editor_.SetCurveColor(member_.hue ? kChannelColours[0] : kChannelColours[channel_]);
    // Mode 1 takes no factor and nothing has been changed yet, so the factor box and both reset
    // buttons start disabled.
    factor_.EnableWindow(false);
    EnableResets(false, false);
    SetupFlags(record_flags_);
    FinishLayout();
    return true;
}

void CQVRemapDialog::LoadTexts()
{
    const RemapStrings& s = member_.strings;
    const RemapControls& c = member_.ids;
    const auto set = [this](int id, int number) { SetDlgItemText(hwnd(), id, KernelText(number).c_str()); };
    qvp::SetWindowText(hwnd(), KernelText(s.title).c_str());
    set(c.curve_group, s.curve_group);
    set(c.channel_label, s.channel_label);
    set(c.mode_label, s.mode_label);
    set(c.factor_label, s.factor_label);
    set(c.flip_group, s.flip_group);
    set(c.reset, s.reset);
    set(c.reset_all, s.reset_all);
    set(c.load, s.load);
    set(c.save, s.save);
    if (member_.hue)
        set(c.mask_group, s.mask_group);
    set(IDOK, text::kOk);
    set(IDCANCEL, text::kCancel);
    set(IDHELP, text::kHelp);
    set(c.before_label, text::kBefore);
    set(c.after_label, text::kAfter);
}

// ---- The operation and OK ----------------------------------------------------------------

int32_t CQVRemapDialog::Remap(QvBitmap* bitmap) const
{
    // Without tables there is nothing to apply: the bitmap stays as it is and this counts as
    // success.
    if (!tables_ready_)
        return QV_SUCCESS;
    const auto l = static_cast<int32_t>(length_);
    // Hue passes the mask and all three tables in one call, whichever channel is shown.
    if (member_.hue)
        return qvip_remap_hue(bitmap, mask_table_.data(), tables_[0].data(), tables_[1].data(), tables_[2].data(), l);
    // Intensity applies the selected channel's table alone, so choosing another channel changes
    // the result even when no curve has changed.
    return qvip_remap_intensity(bitmap, tables_[static_cast<size_t>(channel_)].data(), l, channel_);
}

// Shares Remap with OnOK, so both paths use the same tables and the same channel.
int32_t CQVRemapDialog::ApplyOperation(BitmapHolder& bitmap) { return Remap(bitmap.Record()); }

void CQVRemapDialog::OnOK()
{
    if (!OkGate())
        return;  // posted again once the running preview has stopped
    // The host's record itself, so that the library's own code reaches the host.
    if ((record_flags_ & ProcessingFlagBits{}.apply) && host_)
        processing_result_ = Remap(host_);
    OkEnd();
}

// ---- Channel, mode and factor ------------------------------------------------------------

void CQVRemapDialog::TakeEditorPoints(int channel)
{
    // Copies the points and nothing else: a caller that changes mode or factor has to set them in
    // the record itself. The buffer has room for 32 points, the most a record stores.
    QvCurvePoint points[RemapCurve::kMaxPoints];
    int32_t count = 0;
    editor_.GetPoints(points, &count);
    curves_[static_cast<size_t>(channel)].SetPoints(points, count);
}

void CQVRemapDialog::BuildTable(int channel)
{
    if (!tables_ready_)
        return;
    // A record the builder refuses keeps the table it had (it is never left undefined).
    (void)curves_[static_cast<size_t>(channel)].BuildTable(tables_[static_cast<size_t>(channel)].data(), length_);
}

void CQVRemapDialog::ShowRecord(int channel)
{
    // This is the live record. SetCurve can send a curve-changed notification whose handler writes
    // points into the record of channel_, so the editor is given local copies of the factor or the
    // points, which that handler cannot alter.
    const RemapCurve& c = curves_[static_cast<size_t>(channel)];
    if (RemapCurve::IsFunctionMode(c.mode())) {
        const int32_t factor = c.factor();
        editor_.SetCurve(c.mode(), &factor);
    } else {
        QvCurvePoint points[RemapCurve::kMaxPoints];
        std::copy(c.points(), c.points() + c.count(), points);
        CurvePointList list{points, c.count()};
        editor_.SetCurve(c.mode(), &list);
    }
    mode_ = c.mode();
    SetControlsForMode(mode_);
}

void CQVRemapDialog::SetControlsForMode(int32_t mode)
{
    // The silent flag is up while the box is filled from the record; otherwise SetValue could come
    // back through OnFactorChanged as if the user had typed it. It ends up cleared, whatever its
    // state was before.
    const DWORD flags = factor_.GetFlags();
    factor_.SetFlags(flags | CQVValueCombo::kFlagSilent);
    modes_.SetCurSel(RemapCurve::ListPositionOfMode(mode));
    const bool function = RemapCurve::IsFunctionMode(mode);
    factor_.EnableWindow(function);
    if (function) {
        const FactorRange range = RemapCurve::FactorRangeOf(mode);
        // The range goes first: a factor of -50 in mode 2 would not fit the range 0 .. 100 that
        // mode 3 may have left in the box.
        factor_.SetRange(range.minimum, range.maximum);
        factor_.SetValue(curves_[static_cast<size_t>(channel_)].factor());
    }
    EnableFlips(!function);
    factor_.SetFlags(flags & ~CQVValueCombo::kFlagSilent);
}

// Flips need editable points, so they are off in modes 2 and 3, where RemapCurve::Mirror refuses
// too.
void CQVRemapDialog::EnableFlips(bool on)
{
    flip_both_.EnableWindow(on);
    flip_vertical_.EnableWindow(on);
    flip_horizontal_.EnableWindow(on);
}

void CQVRemapDialog::EnableResets(bool reset, bool reset_all)
{
    qvp::EnableWindow(GetDlgItem(member_.ids.reset), reset);
    qvp::EnableWindow(GetDlgItem(member_.ids.reset_all), reset_all);
}

void CQVRemapDialog::OnChannelSelected()
{
    const int selection = channels_.GetCurSel();
    // No selection, a position without a channel and the channel already shown all leave the
    // dialog alone.
    if (selection < 0 || selection >= member_.channel_count || selection == channel_)
        return;
    // Has to change before ShowRecord: a notification from the editor stores its points in the
    // record of channel_ and would otherwise overwrite the channel just left.
    channel_ = selection;
    ShowRecord(channel_);
    editor_.SetCurveColor(member_.hue ? kChannelColours[0] : kChannelColours[channel_]);
    WantRefresh();
}

void CQVRemapDialog::OnModeSelected()
{
    const int32_t listed = RemapCurve::ModeAtListPosition(modes_.GetCurSel());
    // ModeAtListPosition answers 0 when nothing valid is selected, and then the current mode
    // stands.
    const int32_t mode = listed != 0 ? listed : mode_;
    const bool changed = mode != mode_;
    if (changed) {
        // Mode and range are set before the factor below, because OnFactorChanged drops its
        // notification unless mode_ is already 2 or 3, and clamps to the range of mode_.
        mode_ = mode;
        if (RemapCurve::IsFunctionMode(mode_)) {
            const FactorRange range = RemapCurve::FactorRangeOf(mode_);
            factor_.SetRange(range.minimum, range.maximum);
        }
    }
    if (RemapCurve::IsFunctionMode(mode_)) {
        EnableFlips(false);
        factor_.EnableWindow(true);
        // A change of the value notifies at once (OnFactorChanged): the record and the editor
        // take factor 1, also when the mode was already current.
        factor_.SetValue(RemapCurve::kDefaultFactor);
    } else {
        EnableFlips(true);
        factor_.EnableWindow(false);
    }
    if (!changed)
        return;
    EnableResets(true, true);
    RemapCurve& c = curves_[static_cast<size_t>(channel_)];
    // The editor's points go into the record first, so that a change between 1 and 4 carries them
    // over. If OnFactorChanged has already run for the new mode, the record has that mode and
    // ChangeMode returns without altering it.
    TakeEditorPoints(channel_);
    c.ChangeMode(mode_);  // points kept between 1 and 4; fixed points and factor 1 on entering 2 or 3
    ShowRecord(channel_);
    WantRefresh();
}

void CQVRemapDialog::OnFactorChanged(int32_t value)
{
    if (!RemapCurve::IsFunctionMode(mode_))
        return;
    const FactorRange range = RemapCurve::FactorRangeOf(mode_);
    // A value of 150 becomes 100 in both modes; -20 becomes 0 in mode 3 and stays as it is in mode
    // 2.
    const int32_t factor = std::clamp(value, range.minimum, range.maximum);
    RemapCurve& c = curves_[static_cast<size_t>(channel_)];
    // Factor and mode have to be in the record before SetCurve, since the notification makes
    // BuildTable read them from there. Set later, the table would be built with the former values.
    c.set_factor(factor);
    TakeEditorPoints(channel_);
    c.set_mode(mode_);
    editor_.SetCurve(mode_, &factor);  // its curve-changed notification rebuilds the table
}

// ---- The editor's notifications ----------------------------------------------------------

void CQVRemapDialog::OnCurveChanged()
{
    // The points are stored even while there are no tables. Changes made by SetCurve can arrive
    // here as well as the user's and then enable both resets, which is why OnReset and OnResetAll
    // disable their buttons after calling it.
    TakeEditorPoints(channel_);
    if (!tables_ready_)
        return;
    BuildTable(channel_);
    EnableResets(true, true);
    WantRefresh();
}

void CQVRemapDialog::OnReadout()
{
    const POINT r = editor_.GetReadout();
    char text[32];
    std::snprintf(text, sizeof text, "X:%d", static_cast<int>(r.x));
    SetDlgItemText(hwnd(), member_.ids.readout_x, text);
    std::snprintf(text, sizeof text, "Y:%d", static_cast<int>(r.y));
    SetDlgItemText(hwnd(), member_.ids.readout_y, text);
}

// ---- Flips and resets --------------------------------------------------------------------

void CQVRemapDialog::OnFlip(int kind)
{
    editor_.Mirror(kind);  // its curve-changed notification rebuilds the table
    EnableResets(true, true);
    // Taken after Mirror, so the record holds the flipped points.
    TakeEditorPoints(channel_);
    WantRefresh();
}

void CQVRemapDialog::OnReset()
{
    RemapCurve& c = curves_[static_cast<size_t>(channel_)];
    // A null pointer asks the editor for its own default; the cast names the pointer type that
    // goes with the mode, a factor or a point list. Points and factor are then read back, so the
    // record agrees with what the editor shows.
    if (RemapCurve::IsFunctionMode(c.mode()))
        editor_.SetCurve(c.mode(), static_cast<const int32_t*>(nullptr));
    else
        editor_.SetCurve(c.mode(), static_cast<CurvePointList*>(nullptr));
    TakeEditorPoints(channel_);
    if (RemapCurve::IsFunctionMode(c.mode()))
        c.set_factor(editor_.GetFactor());
    BuildTable(channel_);
    SetControlsForMode(c.mode());
    // Other channels may still differ from their defaults, so Reset All is left as it is.
    qvp::EnableWindow(GetDlgItem(member_.ids.reset), false);
    // The button just used is now disabled and would no longer take keyboard input, so the focus
    // moves to the channel list.
    SetFocus(channels_.hwnd());
    WantRefresh();
}

void CQVRemapDialog::OnResetAll()
{
    // The default curve is set once in the editor and every channel copies its points from there.
    // Each record gets mode 1 before its table is built, or BuildTable would still follow a former
    // function mode. The factors stay as they were.
    editor_.SetCurve(1, static_cast<CurvePointList*>(nullptr));
    for (int i = 0; i < member_.channel_count; ++i) {
        curves_[static_cast<size_t>(i)].set_mode(static_cast<int32_t>(CurveMode::kCurvePoints));
        TakeEditorPoints(i);
        BuildTable(i);
    }
    mode_ = static_cast<int32_t>(CurveMode::kCurvePoints);
    SetControlsForMode(mode_);
    EnableResets(false, false);
    SetFocus(channels_.hwnd());
    WantRefresh();
}

// ---- Load and Save -----------------------------------------------------------------------

std::string CQVRemapDialog::ChoosePath(bool open)
{
    const std::string filter = KernelText(open ? member_.strings.load_filter : member_.strings.save_filter);
    FileDialog dialog(open, open ? nullptr : member_.save_extension, nullptr, open ? kLoadFlags : kSaveFlags,
                      filter.c_str(), hwnd());
    dialog.SetTitle(open ? "Load" : "Save");
    if (dialog.DoModal() != IDOK)
        return std::string();
    const std::string path = Trimmed(dialog.GetPathName());
    // A cancelled dialog or a blank name leaves the path remembered earlier.
    if (!path.empty())
        path_ = path;
    return path;
}

void CQVRemapDialog::OnLoad()
{
    const std::string path = ChoosePath(true);
    if (path.empty())
        return;
    // The copy tells two kinds of refusal apart: after a wrong header the curves equal it and the
    // dialog needs no update, while after bad content they have been reset and differ from it,
    // unless they already were in that state.
    const std::array<RemapCurve, kMaxChannels> before = curves_;
    const std::span<RemapCurve> curves(curves_.data(), static_cast<size_t>(member_.channel_count));
    const bool loaded = LoadCurvesShowingErrors(hwnd(), *member_.file_kind, path, length_, curves);
    // A refused file that reset the curves is shown too, so that the editor, the tables and
    // the preview agree with the records again.
    if (!loaded && curves_ == before)
        return;
    ShowRecord(channel_);
    // ShowRecord deals with the selected channel alone; without this loop the other tables would
    // still hold the former curves.
    for (int i = 0; i < member_.channel_count; ++i)
        BuildTable(i);
    WantRefresh();
}

void CQVRemapDialog::OnSave()
{
    const std::string path = ChoosePath(false);
    if (path.empty())
        return;
    // The result is not needed: failures have already been shown, and saving changes no curve.
    SaveCurvesShowingErrors(hwnd(), *member_.file_kind, path, length_,
                            std::span<const RemapCurve>(curves_.data(), static_cast<size_t>(member_.channel_count)));
}

// ---- The mask ----------------------------------------------------------------------------

void CQVRemapDialog::BuildMaskTable()
{
    // Before AllocateTables the size does not match length_, so nothing is written to an empty
    // table.
    if (!member_.hue || mask_table_.size() != length_)
        return;
    // The low end belongs to the mask and the high end does not: 10 and 20 give 1 for the entries
    // 10 .. 19 and 0 for entry 20. Equal ends give a mask of zeros.
    for (uint32_t i = 0; i < length_; ++i)
        mask_table_[i] = (static_cast<int64_t>(i) >= mask_low_ && static_cast<int64_t>(i) < mask_high_) ? 1 : 0;
}

void CQVRemapDialog::OnMaskMoved()
{
    double values[2] = {0, 0};
    // GetValues is told no buffer size, so the array of two is enough only for a slider with
    // exactly two thumbs.
    if (mask_.ThumbCount() != 2)
        return;
    mask_.GetValues(values);
    // Half values round up to the next level.
    SetMask(static_cast<int32_t>(std::floor(values[0] + 0.5)), static_cast<int32_t>(std::floor(values[1] + 0.5)));
}

void CQVRemapDialog::SetMask(int32_t low, int32_t high)
{
    mask_low_ = low;
    mask_high_ = high;
    BuildMaskTable();
    WantRefresh();
}

// ---- Messages ----------------------------------------------------------------------------

CQVRemapDialog::RefreshBatch::~RefreshBatch()
{
    // Only the outermost batch sends the request. If OnReset, running inside OnCommand, makes the
    // editor notify, the batch in OnNotify takes the depth from 2 to 1 and sends nothing; the one
    // in OnCommand then reaches 0 and sends a single request. The flag is cleared first, so a wish
    // raised during the request is not wiped out.
    if (--d_.batch_depth_ == 0 && d_.refresh_wanted_) {
        d_.refresh_wanted_ = false;
        d_.RequestRefresh();
    }
}

void CQVRemapDialog::WantRefresh()
{
    if (batch_depth_ > 0)
        refresh_wanted_ = true;
    else
        RequestRefresh();
}

bool CQVRemapDialog::OnCommand(WPARAM wp, LPARAM lp)
{
    const int id = LOWORD(wp);
    const int code = HIWORD(wp);
    const RemapControls& c = member_.ids;
    // Lives until the function returns by whichever path, base class calls included, so several
    // WantRefresh calls from one command end in one request.
    RefreshBatch batch(*this);
    // The code is tested along with the id, because a combo box reports other events, such as
    // focus changes, under the same id.
    if (code == CBN_SELCHANGE && (id == c.channel_list || id == c.mode_list)) {
        if (id == c.channel_list)
            OnChannelSelected();
        else
            OnModeSelected();
        return true;
    }
    if (code == BN_CLICKED) {
        if (id == c.reset) OnReset();
        else if (id == c.reset_all) OnResetAll();
        else if (id == c.load) OnLoad();
        else if (id == c.save) OnSave();
        else if (id == c.flip_both) OnFlip(RemapCurve::kMirrorBoth);
        else if (id == c.flip_vertical) OnFlip(RemapCurve::kMirrorVertical);
        else if (id == c.flip_horizontal) OnFlip(RemapCurve::kMirrorHorizontal);
        else return CQVProcessingDialog::OnCommand(wp, lp);
        return true;
    }
    return CQVProcessingDialog::OnCommand(wp, lp);
}

bool CQVRemapDialog::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lp);
    RefreshBatch batch(*this);
    // Every notification from the editor is claimed here, including codes that neither branch
    // uses, so the base class does not see them.
    if (header && static_cast<int>(header->idFrom) == member_.ids.editor) {
        if (header->code == CQVCurveEditor::kNotifyCurveChanged)
            OnCurveChanged();
        else if (header->code == CQVCurveEditor::kNotifyPosition)
            OnReadout();
        return true;
    }
    if (header && member_.hue && static_cast<int>(header->idFrom) == member_.ids.mask &&
        header->code == CQVMultiThumbSlider::kNotifyThumbMoved) {
        OnMaskMoved();
        return true;
    }
    if (header && static_cast<int>(header->idFrom) == member_.ids.factor &&
        header->code == CQVValueCombo::kNotifyValueChanged) {
        // The longer structure may be read only now that id and code show that the factor box sent
        // a changed value.
        OnFactorChanged(reinterpret_cast<const NMVALUECOMBO*>(lp)->value);
        return true;
    }
    return CQVProcessingDialog::OnNotify(wp, lp, result);
}

}  // namespace qvdlg
