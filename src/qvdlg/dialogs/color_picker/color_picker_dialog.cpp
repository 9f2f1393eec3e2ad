/*
 * Lets the user choose one colour in one of seven model views or in a list of an image palette's
 * colours, with number fields and swatches beside it. kind_ says which part holds the current
 * colour, and CurrentColor reads it there; display_ says in which model the fields show it. A
 * change in a view or the list reaches the fields through ShowValuesFromColor, and an edited field
 * goes back through TakeColorFromFields, with silent flags set during the dialog's own writes.
 * ReadRecord must run before OnInitDialog, which relies on the colour, flags and palette it
 * stores.
 */
#include "qvdlg/dialogs/color_picker/color_picker_dialog.h"

#include <algorithm>
#include <vector>

#include "platform/controls/combobox/combobox_defs.h"
#include "platform/controls/wide_text.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/paint.h"
#include "platform/core/styles.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/dialog/dialog_manager.h"
#include "platform/framework/data_exchange.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"
#include "platform/menu/menu_api.h"
#include "platform/menu/menu_tracker.h"
#include "qvdlg/api/call_frame.h"
#include "qvdlg/color/color_views.h"
#include "qvdlg/dialogs/color_picker/picker_flags.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvdlg/resources/color_picker_resources.h"
#include "qvdlg/resources/library_resources.h"
#include "qvdlgkernel/qvdlgkernel.h"
#include "qvtoolkit/qvdisplay.h"
#include "qvtoolkit/qvkernel.h"

