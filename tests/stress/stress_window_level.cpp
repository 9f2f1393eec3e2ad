// The Window Level row. Hosts are small 12- and 16-bit grey images, signed and unsigned,
// some with values past their depth's bits; the record points at a table the host owns and
// brings a window, bits, carve mode, range choice and factor in and out of range.
//
// What the row checks besides the engine's invariants: intake normalises the record's window
// (and a high bit of -1), so a Cancel leaves the record as normalised, derived here from the
// rules hosts are given; the host's table is filled from the last settings also on Cancel
// (and never when intake refuses the record); after OK the record holds the settings the
// controls showed before the last step, its window lies inside the value range, and with
// flag bit 0 the host's bitmap is those settings' table applied once.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/controls/combobox/combobox_defs.h"
#include "platform/core/message_api.h"
#include "platform/core/window_api.h"
#include "platform/framework/window_object.h"
#include "qvdlg/color/color_picker_ctrl.h"
#include "qvdlg/controls/scroll_wnd.h"
#include "qvdlg/controls/value/value_combo.h"
#include "qvdlg/windowlevel/window_level_ids.h"
#include "qvtoolkit/qvdisplay.h"
#include "qvtoolkit/qvkernel.h"
#include "stress/stress_rows.h"

namespace qvdlg::stress {
namespace {

using namespace wl_ids;

constexpr QVCOLORREF kUnwritten = 0xA5A5A5A5u;  // the host's table before the call
constexpr uint32_t kShowRange = 0x10;          // record flag: the range choice is shown

// The table the record points at sits behind two words that remember the host's depth and
// bitmap flags as they were before the call (OK with flag bit 0 converts the host).
QVCOLORREF* NewTable(uint32_t length, const QvBitmap& host)
{
    auto* block = new QVCOLORREF[length + 2];
    block[0] = static_cast<QVCOLORREF>(host.bits_per_pixel);
    block[1] = host.flags;
    std::fill(block + 2, block + 2 + length, kUnwritten);
    return block + 2;
}

bool HostWasSigned(const QvWindowLevelParams& r) { return (r.table[-1] & QV_FLAG_SIGNED) != 0; }
int32_t HostDepth(const QvWindowLevelParams& r) { return static_cast<int32_t>(r.table[-2]); }

void DisposeTable(void* record)
{
    auto& r = As<QvWindowLevelParams>(record);
    if (r.table != nullptr)
        delete[] (r.table - 2);
    r.table = nullptr;
}

bool MakeGreyHost(QvBitmap* bmp, Rng& rng)
{
    const int32_t bpp = rng() % 2 ? 12 : 16;
    const bool is_signed = rng() % 3 == 0;
    const int32_t w = In(rng, 8, 48), h = In(rng, 6, 36);
    if (qvk_alloc_bitmap(bmp, 164, 1, w, h, bpp, QV_ORDER_GRAY, nullptr, 1, 0, is_signed ? QV_FLAG_SIGNED : 0) != QV_SUCCESS)
        return false;
    const bool noise = rng() % 4 == 0;  // any 16-bit words, also past a 12-bit image's bits
    const int32_t span = 1 << bpp;
    for (int32_t y = 0; y < h; ++y) {
        void* row = nullptr;
        if (qvk_get_row_address(bmp, y, &row) != QV_SUCCESS)
            return false;
        auto* p = static_cast<uint16_t*>(row);
        for (int32_t x = 0; x < w; ++x) {
            const int32_t v = noise ? static_cast<int32_t>(rng() & 0xFFFF) : (x * span / w + y * 37) % span;
            p[x] = static_cast<uint16_t>(is_signed && !noise ? v - span / 2 : v);
        }
    }
    return true;
}

void MakeWindowLevel(void* record, QvBitmap* host, uint32_t flags, Rng& rng)
{
    auto& r = As<QvWindowLevelParams>(record);
    r.size = sizeof r;
    r.bitmap = host;
    r.zoom = In(rng, -1, 2);
    // Without the viewer (flag bit 2) the first run uses no bitmap: its bits are then drawn
    // valid, so that both runs take the record in.
    const bool view = rng() % 8 != 0;
    r.flags = (flags & QVDLG_FLAG_APPLY) | (view ? QVDLG_FLAG_PREVIEWS : 0u) | (rng() % 4 ? QVDLG_FLAG_ZOOM : 0u) |
              (rng() % 2 ? kShowRange : 0u) | (rng() % 4 == 0 ? QVDLG_FLAG_CONTEXT_HELP : 0u);
    const int32_t bpp = host->bits_per_pixel;
    static const uint32_t kLengths[] = {0, 0, 0, 256, 1024, 4096, 70000};
    const uint32_t length = kLengths[rng() % std::size(kLengths)];
    r.table_length = length != 0 ? length : 1u << bpp;
    r.table = NewTable(r.table_length, *host);
    r.low_bit = rng() % 4 == 0 ? In(rng, 1, 4) : 0;
    switch (rng() % 16) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        r.high_bit = view ? -1 : bpp - 1;
        break;
    case 6:
    case 7:
    case 8:
        r.high_bit = In(rng, r.low_bit, bpp - 1);
        break;
    case 9:
        r.high_bit = view ? bpp : bpp - 1;  // past the depth: refused
        break;
    case 10:
        r.high_bit = view ? r.low_bit - 1 - In(rng, 0, 2) : bpp - 1;  // below the low bit: refused
        if (r.high_bit == -1)
            r.high_bit = -2;
        break;
    case 11:
        if (view) {  // the depth's high bit, but a low bit past it: refused
            r.high_bit = -1;
            r.low_bit = bpp + In(rng, 0, 3);
        } else {
            r.high_bit = bpp - 1;
        }
        break;
    default:
        r.high_bit = bpp - 1;
        break;
    }
    const int32_t span = 1 << bpp;
    r.low_level = In(rng, -span / 2 - 300, span + 300);
    r.high_level = In(rng, -span / 2 - 300, span + 300);
    if (rng() % 6 == 0)
        r.high_level = 0;
    r.start_color = static_cast<QVCOLORREF>(rng() & 0xFFFFFF);
    r.end_color = static_cast<QVCOLORREF>(rng() & 0xFFFFFF);
    r.factor = In(rng, -1500, 1500);
    static const uint32_t kCarves[] = {0x10, 0x20, 0x30, 0x40};
    uint32_t carve = kCarves[rng() % 4], range = rng() % 2 + 1;
    if (rng() % 25 == 0)
        carve = rng() % 2 ? 0x50 : 0x00;
    if (rng() % 25 == 0)
        range = rng() % 2 ? 3 : 0;
    r.mode = carve | range;
    r.help = rng() % 4 == 0 ? NoHelp : nullptr;
}

// ---- The rules hosts are given ---------------------------------------------------------------

struct ValueRange {
    int64_t m, big_m;
    uint32_t marker;
};

// The values the window can take: from the bits that take part and the sign, no further
// than the table reaches.
ValueRange RangeOf(const QvWindowLevelParams& r)
{
    const int64_t n = int64_t{r.high_bit} - r.low_bit + 1;  // 1 .. 16 for the records taken in
    ValueRange v{0, 0, 0};
    if (HostWasSigned(r)) {
        v.m = -(int64_t{1} << (n - 1));
        v.big_m = (int64_t{1} << (n - 1)) - 1;
        v.marker = QV_WL_SIGNED;
    } else {
        v.big_m = (int64_t{1} << n) - 1;
    }
    const int64_t length = r.table_length;
    if (v.big_m >= length)
        v.big_m = length - 1;
    if (v.m >= length)
        v.m = length - 1;
    return v;
}

// The record as intake leaves it: a high bit of -1 is the depth's when the bitmap is used,
// then the window is brought into the value range.
void Normalise(QvWindowLevelParams& r)
{
    if ((r.flags & (QVDLG_FLAG_APPLY | QVDLG_FLAG_PREVIEWS)) && r.high_bit == -1)
        r.high_bit = HostDepth(r) - 1;
    const ValueRange v = RangeOf(r);
    if (r.high_level > v.big_m)
        r.high_level = static_cast<int32_t>(v.big_m);
    if (r.high_level == 0)
        r.high_level = 1;
    if (r.low_level > r.high_level)
        r.low_level = r.high_level - 1;
    if (r.low_level < v.m)
        r.low_level = static_cast<int32_t>(v.m);
    if (r.high_level < r.low_level)
        r.high_level = r.low_level;
}

void NormaliseAfterCancel(int32_t rc, void* expected)
{
    if (rc == QVDLG_CANCEL)
        Normalise(As<QvWindowLevelParams>(expected));
}

// The table the record's settings give, filled by the display library directly.
std::vector<QVCOLORREF> TableOf(const QvWindowLevelParams& r, int32_t& rc)
{
    const ValueRange v = RangeOf(r);
    std::vector<QVCOLORREF> t(r.table_length);
    rc = qvdsp_fill_wl_table(t.data(), r.table_length, r.start_color, r.end_color, r.low_level, r.high_level, r.low_bit,
                             r.high_bit, static_cast<int32_t>(v.m), static_cast<int32_t>(v.big_m), r.factor,
                             v.marker | (r.mode & 0xFFu));
    return t;
}

int32_t ApplyWindowLevel(const void* record, QvBitmap* bmp)
{
    const auto& r = As<QvWindowLevelParams>(record);
    int32_t rc = 0;
    const std::vector<QVCOLORREF> table = TableOf(r, rc);
    if (rc != QV_SUCCESS)
        return rc;
    return qvdsp_apply_wl_table(bmp, r.low_bit, r.high_bit, table.data(), r.table_length, QV_WL_CONVERT);
}

// ---- The dialog's state and the checks -----------------------------------------------------

enum StateWord { kLow, kHigh, kCarve, kRange, kFactor, kStart, kEnd, kZoom, kStateWords };
constexpr uint32_t kZoomEither = 2;  // the viewer is zoomed by a rubber band

uint32_t ItemData(qvp::HWND dialog, int id)
{
    const qvp::HWND list = qvp::GetDlgItem(dialog, id);
    const auto sel = qvp::SendMessage(list, qvp::CB_GETCURSEL, 0, 0);
    return sel < 0 ? 0u : static_cast<uint32_t>(qvp::SendMessage(list, qvp::CB_GETITEMDATA, static_cast<qvp::WPARAM>(sel), 0));
}

// The settings as the controls show them: the level readouts, the two lists, the factor
// combo, the colour buttons and whether the viewer fits the image or shows it at actual size.
void ObserveWindowLevel(qvp::HWND dialog, std::vector<uint32_t>& state)
{
    state.assign(kStateWords, 0);
    auto readout = [&](int id) { return static_cast<uint32_t>(std::atoi(qvp::GetWindowTextString(qvp::GetDlgItem(dialog, id)).c_str())); };
    state[kLow] = readout(kLowReadout);
    state[kHigh] = readout(kHighReadout);
    state[kCarve] = ItemData(dialog, kModeList);
    state[kRange] = ItemData(dialog, kRangeList);
    if (const auto* factor = Control<CQVValueCombo>(dialog, kFactorCombo))
        state[kFactor] = static_cast<uint32_t>(factor->currentValue());
    if (const auto* start = Control<CQVColorPickerCtrl>(dialog, kStartColorButton))
        state[kStart] = start->GetColor();
    if (const auto* end = Control<CQVColorPickerCtrl>(dialog, kEndColorButton))
        state[kEnd] = end->GetColor();
    if (const auto* viewer = Control<CQVScrollWnd>(dialog, kViewer))
        state[kZoom] = viewer->fit_mode() ? 1u : viewer->zoom() == 100 ? 0u : kZoomEither;
}

std::string CheckWindowLevel(const RunFacts& f)
{
    const auto& made = As<QvWindowLevelParams>(f.made);
    const auto& after = As<QvWindowLevelParams>(f.record);
    const std::vector<QVCOLORREF> table(made.table, made.table + made.table_length);
    std::ostringstream why;
    if (f.state == nullptr) {
        // Refused at intake: the table is the host's as it was.
        if (std::any_of(table.begin(), table.end(), [](QVCOLORREF c) { return c != kUnwritten; }))
            why << "the table was written although the dialog answered " << f.rc << "\n";
        return why.str();
    }
    // The last settings: the record as intake left it with what the controls showed.
    QvWindowLevelParams last = made;
    Normalise(last);
    const std::vector<uint32_t>& s = *f.state;
    // A rubber-band zoom leaves the viewer neither fitted nor at actual size; the zoom choice
    // is then the one the buttons made last, either of the two.
    last.zoom = s[kZoom] == kZoomEither && (after.zoom == 0 || after.zoom == 1) ? after.zoom : static_cast<int32_t>(s[kZoom]);
    last.low_level = static_cast<int32_t>(s[kLow]);
    last.high_level = static_cast<int32_t>(s[kHigh]);
    last.start_color = s[kStart];
    last.end_color = s[kEnd];
    last.factor = static_cast<int32_t>(s[kFactor]);
    last.mode = s[kRange] | s[kCarve];
    if (f.rc != QVDLG_CANCEL) {
        // OK, or the conversion of the host failed at OK: the record is written back.
        if (std::memcmp(&after, &last, sizeof last) != 0)
            why << "the record after OK is not the settings the dialog showed (levels " << after.low_level << ".."
                << after.high_level << " shown " << last.low_level << ".." << last.high_level << ", mode " << after.mode
                << " shown " << last.mode << ", factor " << after.factor << " shown " << last.factor << ", zoom "
                << after.zoom << " shown " << last.zoom << ")\n";
        // Intake's rules leave a window outside a range one value wide (-1..0: a high level
        // of 0 becomes 1); any window the user set lies inside.
        QvWindowLevelParams taken_in = made;
        Normalise(taken_in);
        const bool as_taken_in = after.low_level == taken_in.low_level && after.high_level == taken_in.high_level;
        const ValueRange v = RangeOf(after);
        if (!as_taken_in && (after.low_level < v.m || after.low_level > after.high_level || after.high_level > v.big_m))
            why << "the window " << after.low_level << ".." << after.high_level << " after OK leaves " << v.m << ".."
                << v.big_m << "\n";
    }
    int32_t rc = 0;
    if (TableOf(last, rc) != table)
        why << "the host's table is not the last settings' table (fill " << rc << ")\n";
    return why.str();
}

const StressHooks kWindowLevelHooks = [] {
    StressHooks h;
    h.make_host = MakeGreyHost;
    h.unchanged = NormaliseAfterCancel;
    h.own_fields = {{offsetof(QvWindowLevelParams, table), sizeof(QVCOLORREF*)}};
    h.observe = ObserveWindowLevel;
    h.check = CheckWindowLevel;
    h.dispose = DisposeTable;
    h.nested = true;       // the slider's number entry, the colour buttons' picker
    h.rich_clicks = true;  // a right click on a thumb opens the number entry
    h.right_drags = {kViewer};
    return h;
}();

}  // namespace

StressDialog WindowLevelRow()
{
    return StressDialog{"WindowLevel",
                        sizeof(QvWindowLevelParams),
                        MakeWindowLevel,
                        [](void* r) { return Q_DlgWindowLevel(nullptr, static_cast<QvWindowLevelParams*>(r)); },
                        offsetof(QvWindowLevelParams, flags),
                        offsetof(QvWindowLevelParams, bitmap),
                        {},
                        nullptr,
                        ApplyWindowLevel,
                        {},
                        &kWindowLevelHooks};
}

}  // namespace qvdlg::stress
