// Sections: construction and record; initialisation and layout; the lists' choices; the
// palette file; conversion and OK.
#include "qvdlg/dialogs/color_res/color_res_dialog.h"

#include <cstring>

#include "platform/commdlg/file_dialog.h"
#include "platform/core/paint.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_defs.h"
#include "platform/dialog/dialog_manager.h"
#include "platform/framework/data_exchange.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_defs.h"
#include "qvdlg/dialogs/color_res/builtin_palettes.h"
#include "qvdlg/dialogs/color_res/palette_file_reader.h"
#include "qvdlg/framework/kernel_texts.h"
#include "qvdlg/resources/color_res_resources.h"
#include "qvtoolkit/qvkernel.h"

namespace qvdlg {

using namespace qvp;
using namespace qvdlg::color_res;

namespace {

// The parent's client coordinates are what SetWindowPos expects for a child window, so the screen
// rectangle is mapped to them. A RECT is laid out as two POINTs, hence the cast and the count of
// 2.
RECT ChildRect(HWND child)
{
    RECT r{};
    ::qvp::GetWindowRect(child, &r);
    MapWindowPoints(nullptr, ::qvp::GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Without a screen DC the depth counts as 32, which keeps the normal two previews. A depth of 8
// answers true, 16 answers false.
bool ScreenHasPalette()
{
    const HDC screen = GetDC(nullptr);
    const int bits = screen ? GetDeviceCaps(screen, BITSPIXEL) : 32;
    if (screen)
        ReleaseDC(nullptr, screen);
    return bits <= 8;
}

// Only the ends are trimmed, spaces inside a path stay. For "  x.pal " first is 2 and the last
// kept position 6, so 6 - 2 + 1 = 5 characters remain. A text of nothing but white space gives an
// empty string.
std::string Trimmed(const std::string& s)
{
    const char* space = " \t\r\n";
    const size_t first = s.find_first_not_of(space);
    return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(space) - first + 1);
}

// Returns the new item's index, or the negative answer of AddString, in which case no data is
// attached. The choice handlers read this data back, not the text.
int AddItem(const fw::ComboBoxObject& list, int string, uint32_t data)
{
    const int i = list.AddString(KernelText(string).c_str());
    if (i >= 0)
        list.SetItemData(i, data);
    return i;
}

uint32_t DataAt(const fw::ComboBoxObject& list, int i) { return static_cast<uint32_t>(list.GetItemData(i)); }

// True for 200 to 203. The other palette items carry conversion flag values (1, 2, 8, 64) as their
// data, so this range test tells the two sorts apart.
bool IsUserPaletteKind(uint32_t data) { return data >= kFirstBuiltInKind && data <= static_cast<uint32_t>(kFileKind); }

}  // namespace

// ---- Construction and record -----------------------------------------------------------------

CQVColorResDialog::CQVColorResDialog(UINT template_id, fw::WindowObject* parent, QvBitmap* host_bitmap,
                                     int32_t help_id)
    : CQVProcessingDialog(template_id, parent, host_bitmap, help_id)
{
    // A bitmap without an allocated image is not kept, so a null host_ means both "no depth to
    // fall back on" and "nothing to convert on OK".
    if (host_bitmap && (host_bitmap->flags & QV_FLAG_ALLOCATED))
        host_ = host_bitmap;
    SetTemplate(&kColorResTemplate);
    before_label_id_ = kBeforeLabel;
    after_label_id_ = kAfterLabel;
}

int32_t CQVColorResDialog::ReadRecord(const void* record)
{
    QvColorResParams r;
    std::memcpy(&r, record, sizeof r);  // the host's record need not be aligned
    bpp_ = r.bits_per_pixel;
    set_zoom_choice(r.zoom);
    record_flags_ = r.flags;
    options_ = r.options;
    return 1;
}

// Writes four fields and leaves the rest of the record as the host filled it. They are copied
// bytewise by offset because the record may be unaligned.
int32_t CQVColorResDialog::WriteRecord(void* record)
{
    auto* bytes = static_cast<unsigned char*>(record);
    const auto put = [bytes](size_t offset, const auto& value) { std::memcpy(bytes + offset, &value, sizeof value); };
    put(offsetof(QvColorResParams, zoom), int32_t{zoom_choice()});
    put(offsetof(QvColorResParams, bits_per_pixel), bpp_);
    put(offsetof(QvColorResParams, conversion_flags), CurrentConversion().flags);
    // Only a successful call hands a palette out: the export duplicates it then, and the
    // dialog's own is deleted with the dialog, so a failed call must not leave it behind.
    const QVHPALETTE palette = processing_result_ == 1 ? ChosenUserPalette() : nullptr;
    put(offsetof(QvColorResParams, palette), palette);
    return processing_result_;
}

// ---- Initialisation and layout ---------------------------------------------------------------

void CQVColorResDialog::DoDataExchange(fw::DataExchange& dx)
{
    // The Fill functions and EnableForDepth work through these objects, so the controls must be
    // bound before OnInitDialog gets to them.
    fw::ExchangeControl(dx, kBitsList, bits_list_);
    fw::ExchangeControl(dx, kDitherList, dither_list_);
    fw::ExchangeControl(dx, kPaletteList, palette_list_);
    fw::ExchangeControl(dx, kByteOrderList, byte_order_list_);
    fw::ExchangeControl(dx, kOpenFileButton, open_file_);
    fw::ExchangeControl(dx, IDOK, ok_);
    fw::ExchangeControl(dx, IDCANCEL, cancel_);
}

// The depth has to be settled first: it decides which items the palette and byte-order lists get,
// and whether a user palette counts. The lists come before ShowByteOrder and the layout is
// finished last.
bool CQVColorResDialog::OnInitDialog()
{
    CQVProcessingDialog::OnInitDialog();
    // The base initialisation can already have ended the dialog, in which case there are no
    // controls to fill.
    if (!hwnd() || IsDialogEnded(hwnd()))
        return true;
    // A record with an unsupported depth, such as 0 or 10, starts from the depth of the host's
    // image.
    if (!IsValidBitsPerPixel(bpp_) && host_)
        bpp_ = host_->bits_per_pixel;
    FillBitsList();
    EnableForDepth();
    FillDitherList();
    FillPaletteList();
    FillByteOrderList();
    SetupFlags(record_flags_, kFlagBits);
    if (ScreenHasPalette())
        PlaceSinglePreview();
    ShowByteOrder();
    open_file_.ShowWindow((record_flags_ & kFlagOpenFile) ? SW_SHOW : SW_HIDE);
    FinishLayout();
    return true;
}

void CQVColorResDialog::LoadTexts()
{
    const auto set = [this](int id, int number) { SetDlgItemText(hwnd(), id, KernelText(number).c_str()); };
    qvp::SetWindowText(hwnd(), KernelText(kTitleString).c_str());
    set(IDOK, text::kOk);
    set(IDCANCEL, text::kCancel);
    set(IDHELP, text::kHelp);
    set(kBeforeLabel, text::kBefore);
    set(kAfterLabel, text::kAfter);
    set(kBitsLabel, kBitsLabelString);
    set(kDitherLabel, kDitherLabelString);
    set(kPaletteLabel, kPaletteLabelString);
    set(kByteOrderLabel, kByteOrderLabelString);
    set(kOpenFileButton, kOpenFileString);
}

// Selects the item equal to bpp_. When the mask does not offer that depth, nothing is selected and
// bpp_ keeps its value.
void CQVColorResDialog::FillBitsList()
{
    bits_list_.ResetContent();
    for (const Option& o : kOptions)
        if (o.list == List::bits && (options_ & o.mask)) {
            const int i = AddItem(bits_list_, o.string, o.data);
            if (static_cast<int32_t>(o.data) == bpp_)
                bits_list_.SetCurSel(i);
        }
}

void CQVColorResDialog::FillDitherList()
{
    dither_list_.ResetContent();
    for (const Option& o : kOptions)
        if (o.list == List::dithering && (options_ & o.mask))
            AddItem(dither_list_, o.string, o.data);
    // With a mask that offers only 0x8000 the sole item carries 0x10000, and that becomes
    // dithering_. An empty list leaves dithering_ at its earlier value.
    if (dither_list_.GetCount() > 0) {
        dither_list_.SetCurSel(0);
        dithering_ = DataAt(dither_list_, 0);
    }
}

void CQVColorResDialog::FillPaletteList()
{
    palette_list_.ResetContent();
    // Stays -1 when the mask does not offer the web palette, which turns KeepWebPaletteForDepth
    // off.
    web_position_ = -1;
    for (const Option& o : kOptions)
        if (o.list == List::palette && (options_ & o.mask)) {
            const int i = AddItem(palette_list_, o.string, o.data);
            if (o.data == kWebPalette)
                web_position_ = i;
        }
    // The item is added first and deleted afterwards so that web_position_ records its place for a
    // later return to 8 bits. With all seven items offered that place is 2, after the items 1 and
    // 2.
    if (bpp_ <= 7 && web_position_ >= 0)
        palette_list_.DeleteString(web_position_);
    if (palette_list_.GetCount() > 0) {
        palette_list_.SetCurSel(0);
        // Passing false takes over the value of the first item without asking for a preview.
        OnPaletteChosen(false);
    }
}

// Two items are added unconditionally, so selecting index 0 needs no check for an empty list. The
// grey item goes last, where KeepGrayByteOrderForDepth looks for it.
void CQVColorResDialog::FillByteOrderList()
{
    byte_order_list_.ResetContent();
    for (const ByteOrderItem& b : kByteOrders)
        AddItem(byte_order_list_, b.string, b.data);
    if (bpp_ == 16 && !(options_ & kNoGrayByteOrder))
        AddItem(byte_order_list_, kGrayByteOrder.string, kGrayByteOrder.data);
    byte_order_list_.SetCurSel(0);
    byte_order_ = DataAt(byte_order_list_, 0);
}

// Dithering and palettes apply up to 8 bits per pixel, byte order above that, so exactly one of
// the two groups is enabled.
void CQVColorResDialog::EnableForDepth()
{
    const bool indexed = bpp_ <= 8;
    dither_list_.EnableWindow(indexed);
    palette_list_.EnableWindow(indexed);
    open_file_.EnableWindow(indexed);
    byte_order_list_.EnableWindow(!indexed);
}

void CQVColorResDialog::ShowByteOrder()
{
    // Without this record flag the visibility of the list and its label is not touched here.
    if (!(record_flags_ & kFlagByteOrder))
        return;
    // At 12 bits CurrentConversion uses fixed flags, so a byte order would have no effect.
    const int show = bpp_ == 12 ? SW_HIDE : SW_SHOW;
    byte_order_list_.ShowWindow(show);
    if (HWND label = GetDlgItem(kByteOrderLabel))
        qvp::ShowWindow(label, show);
}

// On a palette screen two pictures would fight over the colours: one enlarged After preview
// covers both preview areas and their labels.
void CQVColorResDialog::PlaceSinglePreview()
{
    const HWND before = GetDlgItem(kBeforePlaceholder), after = GetDlgItem(kAfterPlaceholder);
    const HWND after_label = GetDlgItem(kAfterLabel);
    if (!before || !after || !after_label)
        return;
    // The joint area runs from the top left of the Before placeholder to the right edge of the
    // After placeholder and the bottom of the After label. With b.left 10 and a.right 310 it is
    // 300 wide.
    const RECT b = ChildRect(before), a = ChildRect(after), l = ChildRect(after_label);
    for (CQVImageViewer* v : {&before_viewer(), &after_viewer()})
        SetWindowPos(v->hwnd(), nullptr, b.left, b.top, a.right - b.left, l.bottom - b.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    // Changes the stacking order only; the two SWP_NOMOVE and SWP_NOSIZE flags make the zeros
    // count for nothing.
    SetWindowPos(after_viewer().hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    qvp::ShowWindow(before_viewer().hwnd(), SW_HIDE);
    qvp::ShowWindow(after_label, SW_HIDE);
    if (HWND before_label = GetDlgItem(kBeforeLabel))
        qvp::ShowWindow(before_label, SW_HIDE);
    after_viewer().SetPaletteInBackground(false);
    single_preview_ = true;
}

// ---- The lists' choices ----------------------------------------------------------------------

bool CQVColorResDialog::OnCommand(WPARAM wp, LPARAM lp)
{
    // The low word of wp is the control and the high word its notification. Whatever is not
    // handled here, OK and Cancel included, goes on to the base class.
    const int id = LOWORD(wp);
    const unsigned code = HIWORD(wp);
    if (code == CBN_SELCHANGE) {
        switch (id) {
        case kBitsList: OnBitsChosen(); return true;
        case kDitherList: OnDitherChosen(); return true;
        case kPaletteList: OnPaletteChosen(true); return true;
        case kByteOrderList: OnByteOrderChosen(); return true;
        default: break;
        }
    }
    if (id == kOpenFileButton && code == BN_CLICKED) {
        OnOpenPaletteFile();
        return true;
    }
    return CQVProcessingDialog::OnCommand(wp, lp);
}

// Brings everything that hangs on the depth into line before a preview is requested, so the
// conversion never sees a half-changed state. The palette value is renewed before the two Keep
// functions, which may replace a selection that the new depth does not allow.
void CQVColorResDialog::OnBitsChosen()
{
    const int i = bits_list_.GetCurSel();
    if (i < 0)
        return;
    bpp_ = static_cast<int32_t>(DataAt(bits_list_, i));
    EnableForDepth();
    if (bpp_ > 8) {
        // CurrentConversion tests this bit before the depth, so it must be clear above 8 bits.
        // Going from 8 to 24 bits with palette 201 turns 256 into 0; going back reads the
        // selection and gives 256 again.
        palette_value_ &= ~kUserPaletteBit;
    } else if (palette_list_.GetCurSel() >= 0) {
        OnPaletteChosen(false);  // the palette list's choice counts again
    }
    KeepWebPaletteForDepth();
    KeepGrayByteOrderForDepth();
    ShowByteOrder();
    if (bpp_ != last_preview_.bpp)
        RequestRefresh();
}

// The web palette is an 8-bit palette: offered again from 8 bits, taken away below.
void CQVColorResDialog::KeepWebPaletteForDepth()
{
    if (web_position_ < 0)
        return;
    const int count = palette_list_.GetCount();
    // The position alone proves nothing, since another item moves into it once the web palette is
    // deleted. The item's data decides, and the count is tested first to stay inside the list.
    const bool present = web_position_ < count && DataAt(palette_list_, web_position_) == kWebPalette;
    if (bpp_ >= 8 && !present) {
        // Returns the item to its old place, before a file item added in the meantime.
        // OnOpenPaletteFile relies on the file item being the last one.
        const int at = palette_list_.InsertString(web_position_ <= count ? web_position_ : -1,
                                                  KernelText(kWebPaletteString).c_str());
        if (at >= 0)
            palette_list_.SetItemData(at, kWebPalette);
    } else if (bpp_ <= 7 && present) {
        palette_list_.DeleteString(web_position_);
        if (palette_list_.GetCount() > 0) {
            // The choice starts again at the first item, whichever item was selected before the
            // deletion.
            palette_list_.SetCurSel(0);
            OnPaletteChosen(false);
        }
    }
}

void CQVColorResDialog::KeepGrayByteOrderForDepth()
{
    if (options_ & kNoGrayByteOrder)
        return;
    // The grey item can only be the last one. At 16 bits the list holds 4, 0, 128; a change to 24
    // bits finds 128 at index 2 and deletes it.
    const int count = byte_order_list_.GetCount();
    const bool last_is_gray = count > 0 && DataAt(byte_order_list_, count - 1) == kGrayByteOrder.data;
    if (bpp_ == 16 && !last_is_gray) {
        AddItem(byte_order_list_, kGrayByteOrder.string, kGrayByteOrder.data);
    } else if (bpp_ != 16 && last_is_gray) {
        byte_order_list_.DeleteString(count - 1);
        byte_order_list_.SetCurSel(0);
        // The value has to follow the list: a grey order left in byte_order_ would still enter the
        // flags at the new depth.
        byte_order_ = DataAt(byte_order_list_, 0);
    }
}

void CQVColorResDialog::OnDitherChosen()
{
    const int i = dither_list_.GetCurSel();
    if (i < 0)
        return;
    dithering_ = DataAt(dither_list_, i);
    // Choosing the value of the last successful conversion again needs no new preview.
    if (dithering_ != last_preview_.dithering)
        RequestRefresh();
}

void CQVColorResDialog::OnByteOrderChosen()
{
    const int i = byte_order_list_.GetCurSel();
    if (i < 0)
        return;
    byte_order_ = DataAt(byte_order_list_, i);
    if (byte_order_ != last_preview_.byte_order)
        RequestRefresh();
}

// Turns the selected item into a palette value and, for a user palette, a kind. Items 200 to 203
// share the value 256 and differ only in palette_kind_; the others are used as flag values
// directly, leaving palette_kind_ alone.
void CQVColorResDialog::OnPaletteChosen(bool refresh)
{
    const int i = palette_list_.GetCurSel();
    if (i < 0)
        return;
    const uint32_t data = DataAt(palette_list_, i);
    if (IsUserPaletteKind(data)) {
        palette_value_ = kUserPalette;
        palette_kind_ = static_cast<int>(data);
        // The file palette has an object of its own, so it keeps its colours while a built-in one
        // is used and can be chosen again without reading the file.
        if (palette_kind_ != kFileKind)
            UseBuiltInPalette(palette_kind_);
    } else {
        palette_value_ = data;
    }
    if (bpp_ > 8)
        palette_value_ &= ~kUserPaletteBit;
    // No comparison with last_preview_ as in the other handlers: a change from palette 200 to 201
    // leaves the value at 256.
    if (refresh)
        RequestRefresh();
}

// A kind without entries makes Fill return false before it touches the palette.
bool CQVColorResDialog::UseBuiltInPalette(int kind)
{
    return built_in_palette_.Fill(BuiltInPaletteEntries(kind));
}

// ---- The palette file --------------------------------------------------------------------------

void CQVColorResDialog::OnOpenPaletteFile()
{
    // A named string, because the dialog is given only a pointer to its characters and needs them
    // until DoModal returns.
    const std::string filter = KernelText(kFileFilterString);
    FileDialog dialog(true, nullptr, nullptr, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOREADONLYRETURN,
                      filter.c_str(), hwnd());
    if (dialog.DoModal() != IDOK)
        return;
    const std::string path = Trimmed(dialog.GetPathName());
    // ReadPaletteFileInto has already told the user about a refused file. Returning here leaves
    // the list and the current choice as they were.
    if (path.empty() || !ReadPaletteFileInto(hwnd(), path, file_palette_))
        return;
    // One item serves every file opened: a second file refills file_palette_ and the list does not
    // grow.
    if (!file_item_added_) {
        AddItem(palette_list_, kFileItemString, static_cast<uint32_t>(kFileKind));
        file_item_added_ = true;
    }
    palette_list_.SetCurSel(palette_list_.GetCount() - 1);
    // Set without a depth check, as the button that leads here is disabled above 8 bits.
    palette_value_ = kUserPalette;
    palette_kind_ = kFileKind;
    RequestRefresh();
}

// ---- Conversion and OK -------------------------------------------------------------------------

HPALETTE CQVColorResDialog::ChosenUserPalette() const
{
    // Null for the palettes that are named by a flag value alone. The handle stays owned by its
    // PaletteObject, so callers must not delete it.
    if (palette_value_ != kUserPalette)
        return nullptr;
    return palette_kind_ == kFileKind ? file_palette_.handle() : built_in_palette_.handle();
}

// The one place where the choices become conversion arguments. A file palette with dithering
// 0x30000 and byte order 4 gives 0x100 | 0x4 | 0x30000 = 0x30104; palette value 2 with dithering
// 0x10000 gives 0x10002. Above 8 bits the palette and dithering are left out, and 12 bits ignores
// the byte order too.
CQVColorResDialog::Conversion CQVColorResDialog::CurrentConversion() const
{
    Conversion c;
    if (palette_value_ & kUserPaletteBit) {
        c.palette = ChosenUserPalette();
        // The count is passed only for a palette read from a file, whose size varies with the
        // file.
        c.colors = palette_kind_ == kFileKind ? file_palette_.size() : 0;
        c.flags = palette_value_ | byte_order_ | dithering_;
    } else if (bpp_ == 12) {
        c.flags = kTwelveBitFlags;
    } else if (bpp_ > 8) {
        c.flags = byte_order_;
    } else {
        c.flags = palette_value_ | dithering_;
    }
    return c;
}

int32_t CQVColorResDialog::ApplyOperation(BitmapHolder& bitmap)
{
    const Conversion c = CurrentConversion();
    // The holder answers 1 or 0; the preview needs no more than success.
    if (bitmap.ColorResolution(bitmap.Record(), bpp_, c.flags, c.palette, c.colors) != 1)
        return QV_ERR_INV_PARAMETER;
    // Recorded after success only, so that choosing the values of a failed conversion again still
    // requests a preview.
    last_preview_ = {bpp_, dithering_, palette_value_, byte_order_};
    return QV_SUCCESS;
}

void CQVColorResDialog::OnOK()
{
    if (!OkGate())
        return;  // posted again once the running preview has stopped
    // Without the apply flag the image is left alone and processing_result_ keeps its initial 1,
    // so WriteRecord still hands out the choices and the palette.
    if ((record_flags_ & kFlagBits.apply) && host_) {
        // The conversion replaces the host's pixels: the Before viewer lets go of them first.
        before_viewer().ReleaseBitmap(nullptr, false);
        const Conversion c = CurrentConversion();
        // The host's bitmap is both source and destination. The result is kept for WriteRecord,
        // and the dialog ends through OkEnd even when the conversion fails.
        processing_result_ = qvk_color_resolution(host_, host_, QV_BITMAP_RECORD_SIZE, bpp_, c.flags, 0, c.palette,
                                                  c.colors, 0, 0);
    }
    OkEnd();
}

}  // namespace qvdlg
