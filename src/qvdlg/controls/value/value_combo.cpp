/*
 * Joins a numeric edit and a spin button into one control that holds an integer within a range.
 * The spin writes its position into the edit as its buddy, so typing, stepping and dragging all
 * arrive as EN_CHANGE and meet in OnEditChanged, which updates current_ and notifies the parent.
 * Text outside the range is left alone while typing and corrected by Validate when the focus
 * leaves. Children are built either in OnCreate or, on a dialog's placeholder, in
 * PreSubclassWindow; a range set before that is stored and applied then.
 */
#include "qvdlg/controls/value/value_combo.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/controls/basic/control_defs.h"
#include "platform/controls/updown/updown_defs.h"
#include "platform/dialog/mul_div.h"
#include "platform/platform.h"
#include "qvdlg/controls/value/value_resources.h"

namespace qvdlg {

using namespace qvp;

const fw::RuntimeClass CQVValueCombo::kClass{"CQVValueCombo", &fw::WindowObject::kClass, fw::Factory<CQVValueCombo>};

namespace {

constexpr size_t kAnsiBufferSize = 20;  // GetValue reads at most 19 characters

LRESULT ForwardToDefault(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProc(hwnd, msg, wp, lp); }

bool RegisterComboClass()
{
    WNDCLASS existing;
    // Registering a class name a second time fails, so later combos reuse the existing class.
    if (GetClassInfo(nullptr, CQVValueCombo::kClassName, &existing)) return true;
    WNDCLASS wc;
    wc.lpfnWndProc = &ForwardToDefault;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A system colour index plus one stands for a brush in this field.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = CQVValueCombo::kClassName;
    return RegisterClass(&wc) != 0;
}

int DecimalDigits(int64_t magnitude)
{
    int digits = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits;
}

}  // namespace

// Creates no window; BuildChildren later gives initial_ to the spin. current_ starts equal to it.
CQVValueCombo::CQVValueCombo(int minimum, int maximum, int initialValue, int /*unused*/)
    : minimum_(minimum), maximum_(maximum), initial_(initialValue), current_(initialValue)
{
}

CQVValueCombo::~CQVValueCombo()
{
    // The children go first, so that no window still uses the font.
    edit_.DestroyWindow();
    spin_.DestroyWindow();
    if (font_) DeleteObject(font_);
}

int CQVValueCombo::TextLimit(int minimum, int maximum)
{
    // Widened before taking the absolute value, because that of INT_MIN does not fit an int.
    const int64_t lo = std::llabs(static_cast<int64_t>(minimum)), hi = std::llabs(static_cast<int64_t>(maximum));
    const int64_t bound = hi > lo ? hi : lo;
    // One character more than the longest bound, plus one for a minus sign: 0..255 gives 4,
    // -100..50 gives 5. A number past the range can therefore be typed and is left to Validate.
    return DecimalDigits(bound) + 1 + (minimum < 0 ? 1 : 0);
}

// ---- Creation and layout ----

bool CQVValueCombo::Create(const char* text, const RECT& rect, HWND parent, int id, DWORD flags)
{
    if (!RegisterComboClass()) return false;
    // Stored before the window exists, since CreateEx runs OnCreate.
    flags_ = flags;
    return CreateEx(WS_EX_CONTROLPARENT, kClassName, text, WS_CHILD | WS_VISIBLE, rect, parent, id);
}

int CQVValueCombo::OnCreate(const CREATESTRUCT& cs)
{
    spinWidth_ = DialogUnitsToPixelsX(kSpinWidthUnits) + 1;
    spinHeight_ = cs.cy;
    // Returning -1 from WM_CREATE makes the window's creation fail.
    return BuildChildren(GetClientRect().right) ? 0 : -1;
}

void CQVValueCombo::PreSubclassWindow()
{
    // Attachment to a dialog's placeholder (Create lays out in OnCreate instead).
    spinWidth_ = DialogUnitsToPixelsX(kSpinWidthUnits) + 1;
    spinHeight_ = RectHeight(GetWindowRect());
    SetWindowLong(hwnd(), GWL_STYLE, GetWindowLong(hwnd(), GWL_STYLE) | WS_CHILD | WS_VISIBLE);
    // WS_EX_CONTROLPARENT lets the dialog's Tab navigation reach the edit inside the combo.
    SetWindowLong(hwnd(), GWL_EXSTYLE, GetWindowLong(hwnd(), GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    ShowWindow(SW_SHOWNA);
    BuildChildren(GetClientRect().right - 1);
}

bool CQVValueCombo::BuildChildren(int spinRight)
{
    const RECT client = GetClientRect();
    const RECT editRect{0, 0, client.right - spinWidth_, client.bottom};
    // The edit comes before the spin, which needs its handle as the buddy.
    if (!edit_.Create(WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, editRect, hwnd(), kEditId, WS_EX_CLIENTEDGE)) return false;
    edit_.SetNumeric(true);
    ApplyTextRules();

    HDC screen = GetScreenDC();
    // A negative height asks for the character height: 8 points at 96 dpi is 8 x 96 / 72, rounded
    // to 11 pixels.
    font_ = CreateFont(-MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_THIN, 0, 0, 0, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, "MS Sans Serif");
    edit_.SetFont(font_, true);

    const RECT spinRect{client.right - spinWidth_, 0, spinRight, spinHeight_};
    if (!spin_.Create(CQVSpinButton::kDefaultStyle, spinRect, hwnd(), kSpinId)) return false;
    // The buddy's text is rewritten at each step below; none of it is typing.
    building_ = true;
    spin_.SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit_.hwnd()), 0);
    // The range goes before the position, because the control limits a position to the range in
    // force.
    spin_.SetRange(minimum_, maximum_);
    spin_.SetPos(initial_);
    building_ = false;
    spin_.SetDragMode(1);
    return true;
}

void CQVValueCombo::ApplyTextRules()
{
    // Has to run again whenever the bounds change, as both the limit and the minus sign depend on
    // them; SetRange does so.
    edit_.SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(TextLimit(minimum_, maximum_)), 0);
    edit_.SetMinusAllowed(minimum_ < 0 || maximum_ < 0);
}

