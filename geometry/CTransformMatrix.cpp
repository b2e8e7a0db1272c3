/*
 * Builds elementary transforms, multiplies them and sends points through the result. Each factory
 * starts from the identity and sets just the cells it needs, so transforms chain by multiplication
 * in the order they should act.
 */
#include "CTransformMatrix.h"

#include <cmath>

void CTransformMatrix::CopyValues(const CTransformMatrix& o)
{
    m0 = o.m0; m1 = o.m1; m2 = o.m2;
    m3 = o.m3; m4 = o.m4; m5 = o.m5;
    m6 = o.m6; m7 = o.m7; m8 = o.m8;
}

CTransformMatrix CTransformMatrix::Translation(const CDoublePoint& vector)
{
    CTransformMatrix m;
    m.m6 = vector.x;
    m.m7 = vector.y;
    return m;
}

CTransformMatrix CTransformMatrix::Scale(double sx, double sy)
{
    CTransformMatrix m;
    m.m0 = sx;
    m.m4 = sy;
    return m;
}

CTransformMatrix CTransformMatrix::Rotation(double radians)
{
    CTransformMatrix m;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // A quarter turn gives c = 0 and s = 1, which takes (1, 0) to (0, 1), downward on the page.
    m.m0 = c;
    m.m1 = s;
    m.m3 = -s;
    m.m4 = c;
    return m;
}

CTransformMatrix operator*(const CTransformMatrix& a, const CTransformMatrix& b)
{
    // The product goes into a separate matrix, so operator*= may pass the same object as both
    // source and target.
    CTransformMatrix r;
    r.m0 = a.m0 * b.m0 + a.m1 * b.m3 + a.m2 * b.m6;
    r.m1 = a.m0 * b.m1 + a.m1 * b.m4 + a.m2 * b.m7;
    r.m2 = a.m0 * b.m2 + a.m1 * b.m5 + a.m2 * b.m8;
    r.m3 = a.m3 * b.m0 + a.m4 * b.m3 + a.m5 * b.m6;
    r.m4 = a.m3 * b.m1 + a.m4 * b.m4 + a.m5 * b.m7;
    r.m5 = a.m3 * b.m2 + a.m4 * b.m5 + a.m5 * b.m8;
    r.m6 = a.m6 * b.m0 + a.m7 * b.m3 + a.m8 * b.m6;
    r.m7 = a.m6 * b.m1 + a.m7 * b.m4 + a.m8 * b.m7;
    r.m8 = a.m6 * b.m2 + a.m7 * b.m5 + a.m8 * b.m8;
    return r;
}

CTransformMatrix& CTransformMatrix::operator*=(const CTransformMatrix& other)
{
    *this = *this * other;
    return *this;
}

CDoublePoint CTransformMatrix::Transform(const CTransformMatrix& m, const CDoublePoint& p)
{
    double x = p.x * m.m0 + p.y * m.m3 + m.m6;
    double y = p.x * m.m1 + p.y * m.m4 + m.m7;
    const double w = p.x * m.m2 + p.y * m.m5 + m.m8;
    // Translation, Scale, Rotation and their products keep the third column at 0, 0, 1, so they
    // give w = 1 and skip the division.
    if (w != 1.0) {
        x /= w;
        y /= w;
    }
    return CDoublePoint(x, y);
}

bool CTransformMatrix::operator==(const CTransformMatrix& o) const
{
    // The comparison is exact: matrices that differ by a rounding error are unequal.
    return m0 == o.m0 && m1 == o.m1 && m2 == o.m2 && m3 == o.m3 && m4 == o.m4 && m5 == o.m5 &&
           m6 == o.m6 && m7 == o.m7 && m8 == o.m8;
}