namespace qvdlg {

using namespace qvp;
using namespace picker;
using color::ViewKind;

namespace {

constexpr int kViewWidthDu = 135, kViewHeightDu = 125;

// The control identifier of each view kind (index = kind).
constexpr int kViewIds[8] = {0, 5000, 5001, 5002, 5003, 5004, 5006, 5005};
// Menu commands of each kind: view menu 3302 and the context menu's "Color Model".
constexpr int kViewCommands[8] = {0, kViewHue, kViewBrightness, kViewWheel, kViewRgb, kViewCmyk, kViewLab, kViewCmy};
constexpr int kModelCommands[8] = {0, kModelHue, kModelBrightness, kModelWheel, kModelRgb, kModelCmyk, kModelLab,
                                   kModelCmy};
// The context menu's "Color Display" command of each display model (index = model).
constexpr int kDisplayCommands[8] = {0, kDisplayRgb, kDisplayCmy, kDisplayCmyk, kDisplayHsb, kDisplayHls, 0, kDisplayLab};

// Both menus lead to the same view switch, so a command is looked up in both tables. The search
// starts at 1 because entry 0 is no view, and 0 is also the answer for a command that belongs to
// neither menu.
int KindOfCommand(int command)
{
    for (int kind = 1; kind <= 7; ++kind)
        if (kViewCommands[kind] == command || kModelCommands[kind] == command)
            return kind;
    return 0;
}

int DisplayOfCommand(int command)
{
    // Model 6 has no command and holds 0 in the table. Without the test for 0, a command number of
    // 0 would be taken for that model.
    for (int model = 1; model <= 7; ++model)
        if (kDisplayCommands[model] != 0 && kDisplayCommands[model] == command)
            return model;
    return 0;
}

// A pre-rendered model picture of the kernel for the picker's view size, freed with it.
class KernelPicture {
public:
    explicit KernelPicture(int model)
    {
        // A width above 0 marks a picture that has to be freed. After a failed load the record is
        // cleared, so that the destructor frees nothing and get() returns null whatever the call
        // left behind.
        if (qvdk_load_picker_model_picture(&bitmap_, model) != QV_SUCCESS)
            bitmap_ = QvBitmap{};
    }
    ~KernelPicture()
    {
        if (bitmap_.width > 0)
            qvk_free_bitmap(&bitmap_);
    }
    // A copy would hold the same bitmap record, and both destructors would free it.
    KernelPicture(const KernelPicture&) = delete;
    KernelPicture& operator=(const KernelPicture&) = delete;
    const QvBitmap* get() const { return bitmap_.width > 0 ? &bitmap_ : nullptr; }

private:
    QvBitmap bitmap_{};
};

HPALETTE CopyOfPalette(HPALETTE source)
{
    const UINT count = source ? GetPaletteEntries(source, 0, 0, nullptr) : 0;
    // An empty palette has to be turned away before the size is computed, since count - 1 is
    // unsigned and would wrap.
    if (count == 0 || count > 1024)
        return nullptr;
    // LOGPALETTE already contains one entry, so count - 1 more are added. With 4-byte entries, a
    // palette of 256 colours needs 255 * 4 = 1020 bytes beyond the structure.
    std::vector<uint8_t> block(sizeof(LOGPALETTE) + (count - 1) * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(count);
    if (GetPaletteEntries(source, 0, count, lp->palPalEntry) != count)
        return nullptr;
    // The new palette belongs to the caller; here the dialog keeps it in image_palette_ and
    // deletes it in its destructor.
    return CreatePalette(lp);
}

}  // namespace

// ---- Construction and the record --------------------------------------------------------

CQVColorPickerDialog::CQVColorPickerDialog(fw::WindowObject* parent)
    : CQVBaseDialog(kTemplateId, parent, kHelpId)
{
    SetTemplate(&kColorPickerTemplate);
    // The status callback in force is saved and switched off before the first kernel picture is
    // loaded, and the destructor puts it back. The callback is shared state, so pickers whose
    // lifetimes overlap must be destroyed in the reverse order of their construction.
    qvk_set_status_callback(nullptr, nullptr, &saved_callback_, &saved_user_data_);
    // These pictures are locals and are freed when the constructor ends, so the pointers handed to
    // the views are valid only until then. A picture that could not be loaded is passed as null.
    const KernelPicture brightness(QVDK_MODEL_HSB_BRIGHTNESS), wheel(QVDK_MODEL_HSB_WHEEL), rgb(QVDK_MODEL_RGB),
        cmy(QVDK_MODEL_CMY), cmyk(QVDK_MODEL_CMYK);
    views_[color::kViewHsbHue] = std::make_unique<CQVHsbHueView>(kViewWidthDu, kViewHeightDu);
    views_[color::kViewHsbBrightness] =
        std::make_unique<CQVHsbBrightnessView>(kViewWidthDu, kViewHeightDu, brightness.get());
    views_[color::kViewHsbWheel] = std::make_unique<CQVHsbWheelView>(kViewWidthDu, kViewHeightDu, wheel.get());
    views_[color::kViewRgb] = std::make_unique<CQVRGBView>(kViewWidthDu, kViewHeightDu, rgb.get());
    views_[color::kViewCmyk] = std::make_unique<CQVCMYKView>(kViewWidthDu, kViewHeightDu, cmyk.get());
    views_[color::kViewLab] = std::make_unique<CQVLabView>(kViewWidthDu, kViewHeightDu);
    views_[color::kViewCmy] = std::make_unique<CQVCMYView>(kViewWidthDu, kViewHeightDu, cmy.get());
    list_.SetMultipleSelection(false);
    list_.SetDragging(false);
}

CQVColorPickerDialog::~CQVColorPickerDialog()
{
    // The views go first and the saved callback is restored last, so the dialog's own cleanup
    // still runs without a status callback.
    for (auto& v : views_)
        v.reset();
    if (list_.hwnd())
        list_.DestroyWindow();
    if (image_palette_)
        DeleteObject(image_palette_);
    qvk_set_status_callback(saved_callback_, saved_user_data_, nullptr, nullptr);
}

CQVColorModelView* CQVColorPickerDialog::view(int kind) const
{
    // Any kind outside 1 .. 7 gives null, so callers can pass kind_ without checking it first.
    return kind >= 1 && kind <= 7 ? views_[static_cast<size_t>(kind)].get() : nullptr;
}

int32_t CQVColorPickerDialog::ReadRecord(const void* record)
{
    const auto r = api::RecordField<QvColorParams>(record, 0);
    // The top byte is dropped, leaving 0x00BBGGRR. The old swatch keeps showing old_color_, while
    // initial_color_ is what the views start with.
    old_color_ = initial_color_ = r.color & 0x00FFFFFFu;
    flags_ = r.flags;
    kind_ = ChooseViewKind(r.view, flags_);
    display_flag_ = r.display_model;
    // The dialog works on its own copy, so it can delete image_palette_ without touching the
    // palette the host passed in.
    if (r.palette)
        image_palette_ = CopyOfPalette(reinterpret_cast<HPALETTE>(r.palette));
    applied_ = true;
    return 1;
}

int32_t CQVColorPickerDialog::WriteRecord(void* record)
{
    api::SetRecordField(record, offsetof(QvColorParams, color), CurrentColor());
    api::SetRecordField(record, offsetof(QvColorParams, view), ViewFlagAfterOk(kind_));
    api::SetRecordField(record, offsetof(QvColorParams, display_model), static_cast<int32_t>(DisplayBitOfModel(display_)));
    return 1;
}

QVCOLORREF CQVColorPickerDialog::CurrentColor() const
{
    if (kind_ == color::kViewPalette) {
        const std::vector<int>& selected = const_cast<CQVColorListCtrl&>(list_).selection();
        // With nothing selected the result is 0, which is black. Otherwise the first selected
        // entry counts; the list is set to single selection in the constructor.
        return selected.empty() ? 0 : list_.GetColor(selected.front()) & 0x00FFFFFFu;
    }
    // The views keep their colour after their windows are gone (the record is written then).
    const CQVColorModelView* v = view(kind_);
    // The initial colour stands in when kind_ names no view.
    return v ? v->GetPackedColor() : initial_color_;
}

// ---- Initialisation ----------------------------------------------------------------------

void CQVColorPickerDialog::DoDataExchange(fw::DataExchange& dx)
{
    for (size_t i = 0; i < fields_.size(); ++i)
        fw::ExchangeControl(dx, kFields[i], fields_[i]);
    fw::ExchangeControl(dx, kViewButton, view_button_);
}

void CQVColorPickerDialog::LoadTexts()
{
    qvp::SetWindowText(hwnd(), KernelText(24).c_str());
    SetDlgItemText(hwnd(), IDOK, KernelText(text::kOk).c_str());
    SetDlgItemText(hwnd(), IDCANCEL, KernelText(text::kCancel).c_str());
    SetDlgItemText(hwnd(), kHelp, KernelText(text::kHelp).c_str());
    SetDlgItemText(hwnd(), kNameCaption, KernelText(25).c_str());
}

bool CQVColorPickerDialog::OnInitDialog()
{
    CQVBaseDialog::OnInitDialog();
    // The base may have ended the dialog during its initialisation; no views or list are created
    // then.
    if (ended_at_init())
        return true;
    fields_[3].SetRange(0, qvdk_component_limit(QVDK_LIMIT_BLACK_MAX));
    for (CQVValueCombo& f : fields_)
        f.SetFlags(CQVValueCombo::kFlagNotifyOnRelease);
    view_button_.SetStyleEx(view_button_.GetStyleEx() | ext::BBS_DROPDOWN | ext::BBS_NODROPDOWNARROW);
    if (flags_ & kFlagContextHelp)
        SetWindowLong(hwnd(), GWL_EXSTYLE, GetWindowLong(hwnd(), GWL_EXSTYLE) | WS_EX_CONTEXTHELP);

    // The views at the view area's top-left corner, hidden.
    RECT area{};
    ::qvp::GetWindowRect(GetDlgItem(kViewArea), &area);
    // The view area's rectangle is in screen coordinates, while child windows are placed in client
    // coordinates, hence the conversion. The image list further down uses the same corner.
    POINT corner{area.left, area.top};
    ScreenToClient(hwnd(), &corner);
    for (int kind = 1; kind <= 7; ++kind) {
        CQVColorModelView& v = *views_[static_cast<size_t>(kind)];
        // A view whose window cannot be created is kept without one. SwitchView later refuses such
        // a view, and the check after the loop moves kind_ to the hue view if the wanted view is
        // among them.
        if (v.Create(corner, hwnd(), kViewIds[kind], initial_color_) == 1)
            v.ShowWindow(SW_HIDE);
    }
    if (!view(kind_) || !view(kind_)->hwnd())
        kind_ = color::kViewHsbHue;

    // This sets display_, which LayOutOptionalControls needs for the captions, ranges and numbers
    // of the fields, so it has to come before that call.
    FillDisplayCombo();

    if (HasImageList()) {
        for (CQVValueCombo& f : fields_)
            f.EnableWindow(false);
        // The list takes the pixel size of the first view, so it covers the same rectangle that a
        // view would.
        const SIZE size = views_[1]->pixel_size();
        const RECT r{corner.x, corner.y, corner.x + size.cx, corner.y + size.cy};
        if (list_.Create(r, hwnd(), kImageList, "Image Colors")) {
            const UINT count = GetPaletteEntries(image_palette_, 0, 0, nullptr);
            std::vector<PALETTEENTRY> entries(count);
            GetPaletteEntries(image_palette_, 0, count, entries.data());
            std::vector<QVCOLORREF> colors;
            // Colours are added in palette order, so an index in the list is also a palette index.
            // The selection below depends on this when it passes the nearest palette index to the
            // list.
            for (const PALETTEENTRY& e : entries) colors.push_back(qvdk_pack_rgb(e.peRed, e.peGreen, e.peBlue));
            list_.SetColors(colors.data(), 0, static_cast<int>(colors.size()) - 1);
            // The mode changes only once the list exists; if its creation fails, kind_ goes on
            // naming a view and the colour is still read from there.
            kind_ = color::kViewPalette;
            const UINT nearest = GetNearestPaletteIndex(image_palette_, initial_color_);
            if (nearest != CLR_INVALID)
                list_.Select(static_cast<int>(nearest));
        }
    }
    // The layout reads the colour through kind_, so the choice between view and list, and the
    // list's first selection, must be settled by now.
    LayOutOptionalControls();
    if (!help_callback())
        CentreButtonsWithoutHelp();
    CenterWindow();
    return true;
}

void CQVColorPickerDialog::FillDisplayCombo()
{
    const HWND combo = GetDlgItem(kDisplayCombo);
    for (const DisplayEntry& e : kDisplayEntries) {
        // Models the flags do not offer are left out, so a position in the combo says nothing
        // about the model. The model number is therefore stored as item data, at the index that
        // CB_ADDSTRING returned.
        if (!Offers(DisplayBitOfModel(e.model)))
            continue;
        const auto index = ::qvp::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(KernelText(e.text).c_str()));
        ::qvp::SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), e.model);
    }
    const int wanted = DisplayModelOfBit(static_cast<uint32_t>(display_flag_));
    const auto count = static_cast<int>(::qvp::SendMessage(combo, CB_GETCOUNT, 0, 0));
    // If the wanted model was not offered, the first entry stays selected and decides display_.
    // With an empty combo there is no item data to read, and RGB is used.
    int selected = 0;
    for (int i = 0; i < count; ++i)
        if (static_cast<int>(::qvp::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == wanted)
            selected = i;
    ::qvp::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    display_ = count > 0 ? static_cast<int>(::qvp::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0))
                         : color::kDisplayRgb;
}

