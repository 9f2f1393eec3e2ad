// The curve model: table lengths per bitmap kind, the tables each mode builds, mode
// changes with their factors, mirror and reset, and refusals of broken records.
#include <gtest/gtest.h>

#include <vector>

#include "qvdlg/curves/remap_curve.h"
#include "qvtoolkit/qvkernel.h"

namespace qvdlg {
namespace {

// The numbers as they are stored in a curve. The dialog's mode list has another order, with Line
// Points second.
constexpr int32_t kCurve = 1, kExp = 2, kLog = 3, kLine = 4;

// Builds a curve through the plain setters. set_mode does not replace points or factor as
// ChangeMode may, so the tests can also make curves that break the rules, such as mode 5 or an
// Exponential factor of 101.
RemapCurve CurveWith(uint32_t length, int32_t mode, std::vector<QvCurvePoint> points, int32_t factor = 1)
{
    RemapCurve c(length);
    c.set_mode(mode);
    c.SetPoints(points.data(), static_cast<int32_t>(points.size()));
    c.set_factor(factor);
    return c;
}

std::vector<uint32_t> Table(const RemapCurve& c, uint32_t length, bool* ok = nullptr)
{
    // The fill value is larger than any entry of a table of up to 65536, so an entry that
    // BuildTable skipped fails a range check. After a refusal it shows that nothing was written.
    std::vector<uint32_t> t(length, 0xDEADBEEF);
    const bool built = c.BuildTable(t.data(), length);
    if (ok)
        *ok = built;
    return t;
}

TEST(RemapCurve, TableLengthFollowsTheBitmap)
{
    // The length depends on the order as well as the depth: 16 bits give 65536 entries in gray but
    // 256 in BGR. 48 and 64 bit BGR bitmaps take 65536 as well.
    struct Case {
        int32_t bpp, order;
        uint32_t length;
    } cases[] = {
        {8, QV_ORDER_GRAY, 256},  {8, QV_ORDER_BGR, 256},      {12, QV_ORDER_GRAY, 4096},
        {16, QV_ORDER_GRAY, 65536}, {16, QV_ORDER_BGR, 256},    {24, QV_ORDER_BGR, 256},
        {32, QV_ORDER_BGR, 256},  {48, QV_ORDER_BGR, 65536},   {64, QV_ORDER_BGR, 65536},
    };
    for (const Case& c : cases) {
        QvBitmap bmp{};
        // Fatal, since the length of a bitmap that was not allocated would be the fallback 256 and
        // could pass for a right answer.
        ASSERT_EQ(qvk_alloc_bitmap(&bmp, sizeof bmp, 1, 4, 3, c.bpp, c.order, 0, 1, 0, 0), 1) << c.bpp;
        EXPECT_EQ(RemapCurve::TableLengthFor(&bmp), c.length) << c.bpp << " bpp, order " << c.order;
        qvk_free_bitmap(&bmp);
        // A freed record (allocated flag clear) and no record at all give 256.
        EXPECT_EQ(RemapCurve::TableLengthFor(&bmp), 256u);
    }
    EXPECT_EQ(RemapCurve::TableLengthFor(nullptr), 256u);
}

TEST(RemapCurve, DefaultCurveBuildsTheIdentityForEveryLength)
{
    for (uint32_t length : {256u, 4096u, 65536u}) {
        RemapCurve c(length);
        EXPECT_EQ(c.mode(), kCurve);
        EXPECT_EQ(c.factor(), 1);
        // The two points are the corners, which is why the table comes out as the identity.
        ASSERT_EQ(c.count(), 2);
        bool ok = false;
        const std::vector<uint32_t> t = Table(c, length, &ok);
        ASSERT_TRUE(ok);
        // Stops at the first wrong entry instead of reporting up to 65536 of them.
        for (uint32_t i = 0; i < length; ++i)
            ASSERT_EQ(t[i], i) << "length " << length << " entry " << i;
        // The identity in Line Points too.
        c.set_mode(kLine);
        // set_mode keeps the two corner points, so the straight line between them must give the
        // same table.
        EXPECT_EQ(Table(c, length), t);
    }
}

TEST(RemapCurve, LinePointsRiseToTheMiddlePointAndStayLevel)
{
    // The line climbs by 255 / 128 per column up to the middle point and is flat after it. Entry
    // 64 would be 127.5 exactly.
    const RemapCurve c = CurveWith(256, kLine, {{0, 0}, {128, 255}, {255, 255}});
    bool ok = false;
    const std::vector<uint32_t> t = Table(c, 256, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(t[0], 0u);
    EXPECT_EQ(t[128], 255u);
    EXPECT_EQ(t[255], 255u);
    // Starts at 1 because the loop compares an entry with the one before; the ends are checked
    // above.
    for (int i = 1; i < 128; ++i) {
        const double expected = 255.0 * i / 128.0;
        // Half a step either way is accepted, so 127 and 128 both pass for 127.5. The tiny extra
        // absorbs floating point error.
        EXPECT_NEAR(t[i], expected, 0.5 + 1e-9) << i;
        EXPECT_GE(t[i], t[i - 1]) << i;
    }
    for (int i = 128; i < 256; ++i)
        EXPECT_EQ(t[i], 255u) << i;
}

TEST(RemapCurve, EveryModeLandsExactlyOnItsEndsAndWritesEveryEntry)
{
    // Sharp rises and falls close to the limits, where a curve drawn through the points has the
    // most room to leave the table's range.
    const std::vector<QvCurvePoint> many = {{0, 10}, {30, 200}, {100, 40}, {180, 250}, {255, 3}};
    struct Case {
        int32_t mode, factor;
    } cases[] = {{kCurve, 1}, {kLine, 1}, {kExp, -100}, {kExp, 100}, {kExp, 40}, {kLog, 0}, {kLog, 100}};
    for (uint32_t length : {256u, 4096u, 65536u}) {
        for (const Case& k : cases) {
            // A fresh copy for each length and mode, because the points are changed in place.
            // Function modes take the two corners. The others are scaled from 255 to length - 1
            // and cut off: x = 30 becomes 30 * 4095 / 255 = 481 for 4096 entries and stays 30 for
            // 256.
            std::vector<QvCurvePoint> pts = many;
            if (RemapCurve::IsFunctionMode(k.mode))
                pts = {{0, 0}, {int32_t(length - 1), int32_t(length - 1)}};
            else
                for (QvCurvePoint& p : pts)
                    p = {int32_t(p.x * (length - 1) / 255), int32_t(p.y * (length - 1) / 255)};
            const RemapCurve c = CurveWith(length, k.mode, pts, k.factor);
            bool ok = false;
            const std::vector<uint32_t> t = Table(c, length, &ok);
            ASSERT_TRUE(ok) << "mode " << k.mode;
            // Exact equality, not a tolerance: a table entry under a point must be that point's y.
            for (const QvCurvePoint& p : pts)
                EXPECT_EQ(t[p.x], uint32_t(p.y)) << "mode " << k.mode << " x " << p.x;
            // Catches two faults at once, a value past the top of the table and an entry left with
            // the fill value.
            for (uint32_t i = 0; i < length; ++i)
                ASSERT_LT(t[i], length) << "mode " << k.mode << " entry " << i;
        }
    }
}

TEST(RemapCurve, FunctionModesBendAwayFromTheLine)
{
    const uint32_t l = 256;
    // Both ends are fixed, so the factor can show itself between them only. Entry 128 is compared
    // with 128, its value on the straight line.
    const std::vector<QvCurvePoint> fixed = {{0, 0}, {255, 255}};
    const std::vector<uint32_t> exp_up = Table(CurveWith(l, kExp, fixed, 60), l);
    const std::vector<uint32_t> exp_down = Table(CurveWith(l, kExp, fixed, -60), l);
    const std::vector<uint32_t> log = Table(CurveWith(l, kLog, fixed, 60), l);
    EXPECT_LT(exp_up[128], 128u);    // slow start
    // A negative Exponential factor bends to the other side of the line. Logarithm has no such
    // half, as its factors start at 0.
    EXPECT_GT(exp_down[128], 128u);
    EXPECT_GT(log[128], 128u);       // fast start
}

TEST(RemapCurve, ModeChangesKeepOrReplacePointsAndFactor)
{
    const std::vector<QvCurvePoint> five = {{0, 0}, {40, 90}, {100, 60}, {200, 230}, {255, 255}};
    RemapCurve c = CurveWith(256, kCurve, five);
    // Both point modes can hold any shape, so a change between them keeps the five points.
    ASSERT_TRUE(c.ChangeMode(kLine));
    ASSERT_EQ(c.count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(c.points()[i].x, five[i].x);

    // The 77 is set in Line Points, where it has no use. It must still not leak into Exponential,
    // which starts with factor 1 and the two corners.
    c.set_factor(77);
    ASSERT_TRUE(c.ChangeMode(kExp));
    ASSERT_EQ(c.count(), 2);
    EXPECT_EQ(c.points()[0].x, 0);
    EXPECT_EQ(c.points()[0].y, 0);
    EXPECT_EQ(c.points()[1].x, 255);
    EXPECT_EQ(c.points()[1].y, 255);
    EXPECT_EQ(c.factor(), 1);

    // The five points from before do not come back. What remains is corners and factor 1, which
    // equals a new curve.
    ASSERT_TRUE(c.ChangeMode(kCurve));
    EXPECT_EQ(c, RemapCurve(256));

    // Changing from one function mode to the other sets the factor to 1. Naming the mode the curve
    // already has keeps -40, and leaving for Line Points keeps 50.
    struct Switch {
        int32_t from, factor, to, factor_after;
    } switches[] = {{kExp, -40, kLog, 1}, {kLog, 60, kExp, 1}, {kExp, -40, kExp, -40}, {kExp, 50, kLine, 50}};
    for (const Switch& s : switches) {
        RemapCurve f = CurveWith(256, s.from, {{0, 0}, {255, 255}}, s.factor);
        ASSERT_TRUE(f.ChangeMode(s.to));
        EXPECT_EQ(f.mode(), s.to);
        EXPECT_EQ(f.factor(), s.factor_after) << s.from << " -> " << s.to;
    }
    // Mode numbers outside 1 to 4 are refused and change nothing.
    EXPECT_FALSE(c.ChangeMode(0));
    EXPECT_FALSE(c.ChangeMode(5));
    EXPECT_EQ(c.mode(), kCurve);
}

TEST(RemapCurve, MirrorTwiceGivesBackThePointsAndDoesNothingInFunctionModes)
{
    RemapCurve c(256);
    // The second argument is the highest coordinate. A vertical mirror turns y into 255 - y, so
    // the rising diagonal becomes a falling one.
    ASSERT_TRUE(c.Mirror(RemapCurve::kMirrorVertical, 255));
    EXPECT_EQ(c.points()[0].x, 0);
    EXPECT_EQ(c.points()[0].y, 255);
    EXPECT_EQ(c.points()[1].x, 255);
    EXPECT_EQ(c.points()[1].y, 0);
    const std::vector<uint32_t> falling = Table(c, 256);
    EXPECT_EQ(falling[0], 255u);
    EXPECT_EQ(falling[255], 0u);

    // No two coordinates mirror onto each other here, so a wrong axis shows. Kind 2 turns x into
    // 255 - x: the points become (255, 20), (205, 200), (0, 100) and are then sorted to start with
    // (0, 100). Kind 3 mirrors y too, which makes that first point (0, 155).
    const RemapCurve original = CurveWith(256, kLine, {{0, 20}, {50, 200}, {255, 100}});
    for (int kind : {1, 2, 3}) {
        RemapCurve m = original;
        ASSERT_TRUE(m.Mirror(kind, 255));
        if (kind != 1) {  // horizontal: sorted again, x = 0 first
            EXPECT_EQ(m.points()[0].x, 0);
            EXPECT_EQ(m.points()[0].y, kind == 2 ? 100 : 155);
        }
        ASSERT_TRUE(m.Mirror(kind, 255));
        EXPECT_EQ(m, original) << "kind " << kind;
    }
    // Function modes need their corners at (0, 0) and the top, and a mirror would move them. The
    // call returns false and leaves the curve as it is.
    for (int32_t mode : {kExp, kLog}) {
        RemapCurve f = CurveWith(256, mode, {{0, 0}, {255, 255}}, 30);
        const RemapCurve before = f;
        for (int kind : {1, 2, 3})
            EXPECT_FALSE(f.Mirror(kind, 255));
        EXPECT_EQ(f, before);
    }
    RemapCurve d(256);
    EXPECT_FALSE(d.Mirror(0, 255));
    EXPECT_FALSE(d.Mirror(4, 255));
    EXPECT_EQ(d, RemapCurve(256));
}

TEST(RemapCurve, ResetKeepsTheModeAndResetAllGoesBackToCurvePoints)
{
    RemapCurve log = CurveWith(4096, kLog, {{0, 0}, {4095, 4095}}, 60);
    // In a function mode the factor is what shapes the curve, so Reset puts it back to 1.
    log.Reset();
    EXPECT_EQ(log.mode(), kLog);
    EXPECT_EQ(log.factor(), 1);

    RemapCurve line = CurveWith(4096, kLine, {{0, 9}, {7, 3000}, {4095, 1}}, 33);
    // In Line Points the points go back to the corners, while the unused factor of 33 stays.
    line.Reset();
    EXPECT_EQ(line.mode(), kLine);
    EXPECT_EQ(line.count(), 2);
    EXPECT_EQ(line.points()[1].x, 4095);
    EXPECT_EQ(line.points()[1].y, 4095);
    EXPECT_EQ(line.factor(), 33);

    RemapCurve exp = CurveWith(4096, kExp, {{0, 0}, {4095, 4095}}, -70);
    // Unlike Reset this gives up the function mode. The factor is carried along, so the result
    // need not equal a new curve.
    exp.ResetToCurvePoints();
    EXPECT_EQ(exp.mode(), kCurve);
    EXPECT_EQ(exp.count(), 2);
    EXPECT_EQ(exp.factor(), -70);  // left as it was
}

TEST(RemapCurve, BrokenRecordsBuildNoTable)
{
    // Each record breaks one rule. With both points in column 7 there is no width to draw a line
    // across.
    struct Case {
        const char* what;
        int32_t mode, factor;
        std::vector<QvCurvePoint> points;
    } cases[] = {
        {"mode 0", 0, 1, {{0, 0}, {255, 255}}},
        {"mode 5", 5, 1, {{0, 0}, {255, 255}}},
        {"one point", kCurve, 1, {{0, 0}}},
        {"x beyond the table", kCurve, 1, {{0, 0}, {256, 255}}},
        {"negative y", kLine, 1, {{0, -1}, {255, 255}}},
        {"all in one column", kLine, 1, {{7, 0}, {7, 255}}},
        {"exponential factor 101", kExp, 101, {{0, 0}, {255, 255}}},
        {"logarithm factor -1", kLog, -1, {{0, 0}, {255, 255}}},
    };
    for (const Case& k : cases) {
        const RemapCurve c = CurveWith(256, k.mode, k.points, k.factor);
        bool ok = true;
        const std::vector<uint32_t> t = Table(c, 256, &ok);
        EXPECT_FALSE(ok) << k.what;
        // The checks must come before the first write, so that a caller's table is either complete
        // or unchanged.
        EXPECT_EQ(t, std::vector<uint32_t>(256, 0xDEADBEEF)) << k.what;
    }
    // The count is raised without adding points. BuildTable has to refuse it before it reads that
    // many.
    RemapCurve too_many(256);
    too_many.set_count(33);
    std::vector<uint32_t> t(256);
    EXPECT_FALSE(too_many.BuildTable(t.data(), 256));
    // A missing target and a table of a single entry are refused too.
    EXPECT_FALSE(RemapCurve(256).BuildTable(nullptr, 256));
    EXPECT_FALSE(RemapCurve(256).BuildTable(t.data(), 1));
}

TEST(RemapCurve, PointsOutOfOrderOrSharingAColumnAreTakenSorted)
{
    // The same points in reverse order; building the table must not depend on the order they are
    // stored in.
    const RemapCurve shuffled = CurveWith(256, kLine, {{255, 255}, {128, 0}, {0, 0}});
    const RemapCurve sorted = CurveWith(256, kLine, {{0, 0}, {128, 0}, {255, 255}});
    EXPECT_EQ(Table(shuffled, 256), Table(sorted, 256));
    // Two points share column 128. The later one in the list decides, so y is 90 there and the
    // point with 10 has no effect on the curve.
    const RemapCurve shared = CurveWith(256, kCurve, {{0, 0}, {128, 10}, {128, 90}, {255, 255}});
    const RemapCurve last_wins = CurveWith(256, kCurve, {{0, 0}, {128, 90}, {255, 255}});
    EXPECT_EQ(Table(shared, 256), Table(last_wins, 256));
}

TEST(RemapCurve, ModeListPositions)
{
    // List positions 0 to 3 stand for modes 1, 4, 2 and 3, so a position must not be used as a
    // mode number.
    const int32_t modes[] = {kCurve, kLine, kExp, kLog};
    for (int pos = 0; pos < 4; ++pos) {
        EXPECT_EQ(RemapCurve::ModeAtListPosition(pos), modes[pos]);
        EXPECT_EQ(RemapCurve::ListPositionOfMode(modes[pos]), pos);
    }
    // A position outside the list gives 0, which ChangeMode refuses as a mode.
    EXPECT_EQ(RemapCurve::ModeAtListPosition(4), 0);
    EXPECT_EQ(RemapCurve::ModeAtListPosition(-1), 0);
    // BuildTable keeps to the same limits: it refuses 101 for Exponential and -1 for Logarithm.
    EXPECT_EQ(RemapCurve::FactorRangeOf(kExp).minimum, -100);
    EXPECT_EQ(RemapCurve::FactorRangeOf(kLog).minimum, 0);
    EXPECT_EQ(RemapCurve::FactorRangeOf(kLog).maximum, 100);
}

}  // namespace
}  // namespace qvdlg
