// The Customize Palette row. Records offer a caller's palette or none, any mix of the
// optional buttons and readouts, OK/Cancel or Close mode with or without the apply box (both
// together are refused), and any apply value; the sequences press cells (with Ctrl and
// Shift), drag between the two lists, press the buttons and their menus, answer the message
// boxes, and never touch Open, Save or Save As (file dialogs).
//
// What the row checks besides the engine's invariants: OK answers 100 in OK/Cancel mode and
// 102 in Close mode; after it the apply field is the box's state and, in OK/Cancel mode or
// with the shown box ticked, the result is a new palette of exactly the colours the edit list
// held before the last step (when it held any), otherwise the field is as it was; after
// Cancel the record is byte for byte as it was, so nothing was handed out.
#include <cstring>
#include <sstream>

#include "platform/dialog/dialog_manager.h"
#include "platform/framework/window_object.h"
#include "qvdlg/palette/customize_palette_dialog.h"
#include "qvdlg/resources/customize_palette_resources.h"
#include "stress/stress_rows.h"

namespace qvdlg::stress {
namespace {

namespace cp = customize_palette;

constexpr uint32_t kOkCancelMode = CQVCustomizePaletteDlg::kFlagOkCancel;
constexpr uint32_t kApplyBoxShown = CQVCustomizePaletteDlg::kFlagApplyBox;
// The result field before the call: a value no palette has, so that an untouched field
// shows and nothing is freed for it.
const QVHPALETTE kNoResult = reinterpret_cast<QVHPALETTE>(uintptr_t{0x5EED0});

void MakeCustomizePalette(void* record, QvBitmap*, uint32_t flags, Rng& rng)
{
    auto& r = As<QvCustomizePaletteParams>(record);
    r.size = sizeof r;
    if (rng() % 3 == 0)
        r.source = HostPalette(rng, In(rng, 1, rng() % 5 == 0 ? 300 : 64));
    r.result = kNoResult;
    static const int32_t kApply[] = {0, 1, 0, 1, 7, -1};
    r.apply = kApply[rng() % std::size(kApply)];
    // Flag bit 0 of the runs is the context-help button here; the rest picks what is shown.
    r.flags = (flags & 0x1u) | (static_cast<uint32_t>(rng()) & 0xFFFEu);
    switch (rng() % 20) {
    case 0:
        r.flags |= kOkCancelMode | kApplyBoxShown;  // refused
        break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
        r.flags |= kOkCancelMode;
        break;
    default:
        r.flags |= rng() % 2 ? kApplyBoxShown : 0u;
        break;
    }
    r.help = rng() % 4 == 0 ? NoHelp : nullptr;
}

int32_t OkAnswer(const void* made)
{
    return (As<QvCustomizePaletteParams>(made).flags & kOkCancelMode) ? QVDLG_OK : QVDLG_OK_NOT_APPLIED;
}

void ReleaseResult(void* record) { FreePalette(As<QvCustomizePaletteParams>(record).result, kNoResult); }

void DisposeSource(void* record) { FreePalette(As<QvCustomizePaletteParams>(record).source); }

// The apply box's state, then the edit list's colours.
void ObserveCustomizePalette(qvp::HWND dialog, std::vector<uint32_t>& state)
{
    state = {qvp::IsDlgButtonChecked(dialog, cp::kApplyBox)};
    auto* d = dynamic_cast<CQVCustomizePaletteDlg*>(qvp::fw::WindowObject::FromHandlePermanent(dialog));
    if (d == nullptr)
        return;
    const CQVColorListCtrl& edit = d->edit_list();
    for (int i = 0; i < edit.GetCount(); ++i)
        state.push_back(edit.GetColor(i) & 0xFFFFFFu);
}

std::string CheckCustomizePalette(const RunFacts& f)
{
    if (f.rc != f.ok_answer)
        return "";  // the engine has compared the record with the one made
    const auto& made = As<QvCustomizePaletteParams>(f.made);
    const auto& after = As<QvCustomizePaletteParams>(f.record);
    std::ostringstream why;
    if (f.state == nullptr || f.state->empty())
        return "closed with a result before the last step\n";
    const uint32_t box = (*f.state)[0];
    const std::vector<uint32_t> colours(f.state->begin() + 1, f.state->end());
    if (after.apply != static_cast<int32_t>(box == 1 ? 1 : 0))
        why << "apply is " << after.apply << " with the box in state " << box << "\n";
    const bool ticked = (made.flags & kApplyBoxShown) && box == 1;
    const bool handed_out = !colours.empty() && ((made.flags & kOkCancelMode) || ticked);
    if (!handed_out && after.result != kNoResult)
        why << "a palette was handed out where none was due (" << colours.size() << " colours, box " << box << ")\n";
    if (handed_out) {
        if (after.result == kNoResult || after.result == nullptr)
            why << "no palette was handed out for " << colours.size() << " colours\n";
        else if (PaletteColors(after.result) != colours)
            why << "the palette handed out holds " << PaletteColors(after.result).size()
                << " colours other than the edit list's " << colours.size() << "\n";
    }
    QvCustomizePaletteParams rest = after;
    rest.result = made.result;
    rest.apply = made.apply;
    if (std::memcmp(&rest, &made, sizeof rest) != 0)
        why << "fields other than result and apply changed\n";
    return why.str();
}

const StressHooks kCustomizePaletteHooks = [] {
    StressHooks h;
    h.no_bitmap = true;
    h.ok_answer = OkAnswer;
    h.own_fields = {{offsetof(QvCustomizePaletteParams, source), sizeof(QVHPALETTE)},
                    {offsetof(QvCustomizePaletteParams, result), sizeof(QVHPALETTE)}};
    h.observe = ObserveCustomizePalette;
    h.check = CheckCustomizePalette;
    h.dispose = DisposeSource;
    h.nested = true;
    h.rich_clicks = true;
    h.max_actions = 24;  // a palette takes a few presses before OK can hand it out
    h.cross_drags = {{cp::kSourceList, cp::kEditList}, {cp::kEditList, cp::kSourceList}};
    h.favoured = {cp::kSourceList, cp::kEditList, cp::kAddButton};
    return h;
}();

}  // namespace

StressDialog CustomizePaletteRow()
{
    return StressDialog{"CustomizePalette",
                        sizeof(QvCustomizePaletteParams),
                        MakeCustomizePalette,
                        [](void* r) { return Q_DlgCustomizePalette(nullptr, static_cast<QvCustomizePaletteParams*>(r)); },
                        offsetof(QvCustomizePaletteParams, flags),
                        offsetof(QvCustomizePaletteParams, source),
                        {},
                        ReleaseResult,
                        nullptr,
                        {cp::kOpenButton, cp::kSaveButton, cp::kSaveAsButton},  // file dialogs
                        &kCustomizePaletteHooks};
}

}  // namespace qvdlg::stress