void CQVColorPickerDialog::LayOutOptionalControls()
{
    const int optional[] = {kOldSwatch, kNewSwatch, kNameCaption, kNameBox, kViewButton, kDisplayCombo,
                            kCaptions[0], kCaptions[1], kCaptions[2], kCaptions[3],
                            kFields[0], kFields[1], kFields[2], kFields[3]};
    // Everything optional is hidden first and then shown by flag, so the result does not depend on
    // what the template shows at the start.
    for (int id : optional)
        qvp::ShowWindow(GetDlgItem(id), SW_HIDE);
    auto show = [&](int id) { qvp::ShowWindow(GetDlgItem(id), SW_SHOW); };
    if (Offers(kFlagOldSwatch)) show(kOldSwatch);
    if (Offers(kFlagNewSwatch)) show(kNewSwatch);
    if (Offers(kFlagName)) show(kNameCaption), show(kNameBox);
    if (Offers(kViewBits)) show(kViewButton);
    // The fields always hold the colour; they are shown when a display model is offered.
    if (kind_ != color::kViewPalette)
        views_[static_cast<size_t>(kind_)]->SetColor(color::Unpack(initial_color_));
    ApplyDisplayModel();
    if (Offers(kDisplayBits)) {
        for (int i = 0; i < 4; ++i) show(kCaptions[i]), show(kFields[i]);
        show(kDisplayCombo);
    }
    if (kind_ == color::kViewPalette)
        list_.ShowWindow(SW_SHOW);
    else
        views_[static_cast<size_t>(kind_)]->ShowWindow(SW_SHOW);
    ShowName(CurrentColor());
}

