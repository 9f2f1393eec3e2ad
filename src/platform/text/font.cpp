// Logical fonts: creation, metrics, extents and dialog base units.
#include "platform/text/font.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/dc_object.h"
#include "platform/gdi/objects.h"
#include "platform/text/font_data.h"
#include "platform/text/font_library.h"
#include "platform/text/text_internal.h"
#include "platform/text/utf8.h"

namespace qvp::gdi {

// The sign of lfHeight matters here: negative asks for an em size, positive for a cell height that
// CreateFontIndirect converts. Null when no usable font file is found.
HFONT CreateStockFont(int index)
{
    LOGFONT lf{};
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    switch (index) {
    case DEFAULT_GUI_FONT: case ANSI_VAR_FONT: case DEVICE_DEFAULT_FONT:
        // 8 × 96 / 72 = 10.67, rounded to 11.
        lf.lfHeight = -11;  // 8 points at 96 pixels per inch
        std::strcpy(lf.lfFaceName, "MS Shell Dlg");
        break;
    case OEM_FIXED_FONT: case ANSI_FIXED_FONT: case SYSTEM_FIXED_FONT:
        lf.lfHeight = 16;
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        std::strcpy(lf.lfFaceName, "Fixedsys");
        break;
    default:  // SYSTEM_FONT: a 16-pixel cell
        lf.lfHeight = 16;
        std::strcpy(lf.lfFaceName, "System");
        break;
    }
    return CreateFontIndirect(&lf);
}

// The pointer is borrowed from the font object, so it must not be kept beyond that object's life.
// Null for an unknown handle or a font without data.
FontData* FontOf(HFONT font)
{
    FontObj* f = LookupFont(font);
    return f && f->data ? f->data.get() : nullptr;
}

// Falls back to the system font when the context's handle no longer names a usable font, so
// measuring still has a face to work with.
HFONT SelectedFontHandle(DcObj* dc)
{
    FontObj* f = LookupFont(dc->st.font);
    if (f && f->data) return dc->st.font;
    return reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

// Null only when the fallback system font has no data either; callers must still check.
FontObj* SelectedFont(DcObj* dc)
{
    FontObj* f = LookupFont(SelectedFontHandle(dc));
    return f && f->data ? f : nullptr;
}

// With dx the given steps replace both the advance and the extra, and dx needs one entry per code
// point. Without it, advances 6 and 7 with extra 1 give 7 + 8 = 15.
int RunWidth(FontData& f, std::u32string_view text, int extra, const int* dx)
{
    int w = 0;
    for (size_t i = 0; i < text.size(); ++i) w += dx ? dx[i] : f.advance(text[i]) + extra;
    return w;
}

}  // namespace qvp::gdi

namespace qvp {

using namespace gdi;

HFONT CreateFontIndirect(const LOGFONT* font)
{
    if (!font) return nullptr;
    LOGFONT lf = *font;
    // A name that fills the whole array has no terminator; this supplies one, which the strlen in
    // GetTextFaceName relies on.
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    std::string path = ResolveFontFile(lf);
    if (path.empty()) return nullptr;
    int ppem;
    if (lf.lfHeight < 0) {
        // The limit is tested before the sign is changed, because negating the lowest LONG would
        // overflow. -11 gives 11, -5000 gives 2048.
        ppem = lf.lfHeight < -2048 ? 2048 : -lf.lfHeight;
    } else if (lf.lfHeight > 0) {
        // A cell height: the em is the cell scaled by units per em over the cell's units.
        int upem, cell;
        if (!FaceCellUnits(path, &upem, &cell)) return nullptr;
        // Height 16 with 2048 units per em and a cell of 2355 units gives 13.91, so 14 pixels per
        // em. The cap of 4096 bounds the product before rounding.
        ppem = static_cast<int>(std::lround(double(std::min<LONG>(lf.lfHeight, 4096)) * upem / cell));
    } else {
        ppem = 11;
    }
    // A tiny cell height can round to 0 pixels per em, hence the lower bound of 1.
    auto data = AcquireFontData(path, std::max(ppem, 1));
    // ok() opens the face now, so an unreadable file fails at creation and not at the first
    // drawing call.
    if (!data->ok()) return nullptr;
    auto f = std::make_unique<FontObj>();
    // The record is kept as requested, with its original height and face name; the metrics and
    // GetTextFaceName report from it.
    f->log = lf;
    f->data = std::move(data);
    return HandleOf<HFONT>(AddObject(std::move(f)));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeout, DWORD charset, DWORD out_precision, DWORD clip_precision, DWORD quality,
                 DWORD pitch_and_family, const char* face)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    // Compared with 0 rather than just cast: a flag such as 0x100 would lose its set bit in a
    // BYTE.
    lf.lfItalic = static_cast<BYTE>(italic != 0);
    lf.lfUnderline = static_cast<BYTE>(underline != 0);
    lf.lfStrikeOut = static_cast<BYTE>(strikeout != 0);
    lf.lfCharSet = static_cast<BYTE>(charset);
    lf.lfOutPrecision = static_cast<BYTE>(out_precision);
    lf.lfClipPrecision = static_cast<BYTE>(clip_precision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitch_and_family);
    // At most LF_FACESIZE - 1 bytes are copied into the zeroed record, so a long name is cut and
    // stays terminated. A null face leaves the name empty.
    if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL GetFontMetrics(HFONT font, TEXTMETRIC* tm)
{
    FontObj* fo = LookupFont(font);
    if (!fo || !fo->data || !tm) return FALSE;
    FontData& f = *fo->data;
    *tm = TEXTMETRIC{};
    tm->tmAscent = f.ascent();
    tm->tmDescent = f.descent();
    tm->tmHeight = f.height();
    // The part of the cell beyond the em: height 16 at 14 pixels per em gives 2. A cell smaller
    // than the em gives 0.
    tm->tmInternalLeading = std::max(0, f.height() - f.ppem());
    tm->tmExternalLeading = f.externalLeading();
    tm->tmAveCharWidth = f.aveCharWidth();
    tm->tmMaxCharWidth = f.maxCharWidth();
    tm->tmWeight = fo->log.lfWeight ? fo->log.lfWeight : FW_NORMAL;
    tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFFFC;
    tm->tmDefaultChar = U'?';
    tm->tmBreakChar = U' ';
    tm->tmItalic = fo->log.lfItalic;
    tm->tmUnderlined = fo->log.lfUnderline;
    tm->tmStruckOut = fo->log.lfStrikeOut;
    // Outline (0x02) TrueType (0x04) faces; bit 0 set means variable pitch.
    const bool fixed = (fo->log.lfPitchAndFamily & 3) == FIXED_PITCH;
    // The pitch follows what the font's creator asked for, not the face: a monospaced face
    // requested without FIXED_PITCH is reported as variable.
    tm->tmPitchAndFamily = static_cast<BYTE>(0x06 | (fixed ? 0 : 1) | (fixed ? FF_MODERN : FF_SWISS));
    tm->tmCharSet = fo->log.lfCharSet;
    return TRUE;
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* tm)
{
    DcObj* d = LookupDC(dc);
    if (!d || !tm) return FALSE;
    return GetFontMetrics(SelectedFontHandle(d), tm);
}

// Measures without a context, so no character extra is added.
BOOL GetTextExtentPoint(HFONT font, std::string_view text, SIZE* size)
{
    FontData* f = FontOf(font);
    if (!f || !size) return FALSE;
    std::u32string t = text::DecodeUtf8(text);
    *size = SIZE{RunWidth(*f, t, 0, nullptr), f->height()};
    return TRUE;
}

namespace {

// The extra is added after each character, the last included: three characters of advance 6 with
// extra 2 measure 24.
BOOL ExtentOf(HDC dc, const std::u32string& t, SIZE* size)
{
    DcObj* d = LookupDC(dc);
    if (!d || !size) return FALSE;
    FontObj* f = SelectedFont(d);
    if (!f) return FALSE;
    *size = SIZE{RunWidth(*f->data, t, d->st.charExtra, nullptr), f->data->height()};
    return TRUE;
}

}  // namespace

BOOL GetTextExtentPoint32(HDC dc, const char* text, int length, SIZE* size)
{
    // Null text is accepted only with length 0; with -1 there would be no string to scan for its
    // end.
    if (!text && length != 0) return FALSE;
    return ExtentOf(dc, text::DecodeUtf8(text::TextView(text, length)), size);
}

BOOL GetTextExtentPoint32W(HDC dc, const wchar_t* text, int length, SIZE* size)
{
    if (!text && length != 0) return FALSE;
    return ExtentOf(dc, text::FromWide(text, length), size);
}

BOOL GetTextExtentExPoint(HDC dc, const char* text, int length, int max_extent, int* fit, int* dx, SIZE* size)
{
    DcObj* d = LookupDC(dc);
    if (!d || (!text && length != 0)) return FALSE;
    FontObj* f = SelectedFont(d);
    if (!f) return FALSE;
    const std::u32string t = text::DecodeUtf8(text::TextView(text, length));
    int width = 0, fitted = 0;
    // The loop runs to the end even past max_extent, since dx and size cover the whole text; dx
    // therefore needs room for one entry per code point. Three advances of 5 with max_extent 12
    // give dx 5, 10, 15, fit 2 and width 15.
    for (size_t i = 0; i < t.size(); ++i) {
        width += f->data->advance(t[i]) + d->st.charExtra;
        if (dx) dx[i] = width;
        if (max_extent < 0 || width <= max_extent) fitted = static_cast<int>(i) + 1;
    }
    if (fit) *fit = fitted;
    if (size) *size = SIZE{width, f->data->height()};
    return TRUE;
}

int GetTextFaceName(HDC dc, int size, char* name)
{
    DcObj* d = LookupDC(dc);
    if (!d) return 0;
    FontObj* f = SelectedFont(d);
    if (!f) return 0;
    const char* face = f->log.lfFaceName;
    int n = static_cast<int>(std::strlen(face));
    // A null buffer asks for the size needed, terminator included; a copy answers the length
    // without it. "Arial" gives 6, then 5; with size 4 it is cut to "Ari" and gives 3.
    if (!name) return n + 1;
    if (size <= 0) return 0;
    int copy = std::min(n, size - 1);
    std::memcpy(name, face, static_cast<size_t>(copy));
    name[copy] = 0;
    return copy;
}

BOOL DialogBaseUnitsForFont(HFONT font, int* cx, int* cy)
{
    FontData* f = FontOf(font);
    if (!f) return FALSE;
    // The classic average: the 52 letters' extent over 26, plus one, halved.
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE ext;
    // The result needs no check: FontOf has just accepted the font and ext is not null, the only
    // two ways this call can fail.
    GetTextExtentPoint(font, kLetters, &ext);
    // Whole-number division at both steps: an extent of 300 gives 300 / 26 = 11, then (11 + 1) / 2
    // = 6.
    if (cx) *cx = (ext.cx / 26 + 1) / 2;
    if (cy) *cy = f->height();
    return TRUE;
}

long GetDialogBaseUnits()
{
    // The zeros stay, and 0 is answered, when the system font has no data.
    int cx = 0, cy = 0;
    DialogBaseUnitsForFont(reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT)), &cx, &cy);
    return static_cast<long>(MAKELONG(static_cast<WORD>(cx), static_cast<WORD>(cy)));
}

}  // namespace qvp
