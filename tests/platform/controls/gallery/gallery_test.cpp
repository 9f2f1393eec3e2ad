// The gallery: one window with every control of this folder in a typical state, drawn
// headlessly and saved as controls_gallery.png in the test's temporary directory, so that
// a person can look at it; the test checks that each control painted its own face.
#include <filesystem>

#include "../framework_fixture.h"
#include "platform/controls/basic/basic_controls.h"
#include "platform/extkit/bitmap_button.h"
#include "platform/extkit/status_bar.h"
#include "platform/controls/gdi_helpers.h"
#include "platform/controls/imagelist/image_list.h"
#include "platform/controls/combobox/combo_box.h"
#include "platform/controls/listbox/list_box.h"
#include "platform/controls/statusbar/status_bar_control.h"
#include "platform/controls/toolbar/tool_bar.h"
#include "platform/controls/tooltip/tool_tip.h"

namespace ctltest {

namespace {

// Five 16 × 15 toolbar pictures on the toolbar's grey: a square, a frame, a cross, a bar, a dot.
HBITMAP MakePictures(int count = 5)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 16 * count;
    // A negative height makes the rows run from the top down, so y = 0 below is the top row.
    info.bmiHeader.biHeight = -15;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    // bits points at the bitmap's own memory, so the loop draws by writing to it. At 32 bits a
    // pixel the rows need no padding, which the index y * 16 * count + x relies on.
    HBITMAP bm = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* px = static_cast<uint32_t*>(bits);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 16 * count; ++x) {
            int i = x / 16, u = x % 16;
            bool ink = false;
            // Pixels are 0xRRGGBB here, the reverse of a COLORREF: 0x0000A0 is a blue.
            uint32_t colour = 0x000080;
            switch (i) {
            case 0: ink = u >= 3 && u < 13 && y >= 3 && y < 12; colour = 0x0000A0; break;
            // The first group gives four endless lines; the limits after it cut them to a frame
            // from 2 to 13 across and 2 to 12 down.
            case 1: ink = (u == 2 || u == 13 || y == 2 || y == 12) && u >= 2 && u <= 13 && y >= 2 && y <= 12; colour = 0x006000; break;
            case 2: ink = (u - 1 == y || 14 - u == y) && y >= 1 && y < 14; colour = 0xA00000; break;
            case 3: ink = y >= 6 && y < 9 && u >= 2 && u < 14; colour = 0x404040; break;
            // A disc around (8, 7): a pixel counts when its squared distance is below 16, so (11,
            // 9) with 9 + 4 = 13 is in and (12, 7) with 16 is out.
            default: ink = (u - 8) * (u - 8) + (y - 7) * (y - 7) < 16; colour = 0x008080; break;
            }
            // The background is the same grey as the RGB(192, 192, 192) given later as the
            // transparent colour; the two must stay equal.
            px[y * 16 * count + x] = ink ? colour : 0xC0C0C0;
        }
    return bm;
}

}  // namespace

class ControlsGallery : public FrameworkFixture {};