// ---- Value, range, flags ----

int CQVValueCombo::SetValue(int value)
{
    if (!edit_) return 1;
    char text[24];
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
    // Raises EN_CHANGE, so OnEditChanged updates current_ and notifies the parent before this call
    // returns, provided the value is new and in range.
    edit_.SetWindowText(text);
    edit_.SendMessage(EM_SETSEL, 0, -1);
    edit_.SendMessage(EM_SCROLLCARET);
    edit_.SendMessage(EM_SETSEL, static_cast<WPARAM>(-1), 0);
    edit_.SendMessage(EM_SCROLLCARET);
    // The spin writes its buddy's text again, but for a value in range current_ already matches,
    // so the parent hears of it once.
    if (spin_) spin_.SetPos(value);
    return 1;
}

long long CQVValueCombo::TypedNumber() const
{
    if (!edit_) return 0;
    char ansi[kAnsiBufferSize] = {};
    const std::string text = edit_.GetWindowText();
    // Copies at most 19 characters into a zeroed buffer of 20, so the text stays terminated. Empty
    // text or a lone "-" is read as 0.
    std::strncpy(ansi, text.c_str(), kAnsiBufferSize - 1);
    return std::strtoll(ansi, nullptr, 10);  // saturates at the 64-bit limits itself
}

int CQVValueCombo::GetValue() const
{
    // Beyond the 32-bit limits the value stays at the nearer limit, as a 32-bit conversion
    // would saturate, never a wrapped number.
    return static_cast<int>(std::clamp<long long>(TypedNumber(), INT32_MIN, INT32_MAX));
}

int CQVValueCombo::SetRange(int minimum, int maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
    if (spin_) {
        spin_.SetRange(minimum, maximum);
        // Sent again so that the spin can fit the current value to the new range.
        spin_.SetPos(current_);
    }
    if (edit_) ApplyTextRules();
    return 1;
}

int CQVValueCombo::SetFlags(DWORD flags)
{
    flags_ = flags;
    return 1;
}

// ---- Typing and validation ----

void CQVValueCombo::OnEditChanged()
{
    const long long typed = TypedNumber();
    // With 0..255, typing a 6 after 25 gives 256, and current_ stays 25 without a notification.
    // The equality test also stops repeats when the same text is written again.
    if (typed == current_ || typed < minimum_ || typed > maximum_) return;  // out of range: see Validate
    // Fits an int because both bounds are ints. It is set before Notify, which copies current_
    // into the record.
    current_ = static_cast<int>(typed);
    Notify(kNotifyValueChanged);
}

