#pragma once
// Regions: sets of whole pixels in device units, built from rectangles,
// ellipses and polygons by the pixel-centre rule of ScanConvert.h (a polygon
// over (0,0)-(4,0)-(4,4)-(0,4) holds exactly pixels 0..3 by 0..3). Used for
// hit-testing polygons, bounding boxes and clipping.

#include "CGdiObject.h"

#include <QRegion>

class CRgn : public CGdiObject {
public:
    CRgn() : CGdiObject(Kind::Region) {}

    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT rect);
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
    BOOL CreateEllipticRgnIndirect(LPCRECT rect);
    // fillMode ALTERNATE (even-odd) or WINDING (non-zero). Fewer than three
    // points make an empty region, as the platform's does.
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);
    BOOL CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygonCount, int fillMode);
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int width, int height);
    void SetRectRgn(int x1, int y1, int x2, int y2);
    void SetRectRgn(LPCRECT rect);

    // this := a combined with b (RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF; RGN_COPY
    // copies a and ignores b). Answers the kind of the result (NULLREGION,
    // SIMPLEREGION, COMPLEXREGION) or ERROR.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    int CopyRgn(const CRgn* source);
    [[nodiscard]] BOOL EqualRgn(const CRgn* other) const;
    int OffsetRgn(int dx, int dy);
    int OffsetRgn(POINT offset) { return OffsetRgn(offset.x, offset.y); }
    // The smallest rectangle holding the region; (0,0,0,0) when empty.
    int GetRgnBox(LPRECT rect) const;
    [[nodiscard]] BOOL PtInRegion(int x, int y) const;
    [[nodiscard]] BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
    [[nodiscard]] BOOL RectInRegion(LPCRECT rect) const;

    [[nodiscard]] const QRegion& GetRegion() const { return m_region; }
    void SetRegion(const QRegion& region);
    [[nodiscard]] int Complexity() const;

protected:
    void ReleaseRecord() override { m_region = QRegion(); }

private:
    QRegion m_region;
};

// The region of a closed polygon in device pixels (what CreatePolygonRgn holds).
[[nodiscard]] QRegion PolygonRegion(const POINT* points, int count, int fillMode);
// The box GetRgnBox answers for that region, found without making it: the
// memory stays small however far the polygon reaches. Empty when the region
// is.
[[nodiscard]] RECT PolygonRegionBox(const POINT* points, int count, int fillMode);
