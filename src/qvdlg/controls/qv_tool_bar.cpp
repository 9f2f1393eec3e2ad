/*
 * Wraps the common-controls toolbar window as a framework control bar. Create must come first: it
 * makes the window and announces the button structure's size, which LoadToolBar relies on when it
 * adds buttons. LoadToolBar also fills descriptions_, from which OnChildNotify later answers the
 * customisation dialog. The button accessors ask or tell the control itself through Send, so no
 * button state is cached here. The gripper depends on three places agreeing: WM_NCCALCSIZE
 * reserves its room, WM_NCPAINT draws in it, and CalcFixedLayout adds it to the width, all under
 * the same test of draw_gripper and the flat style.
 */
#include "qvdlg/controls/qv_tool_bar.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/controls/commctrl.h"
#include "platform/controls/imagelist/image_list.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/paint.h"
#include "platform/core/styles.h"
#include "platform/core/window_api.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/sys_color.h"
#include "platform/resources/resource_module.h"
#include "qvdlg/resources/library_resources.h"

namespace qvdlg {

using namespace qvp;

const fw::RuntimeClass CQVToolBar::kClass{"CQVToolBar", &fw::ControlBar::kClass, nullptr};

namespace {

constexpr COLORREF kTransparentGrey = RGB(192, 192, 192);  // toolbar pictures' background
constexpr int kButtonPadX = 7, kButtonPadY = 6;            // button frame around a picture

// The export is looked up at run time because old libraries lack it. Packing major above minor
// lets versions be compared as plain numbers: 5.81 becomes 0x50051, which is above 0x40000.
DWORD AskCommonControlsVersion()
{
    const auto get_version = reinterpret_cast<DLLGETVERSIONPROC>(GetCommonControlsProc("DllGetVersion"));
    if (!get_version)
        return 0x40000;  // a library without the export counts as 4.0
    DLLVERSIONINFO info{};
    // DllGetVersion reads cbSize to learn which structure it was given, so it has to be set before
    // the call.
    info.cbSize = sizeof info;
    if (get_version(&info) != S_OK)
        return 0x40000;
    return (info.dwMajorVersion << 16) | (info.dwMinorVersion & 0xFFFF);
}

}  // namespace

CQVToolBar::CQVToolBar()
{
    CommonControlsVersion();  // determined on the first construction in the process
}

CQVToolBar::~CQVToolBar()
{
    // The toolbar control does not destroy lists handed to it with TB_SETIMAGELIST or
    // TB_SETHOTIMAGELIST, so they are released here. Entries that were not created are null and
    // skipped.
    for (HIMAGELIST list : {normal_, hot_, disabled_})
        if (list)
            ImageList_Destroy(list);
}

DWORD CQVToolBar::CommonControlsVersion()
{
    static const DWORD version = AskCommonControlsVersion();
    return version;
}

LRESULT CQVToolBar::Send(UINT msg, WPARAM wp, LPARAM lp) const { return ::qvp::SendMessage(hwnd(), msg, wp, lp); }

bool CQVToolBar::Create(HWND parent, DWORD style, int id)
{
    InitCommonControls();  // the platform's common control classes
    // The three added CCS styles stop the control from aligning and sizing itself and from drawing
    // a divider line; its size comes from CalcFixedLayout instead.
    if (!CreateBar("ToolbarWindow32", parent, style | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER, id))
        return false;
    // The current style is read back and extended, so the bits set at creation survive. Tool tips
    // follow the framework's CBRS_TOOLTIPS bit, which the control itself does not know.
    DWORD window_style = static_cast<DWORD>(GetWindowLong(hwnd(), GWL_STYLE)) | TBSTYLE_FLAT;
    if (style & fw::CBRS_TOOLTIPS)
        window_style |= TBSTYLE_TOOLTIPS;
    SetWindowLong(hwnd(), GWL_STYLE, static_cast<LONG>(window_style));
    // The control tells the version of TBBUTTON by its size and needs this before the first button
    // is added.
    Send(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    // The frame changed: the gripper's room is taken from the client area.
    SetWindowPos(hwnd(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    return true;
}

bool CQVToolBar::LoadToolBar(UINT id)
{
    const HINSTANCE module = LibraryResources();
    const ToolbarTemplate* t = FindToolbarTemplate(module, id);
    // A missing template, window or bitmap makes the method return false before the control or the
    // image lists are touched.
    if (!t || !hwnd())
        return false;
    HBITMAP strip = LoadResourceBitmap(module, id);
    if (!strip)
        return false;
    // A command of 0 stands for a separator, which has no picture in the strip: commands 101, 102,
    // 0, 103 need three images.
    const int images = static_cast<int>(std::count_if(t->commands.begin(), t->commands.end(), [](UINT c) { return c != 0; }));
    normal_ = ImageList_Create(t->buttonWidth, t->buttonHeight, ILC_COLOR24 | ILC_MASK, images, 0);
    hot_ = ImageList_Create(t->buttonWidth, t->buttonHeight, ILC_COLOR24 | ILC_MASK, images, 0);
    // Cuts the strip into pictures of the list's width and makes the grey pixels transparent. The
    // lists hold copies, so the strip can be deleted right afterwards.
    ImageList_AddMasked(normal_, strip, kTransparentGrey);
    ImageList_AddMasked(hot_, strip, kTransparentGrey);
    DeleteObject(strip);
    // The bitmap size has to be set before buttons are added. A picture of 16 by 15 gets a button
    // of 23 by 21.
    Send(TB_SETBITMAPSIZE, 0, MAKELONG(t->buttonWidth, t->buttonHeight));
    Send(TB_SETBUTTONSIZE, 0, MAKELONG(t->buttonWidth + kButtonPadX, t->buttonHeight + kButtonPadY));
    Send(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(normal_));
    Send(TB_SETHOTIMAGELIST, 0, reinterpret_cast<LPARAM>(hot_));

    descriptions_.clear();
    int image = 0;
    for (UINT command : t->commands) {
        TBBUTTON b{};
        b.idCommand = static_cast<int>(command);
        b.fsState = TBSTATE_ENABLED;
        b.fsStyle = command ? TBSTYLE_BUTTON : TBSTYLE_SEP;
        // The picture index advances for real buttons only: commands 101, 102, 0, 103 get pictures
        // 0, 1, 0, 2, and the separator's 0 is not a picture.
        b.iBitmap = command ? image++ : 0;
        b.iString = -1;
        descriptions_.push_back(b);
    }
    return Send(TB_ADDBUTTONSA, descriptions_.size(), reinterpret_cast<LPARAM>(descriptions_.data())) != 0;
}

int CQVToolBar::ButtonCount() const { return hwnd() ? static_cast<int>(Send(TB_BUTTONCOUNT)) : 0; }

int CQVToolBar::CommandToIndex(UINT command) const { return static_cast<int>(Send(TB_COMMANDTOINDEX, command)); }

UINT CQVToolBar::ItemId(int index) const
{
    TBBUTTON b{};
    // The result is 0 for a failed query as well as for a separator, so 0 alone does not prove
    // that the index exists.
    return Send(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b)) ? static_cast<UINT>(b.idCommand) : 0;
}

bool CQVToolBar::IsSeparator(int index) const
{
    TBBUTTON b{};
    return Send(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b)) && (b.fsStyle & TBSTYLE_SEP);
}

void CQVToolBar::SetButtonStyle(int index, BYTE style)
{
    TBBUTTONINFOA info{};
    info.cbSize = sizeof info;
    // TBIF_STYLE limits the change to the style, and TBIF_BYINDEX makes the control read the first
    // argument as an index instead of a command.
    info.dwMask = TBIF_STYLE | TBIF_BYINDEX;
    info.fsStyle = style;
    Send(TB_SETBUTTONINFOA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info));
}

bool CQVToolBar::DeleteButton(int index) { return Send(TB_DELETEBUTTON, static_cast<WPARAM>(index)) != 0; }

void CQVToolBar::EnableButton(UINT command, bool enable) { Send(TB_ENABLEBUTTON, command, enable ? TRUE : FALSE); }

// Testing for more than 0 keeps a negative answer from counting as enabled; IsButtonChecked does
// the same.
bool CQVToolBar::IsButtonEnabled(UINT command) const { return Send(TB_ISBUTTONENABLED, command) > 0; }

void CQVToolBar::CheckButton(UINT command, bool checked) { Send(TB_CHECKBUTTON, command, checked ? TRUE : FALSE); }

bool CQVToolBar::IsButtonChecked(UINT command) const { return Send(TB_ISBUTTONCHECKED, command) > 0; }

void CQVToolBar::SetIndent(int pixels) { Send(TB_SETINDENT, static_cast<WPARAM>(pixels)); }

int CQVToolBar::HitTest(POINT client) const { return static_cast<int>(Send(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&client))); }