void CQVValueCombo::Validate(bool editLostFocus)
{
    const long long typed = TypedNumber();  // the whole number: 4294967296 lies past INT_MAX
    if (typed < minimum_ || typed > maximum_) {
        const int bound = typed < minimum_ ? minimum_ : maximum_;
        // SetValue's change handling already reports the new value when it differs from the
        // current one; report it here only when it did not, so a correction notifies once.
        valueChangeSent_ = false;
        // Example with 0..255 and 300 typed: if current_ was 30, the change to 255 is reported
        // from within this call. If current_ was already 255, OnEditChanged sees no difference and
        // the report is made below.
        SetValue(bound);
        current_ = bound;
        if (!valueChangeSent_) Notify(kNotifyValueChanged);
    }
    // Empty text counts as 0 and passes the check above when 0 is in range, so it is filled here:
    // -10..10 gives -10.
    if (editLostFocus && edit_ && edit_.GetWindowText().empty()) edit_.SetInteger(minimum_);
    // Sent last, so its record carries the corrected value.
    Notify(kNotifyEditFinished);
}

void CQVValueCombo::Notify(UINT code)
{
    if (flags_ & kFlagSilent) return;
    // Holds back notifications during a spin press. The spin clears its pressed part before it
    // sends kNotifyChanged, so the one at the release gets through.
    if ((flags_ & kFlagNotifyOnRelease) && spin_ && spin_.pressedPart() != CQVSpinButton::kNoPart) return;
    HWND parent = GetParent();
    if (!parent) return;
    NMVALUECOMBO record{{hwnd(), static_cast<UINT_PTR>(GetDlgCtrlID()), code}, current_};
    // Set before sending, so Validate can tell that a report went out; a suppressed one leaves it
    // false.
    if (code == kNotifyValueChanged) valueChangeSent_ = true;
    qvp::SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(record.hdr.idFrom), reinterpret_cast<LPARAM>(&record));
}

// ---- Messages ----

bool CQVValueCombo::OnCommand(WPARAM wp, LPARAM lp)
{
    if (LOWORD(wp) == kEditId && HIWORD(wp) == EN_CHANGE && edit_) {
        // Text the spin writes during BuildChildren is not a user's change and must not reach the
        // parent.
        if (!building_) OnEditChanged();
        return true;
    }
    return fw::WindowObject::OnCommand(wp, lp);
}

bool CQVValueCombo::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lp);
    if (!header) return fw::WindowObject::OnNotify(wp, lp, result);
    if (spin_ && header->hwndFrom == spin_.hwnd()) {
        switch (header->code) {
        case CQVSpinButton::kNotifyChanged:
            // Without this flag the steps were already reported through EN_CHANGE, and another
            // report here would be a duplicate.
            if (flags_ & kFlagNotifyOnRelease) Notify(kNotifyValueChanged);
            return true;
        case CQVSpinButton::kNotifyFocus:
            if (edit_) SetFocus(edit_.hwnd());
            return true;
        case CQVSpinButton::kNotifyPressed:
        case CQVSpinButton::kNotifyMouseMove: return true;
        default: break;
        }
    } else if (edit_ && header->hwndFrom == edit_.hwnd() && header->code == CQVEditCtrl::kNotifyKillFocus) {
        Validate(true);
        return true;
    }
    return fw::WindowObject::OnNotify(wp, lp, result);
}

LRESULT CQVValueCombo::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_KILLFOCUS:
        // The combo itself lost the focus, not its edit, so empty text is not filled in.
        Validate(false);
        return Default();
    case WM_SIZE: {
        const int cx = LOWORD(static_cast<uintptr_t>(lp)), cy = HIWORD(static_cast<uintptr_t>(lp));
        // Leaves one pixel between the children: width 100 with a spin of 12 gives an edit of 87
        // and a spin from 88.
        if (edit_) MoveWindow(edit_.hwnd(), 0, 0, cx - spinWidth_ - 1, cy, TRUE);
        if (spin_) MoveWindow(spin_.hwnd(), cx - spinWidth_, 0, spinWidth_, spinHeight_, TRUE);
        return Default();
    }
    case WM_ENABLE: {
        const LRESULT r = Default();
        // Disabling a parent does not give its children the disabled state or look, so it is
        // passed on.
        if (edit_) edit_.EnableWindow(wp != 0);
        if (spin_) spin_.EnableWindow(wp != 0);
        RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return r;
    }
    case WM_DESTROY:
        // Children go before the default handling; the font they use is deleted later, in the
        // destructor.
        edit_.DestroyWindow();
        spin_.DestroyWindow();
        return Default();
    default: return fw::WindowObject::WindowProc(msg, wp, lp);
    }
}

}  // namespace qvdlg
