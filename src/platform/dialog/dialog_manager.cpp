/*
 * Builds dialogs from templates and runs them modelessly or modally. CreateDialogFromTemplate is
 * the common path: it makes the font, derives the dialog units from it, creates the window and its
 * controls, sends WM_INITDIALOG, then sets the focus and shows the result. The modal entry points
 * create the dialog hidden and hand it to RunModalDialog, which loops until EndDialog has stored a
 * result and then destroys the window. Handlers that run on the way can destroy the dialog, so its
 * handle is tested again between steps.
 */
#include "platform/dialog/dialog_manager.h"

#include <cstring>

#include "platform/controls/basic/basic_controls.h"
#include "platform/controls/basic/control_paint.h"
#include "platform/controls/commctrl.h"
#include "platform/core/input.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/dialog/dialog_navigation.h"
#include "platform/dialog/dialog_window.h"
#include "platform/dialog/mul_div.h"
#include "platform/gdi/objects.h"
#include "platform/resources/resource_module.h"
#include "platform/system/metrics.h"
#include "platform/text/font.h"

namespace qvp {
namespace {

// List-control messages that take a template's initial items (values of the list layer).
constexpr UINT kListBoxAddString = 0x0180;   // LB_ADDSTRING
constexpr UINT kComboBoxAddString = 0x0143;  // CB_ADDSTRING

HFONT CreateDialogFont(const char* face, int pointSize)
{
    if (!face || !*face) return nullptr;
    // Points become pixels at 96 per inch: 9 points give 12. The minus sign asks for a character
    // height rather than a cell height. A size of zero or less counts as 8 points.
    return CreateFont(-MulDiv(pointSize > 0 ? pointSize : 8, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                      DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH | FF_DONTCARE, face);
}

// Width and height of the base units in pixels. Without a font, or when it can't be measured, the
// general base units are used, packed as width in the low word and height in the high word.
SIZE UnitsOf(HFONT font)
{
    int cx = 0, cy = 0;
    if (font && DialogBaseUnitsForFont(font, &cx, &cy)) return SIZE{cx, cy};
    const long units = GetDialogBaseUnits();
    return SIZE{LOWORD(static_cast<uintptr_t>(units)), HIWORD(static_cast<uintptr_t>(units))};
}

// A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the base
// height. With 8 by 16 units, x 10, y 5, cx 50, cy 14 gives left 20, top 10, right 120, bottom 38.
RECT MapUnits(SIZE units, int x, int y, int cx, int cy)
{
    RECT r;
    r.left = MulDiv(x, units.cx, 4);
    r.top = MulDiv(y, units.cy, 8);
    // The far edges are mapped from the sums, not from the sizes alone, so controls that touch in
    // dialog units share the same pixel edge despite rounding.
    r.right = MulDiv(x + cx, units.cx, 4);
    r.bottom = MulDiv(y + cy, units.cy, 8);
    return r;
}

bool IsClass(const char* name, const char* wanted)
{
    return name && strcasecmp(name, wanted) == 0;
}

// On false, the controls made so far remain; the caller removes them by destroying the dialog.
bool CreateItems(HWND dialog, const DialogTemplate& t, HFONT font, SIZE units, bool allowFailures)
{
    for (const DialogItemTemplate& item : t.items) {
        const RECT r = MapUnits(units, item.x, item.y, item.cx, item.cy);
        // Items become children whatever the template says, since GetDlgItem finds them through
        // the dialog's child list.
        HWND c = CreateWindowEx(item.exStyle, item.className, item.text, (item.style | WS_CHILD) & ~WS_POPUP,
                                r.left, r.top, RectWidth(r), RectHeight(r), dialog, ControlId(item.id),
                                nullptr, nullptr);
        if (!c) {
            if (allowFailures) continue;
            return false;
        }
        if (font) SendMessage(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // Initial items are sent only to these two classes, matched by full name without regard to
        // case; for other classes they are ignored.
        const UINT add = IsClass(item.className, "ListBox") ? kListBoxAddString
                         : IsClass(item.className, "ComboBox") ? kComboBoxAddString : 0;
        if (add) {
            for (const char* text : item.initItems) SendMessage(c, add, 0, reinterpret_cast<LPARAM>(text));
        }
    }
    return true;
}

}  // namespace

HWND CreateDialogFromTemplate(const DialogTemplate* t, const DialogCreateOptions& options)
{
    if (!t) return nullptr;
    // The classes must exist before CreateWindowEx is asked for them by name.
    EnsureBasicControlsRegistered();
    RegisterControlClasses();  // templates name list boxes, combo boxes, track bars, ... too
    EnsureDialogClassRegistered();

    HFONT font = CreateDialogFont(t->face, t->pointSize);
    const SIZE units = UnitsOf(font);

    // Visibility is held back so that the dialog does not appear half built; t->style is consulted
    // again at the end.
    DWORD style = t->style & ~WS_VISIBLE;
    DWORD exStyle = t->exStyle;
    if (style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
    if (style & DS_CONTEXTHELP) exStyle |= WS_EX_CONTEXTHELP;
    const bool child = (style & (WS_CHILD | DS_CONTROL)) != 0;
    if (child) {
        style = (style & ~WS_POPUP) | WS_CHILD;
        exStyle |= WS_EX_CONTROLPARENT;
    }
    // The template size describes the client area, and the frame is added around it. Only the
    // width and height of the result are used, since its corner may turn negative.
    RECT frame = MapUnits(units, 0, 0, t->cx, t->cy);
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    RECT origin = MapUnits(units, t->x, t->y, 0, 0);
    POINT at{origin.left, origin.top};
    // A top-level dialog is placed relative to its parent's client area unless DS_ABSALIGN makes
    // the position a screen one. A child's position is already in parent coordinates.
    if (!child && options.parent && !(style & DS_ABSALIGN)) ClientToScreen(options.parent, &at);

    HWND dialog = CreateWindowEx(exStyle, kDialogClass, t->caption, style, at.x, at.y, RectWidth(frame),
                                 RectHeight(frame), options.parent, child ? ControlId(0) : nullptr, nullptr,
                                 nullptr);
    DialogWindow* dw = DialogWindow::From(dialog);
    if (!dw) {
        // No DialogWindow has been given the font yet, so this path deletes it itself; the later
        // failures only destroy the dialog.
        if (font) DeleteObject(detail::AsGdiObject(font));
        if (dialog) DestroyWindow(dialog);
        return nullptr;
    }
    dw->SetFont(font, true);
    // Set after CreateWindowEx has returned, so the procedure does not see creation messages such
    // as WM_CREATE. onCreated then runs before any control exists.
    dw->SetProc(options.proc);
    if (options.onCreated) options.onCreated(dialog);
    if (font && IsWindow(dialog)) SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    if (!IsWindow(dialog) || !CreateItems(dialog, *t, font, units, (style & DS_NOFAILCREATE) != 0)) {
        DestroyWindow(dialog);
        return nullptr;
    }
    // Done before WM_INITDIALOG, so the dialog procedure can still move the window elsewhere.
    if (style & DS_CENTER) CenterWindow(dialog, options.parent);

    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    const LRESULT focusRule = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), options.initParam);
    if (!IsWindow(dialog)) return nullptr;
    // A zero answer means the procedure has dealt with the focus itself. Otherwise the first tab
    // stop gets it, unless WM_INITDIALOG destroyed or disabled that control, in which case the
    // search is repeated.
    if (focusRule) {
        HWND target = (first && IsWindow(first) && IsWindowEnabled(first)) ? first
                                                                            : GetNextDlgTabItem(dialog, nullptr, FALSE);
        if (target) DialogSetFocus(dialog, target);
    }
    if ((t->style & WS_VISIBLE) && !options.hidden) ShowWindow(dialog, SW_SHOW);
    return dialog;
}

HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate* t, HWND parent, DLGPROC proc, LPARAM initParam)
{
    DialogCreateOptions o;
    o.parent = parent;
    o.proc = proc;
    o.initParam = initParam;
    return CreateDialogFromTemplate(t, o);
}

HWND CreateDialogParam(HINSTANCE instance, UINT templateId, HWND parent, DLGPROC proc, LPARAM initParam)
{
    return CreateDialogIndirectParam(instance, FindDialogTemplate(instance, templateId), parent, proc, initParam);
}

intptr_t RunModalDialog(HWND dialog, HWND owner, const std::function<bool(MSG&)>& preTranslate)
{
    DialogWindow* dw = DialogWindow::From(dialog);
    if (!dw) return -1;
    // Remembers whether this run disables the owner. One that was already disabled, for example by
    // an outer modal dialog, stays so afterwards.
    const bool disableOwner = owner && IsWindow(owner) && IsWindowEnabled(owner);
    if (disableOwner) EnableWindow(owner, FALSE);

    // EndDialog may have been called during WM_INITDIALOG; then the dialog is neither shown nor
    // looped over here.
    if (!dw->ended()) {
        if (!IsWindowVisible(dialog)) ShowWindow(dialog, SW_SHOW);
        if (GetActiveWindow() != dialog) SetActiveWindow(dialog);
        ModalLoopOptions loop;
        loop.owner = dialog;
        loop.done = [dialog] {
            // Looked up from the handle on each call, because the object behind dw may go away
            // while the loop dispatches messages.
            DialogWindow* d = DialogWindow::From(dialog);
            return !d || d->ended();
        };
        if (preTranslate) {
            // A caller's filter replaces the IsDialogMessage step instead of adding to it, so it
            // must call that itself to keep the dialog's keyboard handling.
            loop.preTranslate = preTranslate;
        } else {
            loop.preTranslate = [dialog](MSG& m) { return IsDialogMessage(dialog, &m) != FALSE; };
        }
        RunModalLoop(loop);
    }

    // Stays -1 when the dialog was destroyed without EndDialog, the same value as for a dialog
    // that could not be created.
    intptr_t result = -1;
    if (DialogWindow* d = DialogWindow::From(dialog); d && d->ended()) result = d->result();
    // The owner comes back before the dialog goes, so that activation returns to it.
    if (disableOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (IsWindow(dialog)) ShowWindow(dialog, SW_HIDE);
    if (owner && IsWindow(owner)) SetActiveWindow(GetAncestor(owner, GA_ROOT));
    if (IsWindow(dialog)) DestroyWindow(dialog);
    return result;
}

intptr_t DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate* t, HWND parent, DLGPROC proc, LPARAM initParam)
{
    DialogCreateOptions o;
    o.parent = parent;
    o.proc = proc;
    o.initParam = initParam;
    o.hidden = true;  // the modal run shows it once WM_INITDIALOG is done
    HWND dialog = CreateDialogFromTemplate(t, o);
    if (!dialog) return -1;
    // The whole top-level window is disabled even when parent is a control inside it.
    return RunModalDialog(dialog, parent ? GetAncestor(parent, GA_ROOT) : nullptr);
}

intptr_t DialogBoxParam(HINSTANCE instance, UINT templateId, HWND parent, DLGPROC proc, LPARAM initParam)
{
    return DialogBoxIndirectParam(instance, FindDialogTemplate(instance, templateId), parent, proc, initParam);
}

// Only records the result. RunModalDialog destroys the window after its loop; a modeless dialog
// stays until someone calls DestroyWindow.
BOOL EndDialog(HWND dialog, intptr_t result)
{
    DialogWindow* dw = DialogWindow::From(dialog);
    if (!dw) return FALSE;
    dw->End(result);
    // Wake the loop so that it sees the end even when nothing else is queued.
    PostMessage(dialog, WM_NULL, 0, 0);
    return TRUE;
}

bool IsDialogEnded(HWND dialog, intptr_t* result)
{
    DialogWindow* dw = DialogWindow::From(dialog);
    if (!dw || !dw->ended()) return false;
    if (result) *result = dw->result();
    return true;
}

// Converts in place. With 8 by 16 base units, (4, 8, 40, 16) becomes (8, 16, 80, 32).
BOOL MapDialogRect(HWND dialog, RECT* rect)
{
    DialogWindow* dw = DialogWindow::From(dialog);
    if (!dw || !rect) return FALSE;
    const SIZE u = dw->baseUnits();
    rect->left = MulDiv(rect->left, u.cx, 4);
    rect->right = MulDiv(rect->right, u.cx, 4);
    rect->top = MulDiv(rect->top, u.cy, 8);
    rect->bottom = MulDiv(rect->bottom, u.cy, 8);
    return TRUE;
}

// Measures with a temporary font. On failure units is left unchanged.
BOOL GetDialogBaseUnitsForFace(const char* face, int pointSize, SIZE* units)
{
    if (!units) return FALSE;
    HFONT font = CreateDialogFont(face && *face ? face : "MS Sans Serif", pointSize);
    if (!font) return FALSE;
    int cx = 0, cy = 0;
    const BOOL ok = DialogBaseUnitsForFont(font, &cx, &cy);
    DeleteObject(detail::AsGdiObject(font));
    if (ok) *units = SIZE{cx, cy};
    return ok;
}

// Creates the full dialog, hidden and without parent or procedure, just to use its base units, and
// destroys it again. A caller with a dialog at hand can use MapDialogRect.
BOOL MapDialogRectByTemplate(HINSTANCE instance, UINT templateId, RECT* rect)
{
    if (!rect) return FALSE;
    DialogCreateOptions o;
    o.hidden = true;
    HWND dialog = CreateDialogFromTemplate(FindDialogTemplate(instance, templateId), o);
    if (!dialog) return FALSE;
    const BOOL ok = MapDialogRect(dialog, rect);
    DestroyWindow(dialog);
    return ok;
}

BOOL CenterWindow(HWND window, HWND over)
{
    if (!IsWindow(window)) return FALSE;
    const bool child = (GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD) != 0;
    if (!over) over = GetParent(window);
    RECT area;
    RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // A child is centred in its parent's client area, whose coordinates SetWindowPos expects for
    // it, and over is ignored.
    if (child) {
        GetClientRect(GetParent(window), &area);
    } else if (over && IsWindowVisible(over)) {
        GetWindowRect(over, &area);
    } else {
        area = screen;
    }
    RECT wr;
    GetWindowRect(window, &wr);
    const int w = RectWidth(wr), h = RectHeight(wr);
    // An area from 100 to 900 and a width of 300 give x = 100 + (800 - 300) / 2 = 350.
    int x = area.left + (RectWidth(area) - w) / 2;
    int y = area.top + (RectHeight(area) - h) / 2;
    if (!child) {
        // Left and top are corrected last, so a window larger than the screen keeps its top-left
        // corner visible: width 2000 on a 1920 screen gives -80, then 0.
        if (x + w > screen.right) x = screen.right - w;
        if (y + h > screen.bottom) y = screen.bottom - h;
        if (x < screen.left) x = screen.left;
        if (y < screen.top) y = screen.top;
    }
    return SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace qvp