void CQVColorPickerDialog::CentreButtonsWithoutHelp()
{
    const HWND ok = GetDlgItem(IDOK), cancel = GetDlgItem(IDCANCEL);
    qvp::ShowWindow(GetDlgItem(kHelp), SW_HIDE);
    RECT a{}, b{};
    ::qvp::GetWindowRect(ok, &a);
    ::qvp::GetWindowRect(cancel, &b);
    POINT pa{a.left, a.top}, pb{b.left, b.top};
    ScreenToClient(hwnd(), &pa);
    ScreenToClient(hwnd(), &pb);
    // The space between the buttons is kept while the pair is centred. With two buttons 75 wide, a
    // gap of 6 and a client width of 300, the total is 156, OK goes to x = 72 and Cancel to 72 +
    // 75 + 6 = 153.
    const int gap = pb.x - (pa.x + (a.right - a.left));
    const int total = (a.right - a.left) + gap + (b.right - b.left);
    const RECT client = GetClientRect();
    const int left = (client.right - total) / 2;
    SetWindowPos(ok, nullptr, left, pa.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(cancel, nullptr, left + (a.right - a.left) + gap, pb.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- Value fields ------------------------------------------------------------------------

std::array<int, 4> CQVColorPickerDialog::FieldValues() const
{
    return {fields_[0].GetValue(), fields_[1].GetValue(), fields_[2].GetValue(), fields_[3].GetValue()};
}

void CQVColorPickerDialog::SetFieldsSilently(const std::array<int, 4>& values)
{
    for (size_t i = 0; i < fields_.size(); ++i) {
        // Silent mode is on just while the value is written. Otherwise a reported change would
        // reach OnNotify, and TakeColorFromFields would send half-updated fields back to the view
        // as a new colour.
        fields_[i].SetFlags(CQVValueCombo::kFlagSilent | CQVValueCombo::kFlagNotifyOnRelease);
        fields_[i].SetValue(values[i]);
        fields_[i].SetFlags(CQVValueCombo::kFlagNotifyOnRelease);
    }
}

namespace {

// A colour's numbers in a display model: straight from the record when the view holds that
// model already, otherwise through RGB.
std::array<int, 4> DisplayValues(const ViewColor& c, int model, const color::ColorConverter& convert)
{
    // Taking the record as it stands avoids a round trip that could shift the numbers. An HSB view
    // shown in HSB gives exactly its own hue, saturation and brightness.
    if (model == color::kDisplayHsb)
        if (const auto* hsb = std::get_if<QvdkHSB>(&c)) return {hsb->hue, hsb->saturation, hsb->brightness, 0};
    if (model == color::kDisplayCmyk)
        if (const auto* k = std::get_if<QvdkCMYK>(&c)) return {k->cyan, k->magenta, k->yellow, k->black};
    if (model == color::kDisplayLab)
        if (const auto* lab = std::get_if<QvdkLab>(&c)) {
            const color::LabNumbers n = color::ReadLab(*lab);
            return {n.L, n.a, n.b, 0};
        }
    // The variant can hold any of the view records, so visit picks the matching conversion to RGB.
    // From here on the numbers depend only on that RGB colour and the model.
    const QvdkRGB rgb = std::visit([&](const auto& record) { return convert.ToRgb(record); }, c);
    switch (model) {
    case color::kDisplayCmy: {
        const auto v = convert.Convert<QvdkCMY>(rgb);
        return {v.cyan, v.magenta, v.yellow, 0};
    }
    case color::kDisplayCmyk: {
        const auto v = convert.Convert<QvdkCMYK>(rgb);
        return {v.cyan, v.magenta, v.yellow, v.black};
    }
    case color::kDisplayHsb: {
        const auto v = convert.Convert<QvdkHSB>(rgb);
        return {v.hue, v.saturation, v.brightness, 0};
    }
    case color::kDisplayHls: {
        const auto v = convert.Convert<QvdkHLS>(rgb);
        return {v.hue, v.lightness, v.saturation, 0};
    }
    case color::kDisplayLab: {
        const color::LabNumbers n = color::ReadLab(convert.Convert<QvdkLab>(rgb));
        return {n.L, n.a, n.b, 0};
    }
    default:
        // RGB and any model without a case of its own end here. The fourth number is 0 in every
        // model except CMYK, the one that uses the fourth field.
        return {rgb.red, rgb.green, rgb.blue, 0};
    }
}

// The fields' numbers as the record of a display model, turned into the record a view of
// `kind` takes (the same record when the models agree, otherwise through RGB).
ViewColor RecordForView(const std::array<int, 4>& v, int model, int kind, const color::ColorConverter& convert,
                        const color::ComponentLimits& limits)
{
    QvdkRGB rgb{};
    switch (model) {
    case color::kDisplayCmy: rgb = convert.ToRgb(QvdkCMY{0, v[0], v[1], v[2]}); break;
    case color::kDisplayCmyk: {
        const QvdkCMYK cmyk{0, v[0], v[1], v[2], v[3]};
        // When the view takes the same model, the numbers are passed on before any conversion, so
        // what was typed is exactly what the view gets. The HSB and Lab cases do the same.
        if (kind == color::kViewCmyk) return cmyk;
        rgb = convert.ToRgb(cmyk);
        break;
    }
    case color::kDisplayHsb: {
        const QvdkHSB hsb{0, v[0], v[1], v[2]};
        // The hue, brightness and wheel views are the lowest kinds and all take HSB, so one
        // comparison covers the three. A new view kind numbered below the wheel would be caught by
        // it as well.
        if (kind <= color::kViewHsbWheel) return hsb;
        rgb = convert.ToRgb(hsb);
        break;
    }
    case color::kDisplayHls: rgb = convert.ToRgb(QvdkHLS{0, v[0], v[1], v[2]}); break;
    case color::kDisplayLab: {
        const QvdkLab lab = color::MakeLab(v[0], v[1], v[2], limits);
        if (kind == color::kViewLab) return lab;
        rgb = convert.ToRgb(lab);
        break;
    }
    default: rgb = QvdkRGB{0, v[0], v[1], v[2]}; break;
    }
    switch (kind) {
    case color::kViewHsbHue:
    case color::kViewHsbBrightness:
    case color::kViewHsbWheel: return convert.Convert<QvdkHSB>(rgb);
    case color::kViewCmyk: return convert.Convert<QvdkCMYK>(rgb);
    case color::kViewLab: return convert.Convert<QvdkLab>(rgb);
    // The RGB and CMY views both receive RGB. HSB fields on a CMY view, for example, are converted
    // to RGB above and returned here unchanged.
    default: return rgb;
    }
}

}  // namespace

void CQVColorPickerDialog::ApplyDisplayModel()
{
    const color::ComponentLimits l = color::KernelLimits();
    const color::DisplayModelInfo* info = color::FindDisplayModel(display_);
    // An unknown model falls back to RGB, and display_ is corrected along with it, so that the
    // ranges, captions and numbers below agree.
    if (!info) {
        display_ = color::kDisplayRgb;
        info = color::FindDisplayModel(display_);
    }
    // These are the ranges for RGB and CMY; the switch replaces them for the other models. The
    // fourth range is 0 .. 0 wherever the model has three components.
    std::array<std::pair<int, int>, 4> ranges{{{0, 255}, {0, 255}, {0, 255}, {0, 0}}};
    switch (display_) {
    case color::kDisplayCmyk: ranges = {{{0, l.cyan_max}, {0, l.magenta_max}, {0, l.yellow_max}, {0, l.black_max}}}; break;
    case color::kDisplayHsb: ranges = {{{0, l.hue_max}, {0, l.saturation_max}, {0, l.brightness_max}, {0, 0}}}; break;
    case color::kDisplayHls: ranges = {{{0, l.hue_max}, {0, l.lightness_max}, {0, l.saturation_max}, {0, 0}}}; break;
    case color::kDisplayLab: ranges = {{{l.l_min, l.l_max}, {l.a_min, l.a_max}, {l.b_min, l.b_max}, {0, 0}}}; break;
    default: break;
    }
    for (size_t i = 0; i < fields_.size(); ++i) {
        // A new range may no longer admit the old number, for instance a negative Lab value when
        // RGB starts at 0. The fields are silent meanwhile, so an adjusted number is not taken for
        // a new colour.
        fields_[i].SetFlags(CQVValueCombo::kFlagSilent | CQVValueCombo::kFlagNotifyOnRelease);
        fields_[i].SetRange(ranges[i].first, ranges[i].second);
        fields_[i].SetFlags(CQVValueCombo::kFlagNotifyOnRelease);
        SetDlgItemText(hwnd(), kCaptions[i], info->captions[i]);
    }
    // The fourth field can be used just for black in CMYK, and not at all beside an image's colour
    // list, where the fields only display.
    fields_[3].EnableWindow(display_ == color::kDisplayCmyk && !HasImageList());
    // This has to follow the new ranges, so that the numbers of the new model are written into
    // fields that accept them.
    ShowValuesFromColor();
}

void CQVColorPickerDialog::ShowValuesFromColor()
{
    const color::ColorConverter convert;
    // The packed colour has 8 bits per channel. It serves the list and views without a window; a
    // live view replaces it with its own record, so that the fields show the view's numbers
    // without that rounding.
    ViewColor c = color::Unpack(CurrentColor());
    if (kind_ != color::kViewPalette && view(kind_) && view(kind_)->hwnd())
        c = view(kind_)->GetColor();
    SetFieldsSilently(DisplayValues(c, display_, convert));
}

void CQVColorPickerDialog::TakeColorFromFields()
{
    if (kind_ == color::kViewPalette) {
        list_.Select(-1);
    } else if (CQVColorModelView* v = view(kind_)) {
        const ViewColor record =
            RecordForView(FieldValues(), display_, kind_, color::ColorConverter(), color::KernelLimits());
        // A colour change reported by the view would run ShowValuesFromColor and overwrite the
        // fields being edited with converted numbers. The flag is cleared again at once, so the
        // user's own changes in the view are still reported.
        v->SetFlags(v->GetFlags() | CQVColorModelView::kFlagSilent);
        v->SetColor(record);
        v->SetFlags(v->GetFlags() & ~CQVColorModelView::kFlagSilent);
    }
    // Since the view stays silent, the swatch and the colour name have to be updated here.
    RepaintNewSwatch();
}

// ---- Swatches and name -------------------------------------------------------------------

void CQVColorPickerDialog::PaintSwatch(const DRAWITEMSTRUCT& item, QVCOLORREF color) const
{
    const RECT r = item.rcItem;
    HDC screen = GetScreenDC();
    // Above 8 bits per pixel the colour can be filled in directly. With fewer, or without a screen
    // DC, the display library paints it from a temporary bitmap.
    if (screen && GetDeviceCaps(screen, BITSPIXEL) > 8) {
        FillSolidRect(item.hDC, r, color & 0x00FFFFFFu);
    } else {
        // Dithered through the display library on palette screens.
        QvBitmap swatch{};
        // An empty or inverted rectangle would give a size of 0 or less, so each side is raised to
        // at least 1. The bitmap is painted and freed only if it could be allocated.
        if (qvk_alloc_bitmap(&swatch, sizeof swatch, 1, std::max(1, static_cast<int>(r.right - r.left)),
                             std::max(1, static_cast<int>(r.bottom - r.top)), 24, QV_ORDER_BGR, nullptr, 1, 0,
                             0) == QV_SUCCESS) {
            qvk_fill_bitmap(&swatch, color);
            const QVRECT dst{r.left, r.top, r.right, r.bottom};
            qvdsp_paint(reinterpret_cast<QVHDC>(item.hDC), &swatch, nullptr, nullptr, &dst, nullptr, SRCCOPY);
            qvk_free_bitmap(&swatch);
        }
    }
    Draw3dRect(item.hDC, r, RGB(0, 0, 0), RGB(0, 0, 0));
}

void CQVColorPickerDialog::OnDrawItem(int id, DRAWITEMSTRUCT* item)
{
    if (item && id == kOldSwatch) {
        PaintSwatch(*item, old_color_);
        return;
    }
    if (item && id == kNewSwatch) {
        // The new swatch asks for the colour each time it is drawn, so a change needs just a
        // repaint and no stored copy.
        PaintSwatch(*item, CurrentColor());
        return;
    }
    CQVBaseDialog::OnDrawItem(id, item);
}

void CQVColorPickerDialog::RepaintNewSwatch()
{
    const HWND swatch = GetDlgItem(kNewSwatch);
    InvalidateRect(swatch, nullptr, FALSE);
    // Painting at once, instead of waiting for the message queue to run empty, lets the swatch
    // follow the colour during a drag.
    UpdateWindow(swatch);
    ShowName(CurrentColor());
}

void CQVColorPickerDialog::ShowName(QVCOLORREF color)
{
    const int32_t length = qvdk_get_color_name_length(color);
    // A colour without a name empties the box, so the name of the previous colour does not remain.
    if (length <= 0) {
        SetDlgItemText(hwnd(), kNameBox, "");
        return;
    }
    // One more character is reserved for the terminator: a name of length 5 gets a buffer of 6,
    // whose last element is set to zero after the call whatever was written there.
    std::vector<wchar_t> name(static_cast<size_t>(length) + 1, L'\0');
    if (qvdk_get_color_name(color, name.data()) == 1) {
        name.back() = L'\0';
        SetDlgItemText(hwnd(), kNameBox, WideToUtf8(name.data()).c_str());
    }
}

// ---- Switching ---------------------------------------------------------------------------

void CQVColorPickerDialog::SwitchView(int kind)
{
    CQVColorModelView* chosen = view(kind);
    // A view that has no window is refused before anything is hidden, so the current view stays
    // visible and kind_ keeps its value.
    if (!chosen || !chosen->hwnd())
        return;
    if (kind_ == color::kViewPalette)
        list_.ShowWindow(SW_HIDE);
    else if (CQVColorModelView* current = view(kind_))
        current->ShowWindow(SW_HIDE);
    // kind_ must change before TakeColorFromFields, which writes into the view that kind_ names.
    // The colour thus travels through the fields: the new view receives the numbers shown there,
    // read in the current display model.
    kind_ = kind;
    chosen->ShowWindow(SW_SHOW);
    TakeColorFromFields();
}

void CQVColorPickerDialog::SwitchDisplay(int model)
{
    // Choosing the model already in use changes nothing, so its fields are not rewritten.
    if (!color::FindDisplayModel(model) || model == display_)
        return;
    display_ = model;
    const HWND combo = GetDlgItem(kDisplayCombo);
    const auto count = static_cast<int>(::qvp::SendMessage(combo, CB_GETCOUNT, 0, 0));
    // The choice may come from the context menu, so the combo is brought into line by searching
    // for the entry whose item data is this model.
    for (int i = 0; i < count; ++i)
        if (static_cast<int>(::qvp::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == model)
            ::qvp::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    ApplyDisplayModel();
}

// ---- Menus -------------------------------------------------------------------------------

HMENU MakeViewMenu(uint32_t flags, int current_kind)
{
    HMENU menu = LoadMenu(LibraryResources(), kViewMenuId);
    HMENU popup = menu ? GetSubMenu(menu, 0) : nullptr;
    if (!popup) {
        if (menu) DestroyMenu(menu);
        return nullptr;
    }
    const std::pair<int, int> texts[] = {{kViewHue, 15}, {kViewWheel, 16}, {kViewBrightness, 17}, {kViewRgb, 18},
                                         {kViewCmy, 19}, {kViewCmyk, 20}, {kViewLab, 21}};
    for (const auto& [command, number] : texts)
        ModifyMenu(popup, static_cast<UINT>(command), MF_BYCOMMAND | MF_STRING, static_cast<uintptr_t>(command),
                   KernelText(number).c_str());
    int offered = 0;
    for (int kind = 1; kind <= 7; ++kind)
        offered += (flags & ViewBitOfKind(kind)) ? 1 : 0;
    // The hue entry is left out of this loop because its removal also concerns the separator below
    // it, which can be reached only by position.
    for (int kind = 2; kind <= 7; ++kind)
        if (!(flags & ViewBitOfKind(kind)))
            DeleteMenu(popup, static_cast<UINT>(kViewCommands[kind]), MF_BYCOMMAND);
    // The template has the hue entry at position 0 and the separator at 1. If only RGB is offered,
    // the loop removes the other five, then hue goes, the separator moves up to position 0 and is
    // removed there, and RGB remains.
    if (!(flags & ViewBitOfKind(color::kViewHsbHue))) {
        DeleteMenu(popup, static_cast<UINT>(kViewHue), MF_BYCOMMAND);
        DeleteMenu(popup, 0, MF_BYPOSITION);  // the separator under it
    } else if (offered == 1) {
        DeleteMenu(popup, 1, MF_BYPOSITION);  // the hue entry alone keeps no separator
    }
    if (current_kind >= 1 && current_kind <= 7)
        CheckMenuItem(popup, static_cast<UINT>(kViewCommands[current_kind]), MF_BYCOMMAND | MF_CHECKED);
    return menu;
}

void CQVColorPickerDialog::ShowViewMenu()
{
    HMENU menu = MakeViewMenu(flags_, kind_);
    if (!menu)
        return;
    RECT button{};
    ::qvp::GetWindowRect(view_button_.hwnd(), &button);
    // The popup opens at the button's top right corner. The chosen entry comes back as a command
    // to this window, where OnCommand switches the view.
    TrackPopupMenu(GetSubMenu(menu, 0), TPM_LEFTALIGN, button.right, button.top, 0, hwnd(), nullptr);
    // Destroying the loaded menu also destroys the popup inside it.
    DestroyMenu(menu);
}

void CQVColorPickerDialog::ShowContextMenu(POINT screen, bool with_views)
{
    HMENU menu = LoadMenu(LibraryResources(), kContextMenuId);
    HMENU popup = menu ? GetSubMenu(menu, 0) : nullptr;
    if (!popup) {
        if (menu) DestroyMenu(menu);
        return;
    }
    CheckMenuItem(popup, static_cast<UINT>(kDisplayCommands[display_]), MF_BYCOMMAND | MF_CHECKED);
    // The list's kind is no index into the command table, so the range is checked before the
    // lookup.
    if (with_views && kind_ >= 1 && kind_ <= 7)
        CheckMenuItem(popup, static_cast<UINT>(kModelCommands[kind_]), MF_BYCOMMAND | MF_CHECKED);
    // The whole submenu goes, because the colour then comes from the image's list and there is no
    // view to change. This comes after the check marks, which are set by command and do not depend
    // on positions.
    if (!with_views)
        DeleteMenu(popup, 1, MF_BYPOSITION);  // "Color Model"
    TrackPopupMenu(popup, TPM_LEFTALIGN, screen.x, screen.y, 0, hwnd(), nullptr);
    DestroyMenu(menu);
}

void CQVColorPickerDialog::OnRButtonUp(UINT flags, POINT pt)
{
    POINT screen = pt;
    // The mouse position arrives in client coordinates, whereas TrackPopupMenu expects screen
    // coordinates.
    ClientToScreen(hwnd(), &screen);
    ShowContextMenu(screen, !HasImageList());
    CQVBaseDialog::OnRButtonUp(flags, pt);
}

// ---- Messages ----------------------------------------------------------------------------

bool CQVColorPickerDialog::OnCommand(WPARAM wp, LPARAM lp)
{
    const int id = LOWORD(wp);
    if (id == kDisplayCombo && HIWORD(wp) == CBN_SELCHANGE) {
        const HWND combo = GetDlgItem(kDisplayCombo);
        const auto index = ::qvp::SendMessage(combo, CB_GETCURSEL, 0, 0);
        // CB_GETCURSEL gives a negative result when nothing is selected; there is no item data to
        // read then.
        if (index >= 0)
            SwitchDisplay(static_cast<int>(::qvp::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0)));
        return true;
    }
    // A menu command carries no window in lp, while a control's notification carries its handle.
    // The test for 0 keeps a control whose identifier equals a command number from switching the
    // model.
    if (const int model = DisplayOfCommand(id); model != 0 && lp == 0) {
        SwitchDisplay(model);
        return true;
    }
    if (const int kind = KindOfCommand(id); kind != 0 && lp == 0) {
        SwitchView(kind);
        return true;
    }
    return CQVBaseDialog::OnCommand(wp, lp);
}

bool CQVColorPickerDialog::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lp);
    if (!hdr)
        return CQVBaseDialog::OnNotify(wp, lp, result);
    const int id = static_cast<int>(hdr->idFrom);
    *result = 0;
    // The seven views have consecutive identifiers, so one range check covers them, whatever order
    // the kinds have.
    if (id >= kFirstViewId && id <= kFirstViewId + 6) {
        if (hdr->code == CQVColorModelView::kNotifyColorChanged) {
            // The view already holds the new colour, so it only has to be shown: the fields first,
            // then the swatch and the name.
            ShowValuesFromColor();
            RepaintNewSwatch();
        } else if (hdr->code == CQVColorModelView::kNotifyRightButtonUp) {
            POINT screen{};
            // The notification header holds no position, so the menu opens where the cursor is
            // now.
            GetCursorPos(&screen);
            ShowContextMenu(screen, true);
        }
        return true;
    }
    if (id == kImageList) {
        if (hdr->code == CQVColorListCtrl::kNotifySelectionChanged) {
            // A new selection changes what CurrentColor returns, and both calls read the colour
            // from there.
            RepaintNewSwatch();
            ShowValuesFromColor();
        } else if (hdr->code == CQVColorListCtrl::kNotifyRightButtonUp) {
            POINT screen{};
            GetCursorPos(&screen);
            ShowContextMenu(screen, false);
        }
        return true;
    }
    // Only a changed value counts: taking the colour again when a field merely loses the
    // focus would round it through the display model (a yellow shown in Lab drifted).
    for (int field : kFields)
        if (id == field && hdr->code == CQVValueCombo::kNotifyValueChanged) {
            TakeColorFromFields();
            return true;
        }
    if (id == kViewButton && hdr->code == CQVBitmapButton::kNotifyDropDown) {
        ShowViewMenu();
        return true;
    }
    return CQVBaseDialog::OnNotify(wp, lp, result);
}

}  // namespace qvdlg
