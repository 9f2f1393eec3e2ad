/*
 * Implements a button that shows a colour swatch and opens a colour picker when dropped down.
 * Drawing, the picker's starting colour and the WM_NOTIFY to the parent all use color_. The
 * control owns one palette copy, used to snap colours to its entries and, on screens of 8 bits a
 * pixel or fewer, to draw. SetColor itself sends nothing; its callers here notify afterwards.
 */
#include "qvdlg/color/color_picker_ctrl.h"

#include <vector>

#include "platform/commdlg/color_dialog.h"
#include "platform/commdlg/commdlg_defs.h"
#include "platform/core/message_api.h"
#include "platform/core/paint.h"
#include "platform/core/styles.h"
#include "platform/core/window_api.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/sys_color.h"

namespace qvdlg {

using namespace qvp;

const fw::RuntimeClass CQVColorPickerCtrl::kClass{"CQVColorPickerCtrl", &CQVBitmapButton::kClass,
                                                  [] { return std::unique_ptr<fw::Object>(new CQVColorPickerCtrl); }};

namespace {

constexpr int kMaxEntries = 256;
constexpr int kContentInset = 4;  // the face's frame and a pixel of face around the swatch

bool LowColorScreen()
{
    HDC screen = GetScreenDC();
    return screen && GetDeviceCaps(screen, BITSPIXEL) <= 8;
}

}  // namespace

CQVColorPickerCtrl::CQVColorPickerCtrl() = default;

CQVColorPickerCtrl::~CQVColorPickerCtrl()
{
    // The window goes while this object is still whole, so messages sent during its destruction
    // still reach these overrides and find a valid palette.
    if (hwnd())
        DestroyWindow();
    if (color_palette_)
        DeleteObject(color_palette_);
}

void CQVColorPickerCtrl::SetUp()
{
    // Runs from both PreSubclassWindow and OnCreate; since bits are only added, a second run
    // changes nothing.
    SetStyleEx(GetStyleEx() | ext::BBS_DROPDOWN | ext::BBS_NODROPDOWNARROW);
    SetWindowLong(hwnd(), GWL_STYLE, GetWindowLong(hwnd(), GWL_STYLE) | WS_TABSTOP);
}

void CQVColorPickerCtrl::PreSubclassWindow()
{
    CQVBitmapButton::PreSubclassWindow();
    SetUp();
}

int CQVColorPickerCtrl::OnCreate(const CREATESTRUCT& cs)
{
    const int result = CQVBitmapButton::OnCreate(cs);
    if (result == 0)
        SetUp();
    return result;
}

// ---- Colour and palettes -----------------------------------------------------------------

QVCOLORREF CQVColorPickerCtrl::Snapped(QVCOLORREF color) const
{
    // kNoColor must leave here untouched: masked below, it would become an ordinary colour.
    if (!snap_ || !color_palette_ || color == kNoColor)
        return color;
    // The mask leaves a plain RGB value, because GDI reads the high byte as a selector for palette
    // references. With a palette of black and white only, 0x202020 snaps to 0.
    const UINT index = GetNearestPaletteIndex(color_palette_, color & 0x00FFFFFFu);
    PALETTEENTRY e{};
    if (index == CLR_INVALID || GetPaletteEntries(color_palette_, index, 1, &e) != 1)
        return color;
    return RGB(e.peRed, e.peGreen, e.peBlue);
}

void CQVColorPickerCtrl::SetColor(QVCOLORREF color, bool repaint)
{
    color_ = Snapped(color);
    if (repaint && hwnd()) {
        Invalidate(false);
        UpdateWindow(hwnd());
    }
}

void CQVColorPickerCtrl::CopyPalette(HPALETTE from)
{
    // The old copy goes first, so a null or empty source leaves no palette, and the source must
    // not be the control's own copy.
    if (color_palette_) {
        DeleteObject(color_palette_);
        color_palette_ = nullptr;
    }
    const UINT count = from ? std::min<UINT>(GetPaletteEntries(from, 0, 0, nullptr), kMaxEntries) : 0;
    if (count == 0)
        return;
    // LOGPALETTE already includes one entry, so 256 colours need 255 more; a count of 0 has
    // returned above, before count - 1 could wrap.
    std::vector<uint8_t> block(sizeof(LOGPALETTE) + (count - 1) * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(count);
    GetPaletteEntries(from, 0, count, lp->palPalEntry);
    color_palette_ = CreatePalette(lp);
}

void CQVColorPickerCtrl::SetPalettes(HPALETTE snap, HPALETTE display)
{
    if (snap && GetPaletteEntries(snap, 0, 0, nullptr) > 0) {
        CopyPalette(snap);
        // Set before SetColor, which reads it to snap the current colour; if the copy failed, the
        // colour stays as it was.
        snap_ = color_palette_ != nullptr;
        SetColor(color_, true);
        NotifyColor();
        return;
    }
    snap_ = false;
    if (display && GetPaletteEntries(display, 0, 0, nullptr) > 0)
        CopyPalette(display);
}

void CQVColorPickerCtrl::SetHelpCallback(QvHelpCallback callback, void* user_data)
{
    help_ = callback;
    help_data_ = user_data;
}

void CQVColorPickerCtrl::NotifyColor()
{
    const HWND parent = hwnd() ? GetParent() : nullptr;
    if (!parent)
        return;
    // The record can live on the stack because SendMessage returns only after the parent has
    // handled it; the parent must copy what it keeps.
    NMCOLORPICKER n{{hwnd(), static_cast<UINT_PTR>(GetDlgCtrlID()), kNotifyColorChanged}, color_};
    ::qvp::SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(n.hdr.idFrom), reinterpret_cast<LPARAM>(&n));
}

// ---- The picker --------------------------------------------------------------------------

QvColorParams CQVColorPickerCtrl::PickerRecord() const
{
    QvColorParams record{};
    record.size = sizeof record;
    record.color = color_;
    record.view = last_view_;
    record.display_model = last_display_;
    // A palette given only for display is withheld; the handle is lent and remains the control's
    // to delete.
    record.palette = snap_ && color_palette_ ? reinterpret_cast<QVHPALETTE>(color_palette_) : nullptr;
    record.flags = kPickerFlags | (context_help_ ? 0x1u : 0u);
    record.help = help_;
    record.help_data = help_data_;
    return record;
}

void CQVColorPickerCtrl::OnDropDown()
{
    QvColorParams record = PickerRecord();
    const HWND owner = hwnd() ? GetParent() : nullptr;
    const int32_t result = Q_DlgColor(reinterpret_cast<QVHWND>(owner), &record);
    if (result == QVDLG_OK) {
        last_view_ = record.view;
        last_display_ = record.display_model;
        color_ = record.color;  // as the picker chose it, not snapped again
        NotifyColor();
        return;
    }
    if (result == QVDLG_CANCEL)
        return;
    // The picker could not be shown: the system colour dialog instead.
    static COLORREF custom[16] = {};
    CHOOSECOLOR cc;
    cc.hwndOwner = owner;
    cc.rgbResult = color_ == kNoColor ? 0 : color_;
    // Being static, these custom colours last between openings and are shared by all controls.
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (ChooseColor(&cc)) {
        SetColor(cc.rgbResult, false);
        NotifyColor();
    }
}

// ---- Drawing -----------------------------------------------------------------------------

void CQVColorPickerCtrl::Layout(const RECT& item, RECT* image, RECT* text, RECT* focus) const
{
    CQVBitmapButton::Layout(item, image, text, focus);
    if (image) {
        *image = item;
        // The base's image rectangle is replaced: the swatch takes the whole item less 4 pixels a
        // side, so 60 by 24 gives 52 by 16.
        InflateRect(image, -kContentInset, -kContentInset);
    }
}

void CQVColorPickerCtrl::DrawImage(HDC dc, const RECT& image, UINT item_state)
{
    RECT r = image;
    if (item_state & ODS_SELECTED)
        OffsetRect(&r, 1, 1);  // the face's pressed offset
    swatch_ = r;
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    if (color_ != kNoColor && !(item_state & ODS_DISABLED)) {
        const RECT inside{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        FillSolidRect(dc, inside, color_ & 0x00FFFFFFu);
    }
}

HPALETTE CQVColorPickerCtrl::SelectDrawingPalette(HDC dc)
{
    if (color_palette_ && LowColorScreen()) {
        // FALSE selects it as a foreground palette; realizing then maps its entries to the
        // screen's before any drawing.
        HPALETTE previous = SelectPalette(dc, color_palette_, FALSE);
        RealizePalette(dc);
        return previous;
    }
    return CQVBitmapButton::SelectDrawingPalette(dc);
}

void CQVColorPickerCtrl::RestoreDrawingPalette(HDC dc, HPALETTE previous)
{
    // The test must match SelectDrawingPalette's, so that each path undoes its own selection; the
    // palette must not be replaced between the two calls.
    if (color_palette_ && LowColorScreen()) {
        if (previous)
            SelectPalette(dc, previous, TRUE);
        return;
    }
    CQVBitmapButton::RestoreDrawingPalette(dc, previous);
}

LRESULT CQVColorPickerCtrl::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // The control's own change is left out, or realizing while painting could trigger one repaint
    // after another.
    if (msg == WM_PALETTECHANGED && reinterpret_cast<HWND>(wp) != hwnd() && color_palette_ && LowColorScreen()) {
        Invalidate(false);
        return 0;
    }
    return CQVBitmapButton::WindowProc(msg, wp, lp);
}

}  // namespace qvdlg
