// The 3 by 3 matrix on row vectors and the 2-D direction type.

#include "CDoubleRect.h"
#include "CTransformMatrix.h"
#include "CVector2.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {
// The tolerance is needed because the cosine of a rounded quarter turn is about 6e-17, not exactly
// 0.
void ExpectPoint(const CDoublePoint& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-12);
    EXPECT_NEAR(p.y, y, 1e-12);
}

TEST(Transform, BuildersFillTheirCells)
{
    EXPECT_EQ(CTransformMatrix(), CTransformMatrix::Identity());
    const CTransformMatrix t = CTransformMatrix::Translation(CDoublePoint(3, 4));
    // With row vectors the shift sits in the bottom row, m6 and m7, where the point's implied
    // third value of 1 picks it up.
    EXPECT_EQ(t.m6, 3.0);
    EXPECT_EQ(t.m7, 4.0);
    const CTransformMatrix s = CTransformMatrix::Scale(2, 5);
    EXPECT_EQ(s.m0, 2.0);
    EXPECT_EQ(s.m4, 5.0);
    const CTransformMatrix r = CTransformMatrix::Rotation(0.5);
    EXPECT_EQ(r.m0, std::cos(0.5));
    EXPECT_EQ(r.m1, std::sin(0.5));
    EXPECT_EQ(r.m3, -std::sin(0.5));
    EXPECT_EQ(r.m4, std::cos(0.5));
    EXPECT_EQ(r.m2, 0.0);
    EXPECT_EQ(r.m5, 0.0);
    EXPECT_EQ(r.m8, 1.0);
}

TEST(Transform, TranslationAndRotation)
{
    ExpectPoint(CTransformMatrix::Translation(CDoublePoint(3, 4)).Transform(CDoublePoint(1, 1)), 4, 5);
    // Positive angles turn clockwise on a page whose y grows downward.
    ExpectPoint(CTransformMatrix::Rotation(M_PI / 2).Transform(CDoublePoint(1, 0)), 0, 1);
}

TEST(Transform, ProductAppliesTheLeftMatrixFirst)
{
    const CTransformMatrix s = CTransformMatrix::Scale(2, 3);
    const CTransformMatrix t = CTransformMatrix::Translation(CDoublePoint(1, 1));
    // Scaling first takes (1, 1) to (2, 3) and then to (3, 4). Moving first takes it to (2, 2) and
    // then to (4, 6).
    ExpectPoint(CTransformMatrix::Transform(s * t, CDoublePoint(1, 1)), 3, 4);
    ExpectPoint(CTransformMatrix::Transform(t * s, CDoublePoint(1, 1)), 4, 6);
    CTransformMatrix m = s;
    m *= t;
    EXPECT_EQ(m, s * t);
}

TEST(Transform, WeightOtherThanOneDivides)
{
    CTransformMatrix m;
    // The weight becomes 2, so (4, 6) is halved to (2, 3).
    m.m8 = 2.0;
    ExpectPoint(m.Transform(CDoublePoint(4, 6)), 2, 3);
    m.m8 = 1.0;
    m.m2 = 1.0; // w = x + 1
    // For x = 1 the weight is 2, which turns (1, 4) into (0.5, 2).
    ExpectPoint(m.Transform(CDoublePoint(1, 4)), 0.5, 2);
}

TEST(Vector2, FromPointsLengthAndNormalize)
{
    POINT a{1, 2};
    POINT b{4, 6};
    CVector2 v;
    v.FromPoints(a, b);
    EXPECT_EQ(v.x, 3.0);
    EXPECT_EQ(v.y, 4.0);
    EXPECT_EQ(v.Length(), 5.0);
    v.Normalize();
    EXPECT_DOUBLE_EQ(v.x, 0.6);
    EXPECT_DOUBLE_EQ(v.y, 0.8);
    // A zero vector has no direction, and dividing by its length would give NaN, so it must stay
    // zero.
    CVector2 zero;
    zero.Normalize();
    EXPECT_EQ(zero.x, 0.0);
    EXPECT_EQ(zero.y, 0.0);
}

TEST(Vector2, AngleToIsSignedByTheOtherVector)
{
    const CVector2 xAxis(1, 0);
    // The positive sign goes to the vector with negative y, which points up on a page whose y
    // grows downward.
    EXPECT_DOUBLE_EQ(xAxis.AngleTo(CVector2(0, -1)), 90.0);
    EXPECT_DOUBLE_EQ(xAxis.AngleTo(CVector2(0, 1)), -90.0);
    EXPECT_DOUBLE_EQ(xAxis.AngleTo(CVector2(1, 0)), 0.0);
    EXPECT_DOUBLE_EQ(xAxis.AngleTo(CVector2(-1, 0)), 180.0);
    // A zero vector on either side gives 0 instead of an undefined angle.
    EXPECT_EQ(xAxis.AngleTo(CVector2(0, 0)), 0.0);
    EXPECT_EQ(CVector2(0, 0).AngleTo(xAxis), 0.0);
}

TEST(Point, RoundingAddsAHalfAndTruncatesTowardZero)
{
    struct Case {
        double v;
        int rounded;
    };
    // -1.6 + 0.5 is -1.1, which truncates to -1. Values beyond the int range must be clamped, as
    // converting them directly is undefined in C++.
    const Case cases[] = {{-0.7, 0}, {-1.6, -1}, {-0.5, 0}, {0.49, 0}, {0.5, 1}, {2.5, 3}, {1e300, INT_MAX}, {-1e300, INT_MIN}};
    for (const Case& c : cases)
        EXPECT_EQ(RoundToInt(c.v), c.rounded) << c.v;
    // NaN fits neither limit and gives 0.
    EXPECT_EQ(RoundToInt(std::nan("")), 0);
}

TEST(Point, ValueOperations)
{
    const CDoublePoint p(POINT{3, -4});
    EXPECT_EQ(p, CDoublePoint(3, -4));
    EXPECT_EQ(-p, CDoublePoint(-3, 4));
    CDoubleRect r(1, 2, 5, 8);
    EXPECT_EQ(r.CenterPoint(), CDoublePoint(3, 5));
    EXPECT_EQ(r.GetSize(), CDoublePoint(4, 6));
    // Both corners move by the same amount, so the size stays 4 by 6.
    r.OffsetRect(CDoublePoint(-1, 0.5));
    EXPECT_EQ(r, CDoubleRect(0, 2.5, 4, 8.5));
}
}
