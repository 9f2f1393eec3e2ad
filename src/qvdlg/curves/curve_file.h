// Curve files: every curve of a Remap Intensity (".qri") or Remap Hue (".qrh") dialog with
// the table length F they were made for, so that a file saved for one image depth loads
// into another. Little-endian 32-bit integers, no padding:
//   header text (31 or 25 ASCII bytes, no terminator), F (256, 4096 or 65536),
//   then per curve: mode, factor, point count n, n times {x, y} in value space of F.
// The default curves of an 8-bit intensity dialog make a 147-byte file (hue: 113 bytes).
//
// Reading checks each curve before it is kept: a point count in 2 .. 32 before any point is
// read; modes 1 and 4 with the first x at 0, the last at F - 1 and every coordinate inside
// 0 .. F - 1; modes 2 and 3 with exactly (0, 0) and (F - 1, F - 1) and a factor in the
// mode's range. Accepted points are sorted by x and rescaled to the dialog's length L:
// x := ((L - 1) * x) div (F - 1), y := (y * (L - 1)) div (F - 1), unsigned 32-bit.
// Nothing is read past the end of the data, and nothing read is used as an allocation size.
//
// This header is the format alone, without windows; curve_file_messages.h shows the
// dialogs' message boxes around it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qvdlg/curves/remap_curve.h"

namespace qvdlg {

// The two kinds of curve file, with the dialog kernel strings of their messages.
struct CurveFileKind {
    const char* header;
    int curve_count;
    int bad_file_text;  // "This file is not a valid ... curve file."
    int load_caption;
    int save_caption;
};
inline constexpr CurveFileKind kIntensityCurveFile{"QUARVENTO Remap Intensity Curve", 4, 535, 534, 536};
inline constexpr CurveFileKind kHueCurveFile{"QUARVENTO Remap Hue Curve", 3, 563, 562, 564};

enum class CurveReadStatus {
    kOk,
    kCannotRead,    // open failed, or the header or the table length could not be read: unchanged
    kWrongHeader,   // not this kind's header: unchanged
    kBadContent,    // table length, a point count or a curve refused: all curves reset
    kEndedInCurve,  // reading failed inside a curve: all curves reset
};

struct CurveReadOutcome {
    CurveReadStatus status = CurveReadStatus::kOk;
    std::string file_error;  // the file error's description for kCannotRead and kEndedInCurve
};

// Where a reader takes its bytes from: Read fills exactly `count` bytes or answers false
// with the reason in *error.
class CurveByteSource {
public:
    virtual ~CurveByteSource() = default;
    virtual bool Read(void* buffer, size_t count, std::string* error) = 0;
};

// Bytes in memory (the fuzz target and tests).
class CurveMemorySource : public CurveByteSource {
public:
    CurveMemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Read(void* buffer, size_t count, std::string* error) override;

private:
    const uint8_t* data_;
    size_t size_;
    size_t offset_ = 0;
};

// Whether F is a table length a curve file may hold.
bool IsCurveFileLength(uint32_t length);

// Reads one file's curves from `source`. On kOk `curves` (curve_count of them, each with
// its length set to `length`) hold the file's curves; on any other status they are as
// they were: what happens to them then is the caller's (curve_file_messages.h).
CurveReadOutcome ReadCurves(CurveByteSource& source, const CurveFileKind& kind, uint32_t length,
                            std::span<RemapCurve> curves);
// The same from the file at `path`, opened for reading without locking others out.
CurveReadOutcome ReadCurveFile(const std::string& path, const CurveFileKind& kind, uint32_t length,
                               std::span<RemapCurve> curves);

// The file's bytes for `curves` made for table length `length`.
std::vector<uint8_t> CurveFileBytes(const CurveFileKind& kind, uint32_t length, std::span<const RemapCurve> curves);
// Creates (or replaces) the file at `path` and writes it; one description per failure
// (creating, the header, each curve that could not be written, closing). Empty: success.
std::vector<std::string> WriteCurveFile(const std::string& path, const CurveFileKind& kind, uint32_t length,
                                        std::span<const RemapCurve> curves);

}  // namespace qvdlg
