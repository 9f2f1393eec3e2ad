// RemapCurve: one remapping curve of the Remap Intensity and Remap Hue dialogs, in value
// space 0 .. L - 1 (x the input level, y the output level), and how it becomes a lookup
// table of L 32-bit entries. No window is involved, so the model is tested and fuzzed alone.
//
// Modes (numbers as stored in records and curve files; the mode list shows 1, 4, 2, 3):
//   1 Curve Points  - a smooth curve through 2 .. 32 points (qvip_curve_table);
//   4 Line Points   - straight segments between neighbouring points (qvip_function_table);
//   2 Exponential   - the fixed points (0, 0) and (L - 1, L - 1), factor -100 .. 100;
//   3 Logarithm     - the fixed points, factor 0 .. 100.
// In modes 1 and 4 the first point has x = 0 and the last x = L - 1; the editor keeps the
// points in strictly ascending x. The default curve is mode 1 through (0, 0) and
// (L - 1, L - 1) with factor 1: the identity.
#pragma once

#include <array>
#include <cstdint>

#include "qvtoolkit/qvbitmap.h"
#include "qvtoolkit/qvprocess.h"

namespace qvdlg {

enum class CurveMode : int32_t {
    kCurvePoints = 1,
    kExponential = 2,
    kLogarithm = 3,
    kLinePoints = 4,
};

struct FactorRange {
    int32_t minimum, maximum;
};

class RemapCurve {
public:
    static constexpr int32_t kMaxPoints = 32;
    static constexpr int32_t kMinPoints = 2;
    static constexpr int32_t kDefaultFactor = 1;
    static constexpr int kModeCount = 4;

    // Mirror kinds (the three flip buttons).
    static constexpr int kMirrorVertical = 1, kMirrorHorizontal = 2, kMirrorBoth = 3;

    // The default curve for table length `length`.
    explicit RemapCurve(uint32_t length = 256);

    // ---- Modes ----
    static bool IsValidMode(int32_t mode) { return mode >= 1 && mode <= 4; }
    // Modes 2 and 3: no editable points, a factor.
    static bool IsFunctionMode(int32_t mode) { return mode == 2 || mode == 3; }
    // Mode list position (0 .. 3) of a mode, and back; -1 / 0 for what is none.
    static int ListPositionOfMode(int32_t mode);
    static int32_t ModeAtListPosition(int position);
    // The factor range of modes 2 and 3 ({0, 0} for the others).
    static FactorRange FactorRangeOf(int32_t mode);

    // ---- The table length of a dialog, from the host's bitmap ----
    // 256 without an allocated, consistent record; 65536 for 16-bit grey and 48 bits per pixel
    // or more; 4096 for 12 bits; 256 otherwise (also for 16-bit colour).
    static uint32_t TableLengthFor(const QvBitmap* bitmap);

    // ---- Operations ----
    // Fills table[0 .. length - 1] from the curve. False, with the table untouched, when the
    // mode is not 1 .. 4, the point count is outside 2 .. 32, a coordinate lies outside
    // 0 .. length - 1, a factor is outside its mode's range, or length is outside 2 .. 65536.
    // Points out of x order are taken sorted; of points sharing an x the last one counts.
    [[nodiscard]] bool BuildTable(uint32_t* table, uint32_t length) const;
    // Fills table with the identity (entry i = i).
    static void FillIdentity(uint32_t* table, uint32_t length);

    // Mirrors the points inside a square of `extent` units (the editor's plot W = H; value
    // space uses length - 1): kind 1 y := extent - y, 2 x := extent - x, 3 both; then sorts
    // by x. False, and nothing changes, in modes 2 and 3 or for another kind.
    bool Mirror(int kind, int32_t extent);
    // The default curve of the current mode: modes 1 and 4 the two default points, modes 2
    // and 3 the fixed points and factor 1.
    void Reset();
    // Mode 1 with the two default points; the factor is left as it is (Reset All).
    void ResetToCurvePoints();
    // Changes the mode, keeping points between modes 1 and 4, taking the fixed points on
    // entering 2 or 3 (factor 1, also from the other of the two), and the default points on
    // leaving them. False, and nothing changes, for a mode outside 1 .. 4.
    bool ChangeMode(int32_t new_mode);

    // Sets the points (count clamped to 0 .. 32 for storage; validity is the caller's).
    void SetPoints(const QvCurvePoint* points, int32_t count);
    // Sorts the points by x, stable.
    void SortPoints();

    // ---- State ----
    uint32_t length() const { return length_; }
    void set_length(uint32_t length) { length_ = length; }
    int32_t mode() const { return mode_; }
    void set_mode(int32_t mode) { mode_ = mode; }
    int32_t factor() const { return factor_; }
    void set_factor(int32_t factor) { factor_ = factor; }
    int32_t count() const { return count_; }
    void set_count(int32_t count) { count_ = count; }
    const QvCurvePoint* points() const { return points_.data(); }
    QvCurvePoint* points() { return points_.data(); }
    bool operator==(const RemapCurve& other) const;

private:
    void SetDefaultPoints();

    uint32_t length_;
    std::array<QvCurvePoint, kMaxPoints> points_{};  // the record's 32-point storage
    int32_t count_ = 2;
    int32_t factor_ = kDefaultFactor;
    int32_t mode_ = static_cast<int32_t>(CurveMode::kCurvePoints);
};

}  // namespace qvdlg
