#pragma once
// A 3 by 3 matrix acting on row vectors: p' = [x y 1] . M, so the
// translation sits in m6 and m7 and in a product a * b the transform a acts
// first. Transient: no run-time class record, never archived.

#include "CDoublePoint.h"

class CTransformMatrix : public CObject {
public:
    CTransformMatrix() = default; // the identity
    CTransformMatrix(const CTransformMatrix& o) : CObject() { CopyValues(o); }
    CTransformMatrix& operator=(const CTransformMatrix& o)
    {
        CopyValues(o);
        return *this;
    }

    static CTransformMatrix Identity() { return CTransformMatrix(); }
    static CTransformMatrix Translation(const CDoublePoint& vector);
    static CTransformMatrix Scale(double sx, double sy);
    // Positive angles turn clockwise on the page (y grows downward).
    static CTransformMatrix Rotation(double radians);

    // this := this . other
    CTransformMatrix& operator*=(const CTransformMatrix& other);
    friend CTransformMatrix operator*(const CTransformMatrix& a, const CTransformMatrix& b);

    // The point through the matrix, divided by its homogeneous weight when
    // that is not exactly 1.
    static CDoublePoint Transform(const CTransformMatrix& matrix, const CDoublePoint& point);
    [[nodiscard]] CDoublePoint Transform(const CDoublePoint& point) const { return Transform(*this, point); }

    [[nodiscard]] bool operator==(const CTransformMatrix& o) const;

    double m0 = 1.0, m1 = 0.0, m2 = 0.0;
    double m3 = 0.0, m4 = 1.0, m5 = 0.0;
    double m6 = 0.0, m7 = 0.0, m8 = 1.0;

private:
    void CopyValues(const CTransformMatrix& o);
};
