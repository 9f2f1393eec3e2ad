// The colour picker row (Q_DlgColor). Records bring any colour (top byte included), any mix
// of offered views, display models, swatches and name, view and display flags offered or not
// (or no flag at all), and now and then an image palette; the sequences type into the value
// fields, pick in the views and the image colour list, switch the display model, open the
// view menu and the context menus (right clicks) and answer them.
//
// What the row checks besides the engine's invariants: after OK the record holds the colour,
// the view and the display model the dialog showed before the last step, each read from its
// controls (the visible view's colour or the list's first selected one, the visible view or
// list, the display model the value fields' captions name), as the record's flags; nothing
// else of the record is written. After Cancel the record is byte for byte as it was.
#include <cstring>
#include <sstream>
#include <string>

#include "platform/controls/combobox/combobox_defs.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/framework/window_object.h"
#include "qvdlg/color/color_model_view.h"
#include "qvdlg/palette/color_list_ctrl.h"
#include "stress/stress_rows.h"

namespace qvdlg::stress {
namespace {

constexpr int kImageList = 3333;
// The views' controls and the view flags OK writes for them: hue, brightness, wheel, RGB,
// CMYK, CMY, Lab.
constexpr int kViewIds[] = {5000, 5001, 5002, 5003, 5004, 5005, 5006};
constexpr int32_t kViewFlags[] = {0x10, 0x20, 0x40, 0x80, 0x200, 0x100, 0x400};
// The display models by the captions of the four value fields, and their flags: RGB, CMY,
// CMYK, HSB, HLS, Lab. The context menu offers every model, also those the combo lacks, so
// the captions tell the model in use.
constexpr int kCaptions[] = {3304, 3305, 3306, 3310};
struct DisplayModel {
    const char* captions;
    int32_t flag;
};
constexpr DisplayModel kDisplayModels[] = {{"&R:&G:&B:", 0x800},    {"&C:&M:&Y:", 0x4000}, {"&C:&M:&Y:&K:", 0x8000},
                                           {"&H:&S:&B:", 0x1000},    {"&H:&L:&S:", 0x2000}, {"&L:&a:&b:", 0x10000}};
constexpr uint32_t kNoDisplayShown = 0xFFFFFFFFu;  // no display model offered: no fields shown

void MakeColorPicker(void* record, QvBitmap*, uint32_t flags, Rng& rng)
{
    auto& r = As<QvColorParams>(record);
    r.size = sizeof r;
    r.color = rng() % 8 == 0 ? static_cast<QVCOLORREF>(rng()) : static_cast<QVCOLORREF>(rng() & 0xFFFFFF);
    // Flag bit 0 of the runs is the context-help button here.
    uint32_t f = flags & 0x1u;
    for (const uint32_t bit : {0x2u, 0x4u, 0x8u})
        f |= rng() % 4 ? bit : 0u;
    if (rng() % 10 != 0)
        for (const int32_t bit : kViewFlags)
            f |= rng() % 2 ? static_cast<uint32_t>(bit) : 0u;
    if (rng() % 10 != 0)
        for (const DisplayModel& model : kDisplayModels)
            f |= rng() % 2 ? static_cast<uint32_t>(model.flag) : 0u;
    r.flags = f;
    static const int32_t kOddFlags[] = {0, 3, -1, 0x30, 0x20000};
    r.view = rng() % 5 ? kViewFlags[rng() % std::size(kViewFlags)] : kOddFlags[rng() % std::size(kOddFlags)];
    r.display_model =
        rng() % 5 ? kDisplayModels[rng() % std::size(kDisplayModels)].flag : kOddFlags[rng() % std::size(kOddFlags)];
    if (rng() % 4 == 0)
        r.palette = HostPalette(rng, In(rng, 1, 40));
    r.help = rng() % 4 == 0 ? NoHelp : nullptr;
}

void DisposePalette(void* record) { FreePalette(As<QvColorParams>(record).palette); }

// The colour, the view flag and the display flag as the controls show them; a view flag of
// 0 when no view or list is shown.
void ObserveColorPicker(qvp::HWND dialog, std::vector<uint32_t>& state)
{
    uint32_t colour = 0, view = 0, display = kNoDisplayShown;
    if (qvp::IsWindowVisible(qvp::GetDlgItem(dialog, kImageList))) {
        view = 0xFFFFFFFFu;
        if (auto* list = Control<CQVColorListCtrl>(dialog, kImageList); list && !list->selection().empty())
            colour = list->GetColor(list->selection().front()) & 0xFFFFFFu;
    } else {
        for (size_t i = 0; i < std::size(kViewIds); ++i) {
            const qvp::HWND w = qvp::GetDlgItem(dialog, kViewIds[i]);
            auto* v = Control<CQVColorModelView>(dialog, kViewIds[i]);
            if (w && v && qvp::IsWindowVisible(w)) {
                view = static_cast<uint32_t>(kViewFlags[i]);
                colour = v->GetPackedColor();
            }
        }
    }
    if (qvp::IsWindowVisible(qvp::GetDlgItem(dialog, kCaptions[0]))) {
        std::string captions;
        for (const int id : kCaptions)
            captions += qvp::GetWindowTextString(qvp::GetDlgItem(dialog, id));
        for (const DisplayModel& model : kDisplayModels)
            if (captions == model.captions)
                display = static_cast<uint32_t>(model.flag);
    }
    state = {colour, view, display};
}

std::string CheckColorPicker(const RunFacts& f)
{
    if (f.rc != QVDLG_OK)
        return "";  // the engine has compared the record with the one made
    if (f.state == nullptr)
        return "closed with OK before the last step\n";
    const auto& made = As<QvColorParams>(f.made);
    const auto& after = As<QvColorParams>(f.record);
    const std::vector<uint32_t>& s = *f.state;
    std::ostringstream why;
    if (s[1] == 0)
        why << "no view and no image colour list was shown\n";
    QvColorParams expected = made;
    expected.color = s[0];
    expected.view = static_cast<int32_t>(s[1]);
    // Without an offered display model no fields are shown: the field then holds a display
    // flag, which is not checked.
    expected.display_model = s[2] == kNoDisplayShown ? after.display_model : static_cast<int32_t>(s[2]);
    if (std::memcmp(&after, &expected, sizeof after) != 0)
        why << std::hex << "the record after OK (colour " << after.color << ", view " << after.view << ", display "
            << after.display_model << ") is not what the dialog showed (colour " << s[0] << ", view " << s[1]
            << ", display " << s[2] << ")\n";
    return why.str();
}

const StressHooks kColorPickerHooks = [] {
    StressHooks h;
    h.no_bitmap = true;
    h.own_fields = {{offsetof(QvColorParams, palette), sizeof(QVHPALETTE)}};
    h.observe = ObserveColorPicker;
    h.check = CheckColorPicker;
    h.dispose = DisposePalette;
    h.nested = true;       // the view menu and the context menus
    h.rich_clicks = true;  // right clicks open the context menus
    h.max_actions = 16;
    return h;
}();

}  // namespace

StressDialog ColorPickerRow()
{
    return StressDialog{"Color",
                        sizeof(QvColorParams),
                        MakeColorPicker,
                        [](void* r) { return Q_DlgColor(nullptr, static_cast<QvColorParams*>(r)); },
                        offsetof(QvColorParams, flags),
                        0,
                        {},
                        nullptr,
                        nullptr,
                        {},
                        &kColorPickerHooks};
}

}  // namespace qvdlg::stress