TEST_F(ControlsGallery, EveryControlPaintsAndTheScreenIsSaved)
{
    HWND p = parent_hwnd();
    // The fixture's parent is 480 × 360, too small for this layout.
    SetWindowPos(p, nullptr, 0, 0, 520, 380, SWP_NOZORDER | SWP_NOMOVE);
    HFONT font = reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));

    HWND tb = Make(TOOLBARCLASSNAME, TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP, {0, 0, 520, 30}, 10);
    HBITMAP pictures = MakePictures();
    // With a null module the second field is taken as a bitmap handle, not a resource id. The 5
    // sent with it is the number of pictures in the strip.
    TBADDBITMAP add{nullptr, reinterpret_cast<uintptr_t>(pictures)};
    SendMessage(tb, TB_ADDBITMAP, 5, reinterpret_cast<LPARAM>(&add));
    TBBUTTON buttons[6] = {};
    // The three arrays run in parallel, one entry per button. -1 marks the separator, for which
    // iBitmap holds a width, 8 pixels, instead of a picture index.
    const int pictures_of[] = {0, 1, -1, 2, 3, 4};
    const int commands[] = {26200, 26201, 0, 26202, 26203, 26212};
    const BYTE styles[] = {TBSTYLE_CHECKGROUP, TBSTYLE_CHECKGROUP, TBSTYLE_SEP, TBSTYLE_CHECK, TBSTYLE_BUTTON, TBSTYLE_BUTTON};
    for (int i = 0; i < 6; ++i) {
        buttons[i].iBitmap = pictures_of[i] < 0 ? 8 : pictures_of[i];
        buttons[i].idCommand = commands[i];
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = styles[i];
    }
    SendMessage(tb, TB_ADDBUTTONSA, 6, reinterpret_cast<LPARAM>(buttons));
    SendMessage(tb, TB_CHECKBUTTON, 26200, TRUE);
    SendMessage(tb, TB_ENABLEBUTTON, 26212, FALSE);

    HWND lb = Make(WC_LISTBOX, LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL, {10, 40, 170, 160}, 20, WS_EX_CLIENTEDGE);
    for (const char* s : {"Nearest colour", "Floyd-Steinberg diffusion with a long name", "Stucki", "Burkes", "Sierra",
                          "Stevenson-Arce", "Jarvis", "Ordered", "Clustered"})
        SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    // Wider than the 160-pixel list box, so the horizontal bar has something to scroll.
    SendMessage(lb, LB_SETHORIZONTALEXTENT, 260, 0);
    SendMessage(lb, LB_SETCURSEL, 1, 0);

    HWND cb = Make(WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL, {190, 40, 340, 200}, 30);
    for (const char* s : {"8 bits per pixel", "16 bits per pixel", "24 bits per pixel"})
        SendMessage(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendMessage(cb, CB_SETCURSEL, 2, 0);
    HWND cb_open = Make(WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL, {360, 40, 510, 200}, 31);
    for (const char* s : {"RGB", "HSB", "CMY", "CMYK", "Lab"}) SendMessage(cb_open, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendMessage(cb_open, CB_SETCURSEL, 1, 0);

    HWND vs = Make(WC_SCROLLBAR, SBS_VERT, {180, 75, 197, 195}, 40);
    // With a range of 0 to 99 and a page of 25, the highest position is 99 - 25 + 1 = 75, so both
    // 30 here and 60 for the second bar are in range.
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 99, 25, 30, 0};
    SendMessage(vs, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&si));
    HWND hs = Make(WC_SCROLLBAR, SBS_HORZ, {10, 170, 170, 187}, 41);
    si.nPos = 60;
    SendMessage(hs, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&si));

    HWND tr = Make(TRACKBAR_CLASS, TBS_AUTOTICKS | TBS_TOP | TBS_ENABLESELRANGE, {210, 80, 500, 120}, 50);
    SendMessage(tr, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
    SendMessage(tr, TBM_SETTICFREQ, 10, 0);
    // The marked part from 20 to 60 needs TBS_ENABLESELRANGE in the style.
    SendMessage(tr, TBM_SETSEL, TRUE, MAKELPARAM(20, 60));
    SendMessage(tr, TBM_SETPOS, TRUE, 40);
    HWND tr2 = Make(TRACKBAR_CLASS, TBS_AUTOTICKS, {210, 125, 500, 160}, 51);
    // MAKELPARAM keeps 16 bits of each end, so -100 survives as a signed word.
    SendMessage(tr2, TBM_SETRANGE, TRUE, MAKELPARAM(-100, 100));
    SendMessage(tr2, TBM_SETTICFREQ, 25, 0);
    SendMessage(tr2, TBM_SETPOS, TRUE, 50);

    EnsureBasicControlsRegistered();
    HWND buddy = Make("Edit", ES_AUTOHSCROLL, {210, 170, 270, 192}, 60, WS_EX_CLIENTEDGE);
    HWND ud = Make(UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, {0, 0, 16, 22}, 61);
    // The range is set before the position 1250, which the default limit of 100 would not admit.
    SendMessage(ud, UDM_SETRANGE32, 0, 5000);
    (void)buddy;
    HWND ud_h = Make(UPDOWN_CLASS, UDS_HORZ, {290, 170, 326, 190}, 62);
    (void)ud_h;

    HWND pb = Make(PROGRESS_CLASS, 0, {10, 200, 250, 218}, 70);
    SendMessage(pb, PBM_SETPOS, 37, 0);
    HWND pbs = Make(PROGRESS_CLASS, PBS_SMOOTH, {260, 200, 500, 218}, 71);
    SendMessage(pbs, PBM_SETPOS, 80, 0);
    // SetWindowPos takes a size, not corners: the bars end up at 10 to 160 and 170 to 320, clear
    // of the buttons that start at 340.
    SetWindowPos(pb, nullptr, 10, 200, 150, 18, SWP_NOZORDER);
    SetWindowPos(pbs, nullptr, 170, 200, 150, 18, SWP_NOZORDER);

    // The kit's status bar as the processing dialogs set it up: a state pane and a
    // stretching progress pane at 37 %.
    ext::StatusBar status;
    ASSERT_TRUE(status.Create(p, 0x50008200, 80));
    const UINT indicators[] = {21211, 21212};
    // The pane texts are looked up by these ids among the module's strings, so both ids must be
    // present there.
    ASSERT_TRUE(status.SetIndicators(indicators, Module()));
    status.SetPaneInfo(1, 21212, fw::SBPS_STRETCH | ext::SBPS_EXTENDED, 0);
    ASSERT_TRUE(status.SetUpProgressBar(1, true));
    status.SetBarProgress(1, 100, 37);
    status.SetPaneText(0, "Ready", RGB(0, 0, 128));
    // The id range 80 to 80 takes in the status bar alone, so the toolbar with id 10 is left where
    // it is.
    fw::RepositionBars(p, 80, 80, 0);
    HWND sb = status.hwnd();

    // Two kit bitmap buttons: a drop-down with text, and a flat toggle that is checked.
    HWND b1 = Make("Button", BS_PUSHBUTTON, {340, 196, 420, 222}, 90, 0, "Insert");
    HWND b2 = Make("Button", BS_PUSHBUTTON, {450, 196, 480, 222}, 91);
    ext::BitmapButton split, toggle;
    ASSERT_TRUE(split.SubclassWindow(b1));
    ASSERT_TRUE(toggle.SubclassWindow(b2));
    HBITMAP one = MakePictures(1);
    split.SetStyleEx(ext::BBS_DROPDOWN);
    split.SetBitmap(one, false, RGB(192, 192, 192));
    // The font has to be set before SizeToContent, which measures the button's text.
    SendMessage(b1, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    split.SizeToContent();
    toggle.SetStyleEx(ext::BBS_TOGGLE);
    toggle.SetFlat(true);
    toggle.SetBitmap(one, true, RGB(192, 192, 192));
    toggle.SetStateEx(ext::BBSTATE_CHECKED);

    // An image list's three forms side by side, drawn onto the parent from a static picture.
    HIMAGELIST images = ImageList_Create(16, 15, ILC_COLOR32 | ILC_MASK, 5, 1);
    // The strip is cut into 16-pixel pieces, giving images 0 to 4, with the grey masked out.
    ImageList_AddMasked(images, pictures, RGB(192, 192, 192));
    // The list is both source and target: picture 0 is added again in disabled form as image 5 and
    // highlighted as image 6, which is why the drawing loop runs to 7.
    ImageList_AddDisabled(images, images, 0);
    ImageList_AddHighlighted(images, images, 0);

    for (HWND h : {tb, lb, cb, cb_open, vs, hs, tr, tr2, ud, pb, pbs, sb, buddy, b1, b2})
        SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    // The buddy is linked before the position is set, so that UDS_SETBUDDYINT has a field to write
    // 1250 into.
    SendMessage(ud, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
    SendMessage(ud, UDM_SETPOS32, 0, 1250);
    SetFocus(tr);
    Pump();

    // Hover a toolbar button long enough for its tip, and open the second combo box.
    parent().hook = [](UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        // The parent's procedure passes on the sender's own structure, so the text written here is
        // what the tip shows.
        if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lp)->code == TTN_NEEDTEXTA) {
            std::strcpy(reinterpret_cast<NMTTDISPINFOA*>(lp)->szText, "Fit to window");
            return 0;
        }
        return std::nullopt;
    };
    RECT fit{};
    // TB_GETRECT goes by command id, not by index, and answers in the toolbar's client
    // coordinates.
    SendMessage(tb, TB_GETRECT, 26201, reinterpret_cast<LPARAM>(&fit));
    Move(tb, {(fit.left + fit.right) / 2, (fit.top + fit.bottom) / 2});
    Wait(600);
    // Opened after the hover, because an open list holds the mouse capture and the move would not
    // reach the toolbar.
    SendMessage(cb_open, CB_SHOWDROPDOWN, TRUE, 0);
    Pump();

    HDC dc = GetDC(p);
    // Drawn straight onto the parent after the last Pump, as a later repaint of the parent would
    // wipe the pictures out.
    for (int i = 0; i < 7; ++i) ImageList_Draw(images, i, dc, 10 + i * 22, 230, ILD_TRANSPARENT);
    ReleaseDC(p, dc);

    // The picture is taken while the tip and the list are open; the pixel checks below read this
    // copy.
    std::optional<Surface> screen = headless::ScreenImage();
    ASSERT_TRUE(screen.has_value());
    const std::string png = ::testing::TempDir() + "controls_gallery.png";
    EXPECT_TRUE(headless::SaveScreenPng(png.c_str()));
    EXPECT_TRUE(std::filesystem::exists(png));

    // Every control painted something other than the parent's face somewhere inside.
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    // A COLORREF has red in its low byte, the surface in its high one, so the ends are swapped:
    // RGB(192, 128, 64) is 0x4080C0 as a COLORREF and 0xC08040 here.
    uint32_t face_px = (static_cast<uint32_t>(GetRValue(face)) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    for (HWND h : {tb, lb, cb, cb_open, vs, hs, tr, tr2, ud, pb, pbs, sb, b1, b2}) {
        RECT rc;
        // Window rectangles are in screen coordinates and the image is the whole screen, so they
        // index it directly. The mask in the loop drops the top byte, which holds no colour.
        GetWindowRect(h, &rc);
        int other = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                if ((screen->pixel(x, y) & 0xFFFFFF) != face_px) ++other;
        EXPECT_GT(other, 20) << "control " << GetDlgCtrlID(h);
    }
    HWND tip = reinterpret_cast<HWND>(SendMessage(tb, TB_GETTOOLTIPS, 0, 0));
    EXPECT_TRUE(IsWindowVisible(tip));
    // The popup is a window of its own, so the pixel count for cb_open says nothing about it.
    EXPECT_TRUE(IsWindowVisible(dynamic_cast<ComboBox*>(GetWindowObject(cb_open))->list_window()));
    SendMessage(cb_open, CB_SHOWDROPDOWN, FALSE, 0);
    ImageList_Destroy(images);
    // The two button objects are locals that end before TearDown destroys their windows, so they
    // are detached here.
    split.UnsubclassWindow();
    toggle.UnsubclassWindow();
    DeleteObject(AsGdiObj(pictures));
    DeleteObject(AsGdiObj(one));
}

}  // namespace ctltest