RECT CQVToolBar::ItemRect(int index) const
{
    RECT r{0, 0, 0, 0};
    Send(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
}

bool CQVToolBar::Flat() const { return (GetWindowLong(hwnd(), GWL_STYLE) & TBSTYLE_FLAT) != 0; }

SIZE CQVToolBar::CalcFixedLayout(bool stretch, bool horizontal)
{
    const LRESULT size = Send(TB_GETBUTTONSIZE);
    // TB_GETBUTTONSIZE packs the width into the low word and the height into the high word.
    const int button_h = HIWORD(static_cast<uintptr_t>(size));
    RECT parent{0, 0, 0, 0};
    if (GetParent())
        ::qvp::GetClientRect(GetParent(), &parent);
    int width = 0;
    const int count = ButtonCount();
    // The last button's right edge gives the length of the row. Ending at 200, with the gripper
    // shown, it yields 200 + 6 + 2 = 208; buttons 22 high yield a bar 26 high. Without buttons the
    // width stays 0 unless it is stretched to the parent.
    if (count > 0)
        width = ItemRect(count - 1).right + (draw_gripper && Flat() ? kGripperRoom : 0) + 2;
    if (horizontal)
        return {stretch ? std::max<int>(width, RectWidth(parent)) : width, button_h + 4};
    return {width, stretch ? RectHeight(parent) : button_h + 4};
}

void CQVToolBar::PaintGripper()
{
    // A window DC has its origin at the window's top left corner, non-client area included, so
    // only the size of the screen rectangle is used. A horizontal bar 26 high gets a gripper from
    // x 1 to 4 and y 2 to 26, within the 6 pixels reserved.
    HDC dc = GetWindowDC(hwnd());
    const RECT w = GetWindowRect();
    RECT bar{0, 0, RectWidth(w), RectHeight(w)};
    InflateRect(&bar, -1, -1);  // inset by one pixel, then shifted down by one
    OffsetRect(&bar, 0, 1);
    if (IsHorizontal())
        bar.right = bar.left + kGripperWidth;
    else
        bar.bottom = bar.top + kGripperWidth;
    Draw3dRect(dc, bar, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    ReleaseDC(hwnd(), dc);
}

LRESULT CQVToolBar::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCALCSIZE && draw_gripper && Flat()) {
        // The base class computes the client rectangle first and the gripper's room is then cut
        // from the result. lp points to a RECT in both forms of this message, since
        // NCCALCSIZE_PARAMS begins with one.
        const LRESULT rc = fw::ControlBar::WindowProc(msg, wp, lp);
        auto* r = reinterpret_cast<RECT*>(lp);
        if (IsHorizontal())
            r->left += kGripperRoom;
        else
            r->top += kGripperRoom;
        return rc;
    }
    if (msg == WM_NCPAINT) {
        // The base class paints first; otherwise its non-client painting could cover the gripper.
        const LRESULT rc = fw::ControlBar::WindowProc(msg, wp, lp);
        if (draw_gripper && Flat())
            PaintGripper();
        return rc;
    }
    return fw::ControlBar::WindowProc(msg, wp, lp);
}

