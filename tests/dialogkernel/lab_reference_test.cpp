// Lab against an independent floating-point formulation: sRGB to XYZ through the
// primaries' chromaticities (derived here, not the rounded matrix), CIE 1976 L*a*b*.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "qvdlgkernel/qvdlgkernel.h"

namespace {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

Vec3 Mul(const Mat3& m, const Vec3& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

Mat3 Inverse(const Mat3& m) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Mat3 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const int a = (j + 1) % 3, b = (j + 2) % 3, c = (i + 1) % 3, d = (i + 2) % 3;
            r[i][j] = (m[a][c] * m[b][d] - m[a][d] * m[b][c]) / det;
        }
    }
    return r;
}

// RGB -> XYZ from the sRGB primaries and the D65 white point (chromaticity coordinates).
Mat3 RgbToXyzMatrix() {
    const double xy[3][2] = {{0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}};
    const Vec3 white = {0.3127 / 0.3290, 1.0, (1.0 - 0.3127 - 0.3290) / 0.3290};
    Mat3 p;
    for (int c = 0; c < 3; ++c) {
        p[0][c] = xy[c][0] / xy[c][1];
        p[1][c] = 1.0;
        p[2][c] = (1.0 - xy[c][0] - xy[c][1]) / xy[c][1];
    }
    const Vec3 s = Mul(Inverse(p), white);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) p[r][c] *= s[c];
    }
    return p;
}

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Lab_f(double t) {
    const double e = 216.0 / 24389.0, k = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (k * t + 16.0) / 116.0;
}

Vec3 ReferenceLab(int r, int g, int b) {
    static const Mat3 m = RgbToXyzMatrix();
    const Vec3 xyz = Mul(m, {Linear(r / 255.0), Linear(g / 255.0), Linear(b / 255.0)});
    const Vec3 white = Mul(m, {1.0, 1.0, 1.0});
    const double fx = Lab_f(xyz[0] / white[0]), fy = Lab_f(xyz[1] / white[1]), fz = Lab_f(xyz[2] / white[2]);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double DeltaE(const Vec3& x, const Vec3& y) {
    return std::sqrt((x[0] - y[0]) * (x[0] - y[0]) + (x[1] - y[1]) * (x[1] - y[1]) + (x[2] - y[2]) * (x[2] - y[2]));
}

TEST(DlgKernelLab, WhiteIsOneHundredZeroZero) {
    const QvdkRGB white = {0, 255, 255, 255};
    QvdkLab lab{};
    ASSERT_EQ(qvdk_rgb_to_lab(&white, &lab), QV_SUCCESS);
    EXPECT_EQ(lab.L, 100);
    EXPECT_EQ(lab.a, 0);
    EXPECT_EQ(lab.b, 0);
    QvdkRGB back{};
    qvdk_lab_to_rgb(&lab, &back);
    EXPECT_EQ(back.red + back.green + back.blue, 3 * 255);
}

TEST(DlgKernelLab, MatchesTheReferenceWithinQuantisation) {
    double worst_forward = 0.0, worst_back = 0.0;
    for (int r = 0; r <= 255; r += 15) {
        for (int g = 0; g <= 255; g += 15) {
            for (int b = 0; b <= 255; b += 15) {
                const Vec3 ref = ReferenceLab(r, g, b);
                const QvdkRGB rgb = {0, r, g, b};
                QvdkLab lab{};
                qvdk_rgb_to_lab(&rgb, &lab);
                const Vec3 got = {double(lab.L), double(lab.a), double(lab.b)};
                // rounding to integers: at most 0.5 per component (plus reference noise)
                for (int i = 0; i < 3; ++i) {
                    worst_forward = std::max(worst_forward, std::fabs(got[i] - ref[i]));
                }
                // back to RGB: the colour must sit where the integer Lab says, within what
                // rounding the RGB channels adds (about 0.8 of a unit in the darks)
                QvdkRGB back{};
                qvdk_lab_to_rgb(&lab, &back);
                const Vec3 back_lab = ReferenceLab(back.red, back.green, back.blue);
                if (ref[1] >= -128 && ref[1] <= 127 && ref[2] >= -128 && ref[2] <= 127) {
                    worst_back = std::max(worst_back, DeltaE(back_lab, got));
                }
            }
        }
    }
    // the reference derives D65 from its chromaticity (Z 1.08906 against the tabulated
    // 1.08883), which moves b by up to 0.02
    EXPECT_LE(worst_forward, 0.5 + 0.02);
    EXPECT_LE(worst_back, 1.5);
}

}  // namespace
