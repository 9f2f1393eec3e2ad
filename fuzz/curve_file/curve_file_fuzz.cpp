// Fuzz target of the curve files and the curve model's table builder.
//
// First byte: bit 7 clear - the rest is a curve file: bit 0 picks the kind (intensity,
// hue), bits 1-2 the dialog's table length (256, 4096, 65536). An accepted file must give
// curves inside the dialog's value space whose tables build, and must read back the same
// after being written again.
// Bit 7 set - the rest is a curve record fed straight to the table builder: mode, factor,
// count and up to 32 points as little-endian 32-bit words, any values; bits 1-2 the length.
// The builder must not touch memory outside the table, and a record it accepts must give
// entries inside 0 .. L - 1 wherever its points cover the table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "qvdlg/curves/curve_file.h"
#include "qvdlg/curves/remap_curve.h"

using qvdlg::CurveFileKind;
using qvdlg::RemapCurve;

namespace {

constexpr uint32_t kLengths[] = {256, 4096, 65536, 256};

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

int32_t Word(const uint8_t* data, size_t size, size_t* at)
{
    uint8_t b[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && *at < size; ++i)
        b[i] = data[(*at)++];
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

void FuzzReader(const CurveFileKind& kind, uint32_t length, const uint8_t* data, size_t size)
{
    std::vector<RemapCurve> curves(4, RemapCurve(length));
    qvdlg::CurveMemorySource source(data, size);
    if (qvdlg::ReadCurves(source, kind, length, curves).status != qvdlg::CurveReadStatus::kOk)
        return;
    curves.resize(static_cast<size_t>(kind.curve_count));
    std::vector<uint32_t> table(length);
    for (const RemapCurve& c : curves) {
        Check(c.count() >= 2 && c.count() <= 32);
        for (int32_t i = 0; i < c.count(); ++i)
            Check(c.points()[i].x >= 0 && uint32_t(c.points()[i].x) < length && c.points()[i].y >= 0 &&
                  uint32_t(c.points()[i].y) < length);
        Check(c.BuildTable(table.data(), length));
        for (uint32_t v : table)
            Check(v < length);
    }
    const std::vector<uint8_t> again = qvdlg::CurveFileBytes(kind, length, curves);
    std::vector<RemapCurve> reread(curves.size(), RemapCurve(length));
    qvdlg::CurveMemorySource second(again.data(), again.size());
    Check(qvdlg::ReadCurves(second, kind, length, reread).status == qvdlg::CurveReadStatus::kOk);
    Check(reread == curves);
}

void FuzzTableBuilder(uint32_t length, const uint8_t* data, size_t size)
{
    size_t at = 0;
    RemapCurve c(length);
    c.set_mode(Word(data, size, &at));
    c.set_factor(Word(data, size, &at));
    const int32_t count = Word(data, size, &at);
    QvCurvePoint points[RemapCurve::kMaxPoints] = {};
    for (auto& p : points) {
        p.x = Word(data, size, &at);
        p.y = Word(data, size, &at);
    }
    c.SetPoints(points, RemapCurve::kMaxPoints);
    c.set_count(count);  // any count: the builder checks it against the storage
    constexpr uint32_t kGuard = 0xA5A5A5A5u;
    std::vector<uint32_t> table(length + 2, kGuard);
    if (!c.BuildTable(table.data() + 1, length))
        return;
    Check(table.front() == kGuard && table.back() == kGuard);
    int32_t lo = c.points()[0].x, hi = lo;
    for (int32_t i = 0; i < c.count(); ++i) {
        lo = std::min(lo, c.points()[i].x);
        hi = std::max(hi, c.points()[i].x);
    }
    if (RemapCurve::IsFunctionMode(c.mode()))
        lo = 0, hi = static_cast<int32_t>(length) - 1;
    for (int32_t i = lo; i <= hi; ++i)
        Check(table[static_cast<size_t>(i) + 1] < length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t selector = data[0];
    const uint32_t length = kLengths[(selector >> 1) & 3];
    if (selector & 0x80)
        FuzzTableBuilder(length, data + 1, size - 1);
    else
        FuzzReader((selector & 1) ? qvdlg::kHueCurveFile : qvdlg::kIntensityCurveFile, length, data + 1, size - 1);
    return 0;
}