void CQVToolBar::OnSetFocus(HWND previous)
{
    // The bar never keeps the keyboard focus: it goes back to the dialog.
    const HWND parent = GetParent();
    // Focus is passed on only to a parent with a permanent framework object; with another parent
    // the base class decides.
    if (parent && fw::WindowObject::FromHandlePermanent(parent)) {
        ::qvp::SetFocus(parent);
        return;
    }
    fw::ControlBar::OnSetFocus(previous);
}

bool CQVToolBar::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    if (msg != WM_NOTIFY)
        return false;
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    switch (hdr->code) {
    // TRUE permits the customisation dialog to insert or delete the button in question.
    case TBN_QUERYINSERT:
    case TBN_QUERYDELETE:
        *result = TRUE;
        return true;
    case TBN_BEGINDRAG:
    case TBN_ENDDRAG:
        *result = 0;
        return true;
    // The dialog asks for items 0, 1, 2 and so on until it is told FALSE. DeleteButton does not
    // touch descriptions_, so a button removed from the bar is still offered here.
    case TBN_GETBUTTONINFOA: {
        auto* nm = reinterpret_cast<NMTOOLBARA*>(lp);
        if (nm->iItem < 0 || static_cast<size_t>(nm->iItem) >= descriptions_.size()) {
            *result = FALSE;  // no answer past the end of the descriptions
            return true;
        }
        const TBBUTTON& d = descriptions_[static_cast<size_t>(nm->iItem)];
        nm->tbButton.idCommand = d.idCommand;
        nm->tbButton.iBitmap = d.iBitmap;
        nm->tbButton.fsState = TBSTATE_ENABLED;
        nm->tbButton.fsStyle = d.fsStyle;
        // The text after the first line break of the command's string, else "???".
        const std::string s = LoadStringText(LibraryResources(), static_cast<UINT>(d.idCommand));
        const size_t nl = s.find('\n');
        // A command string "Open a file\nOpen" yields "Open".
        const std::string text = nl == std::string::npos ? "???" : s.substr(nl + 1);
        if (nm->pszText && nm->cchText > 0) {
            // strncpy adds no terminator when the text fills the buffer, so the last character is
            // set explicitly: room for 5 turns "Print" into "Prin".
            std::strncpy(nm->pszText, text.c_str(), static_cast<size_t>(nm->cchText) - 1);
            nm->pszText[nm->cchText - 1] = '\0';
        }
        *result = TRUE;
        return true;
    }
    case TBN_TOOLBARCHANGE: {
        // A floating bar keeps its width and takes only the newly computed height.
        if (GetBarStyle() & fw::CBRS_FLOATING) {
            const RECT w = GetWindowRect();
            const SIZE s = CalcFixedLayout(false, IsHorizontal());
            SetWindowPos(hwnd(), nullptr, 0, 0, RectWidth(w), s.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        for (int i = 0; i < ButtonCount(); ++i) {
            const RECT r = ItemRect(i);
            InvalidateRect(hwnd(), &r, TRUE);
        }
        Invalidate(true);
        // The bar's size may have changed, so the parent lays out its bars again.
        if (const HWND frame = GetParent())
            fw::RepositionBars(frame, 0, 0xFFFF, 0);
        *result = 0;
        return true;
    }
    default:
        return false;
    }
}

}  // namespace qvdlg
