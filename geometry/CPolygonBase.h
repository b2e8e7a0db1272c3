#pragma once
// An owned, counted vertex list. Frame polygons built by the element code are
// closed: top-left, top-right, bottom-right, bottom-left and top-left again.
// Stored in place inside element records.

#include "CDoubleRect.h"

class CPolygonBase : public CObject {
    DECLARE_SERIAL(CPolygonBase)
public:
    CPolygonBase() = default;
    // n vertices at (0, 0) for the creator to set; none when n <= 0.
    explicit CPolygonBase(int n);
    CPolygonBase(const CPolygonBase& other);
    CPolygonBase(CPolygonBase&& other) noexcept;
    // Assigning a list to itself keeps it as it is.
    CPolygonBase& operator=(const CPolygonBase& other);
    CPolygonBase& operator=(CPolygonBase&& other) noexcept;
    ~CPolygonBase() override;

    [[nodiscard]] int GetCount() const { return count; }
    // Neither checks the index: callers keep it within 0 to count - 1.
    [[nodiscard]] CDoublePoint GetPoint(int index) const { return points[index]; }
    void SetPoint(const CDoublePoint& point, int index) { points[index] = point; }
    void SetVertex(const CDoublePoint& point, int index) { SetPoint(point, index); }

    // Adds the vector to every vertex, the closing one included.
    void Offset(const CDoublePoint& vector);
    // The mean of every vertex but the last, which a closed list repeats.
    [[nodiscard]] CDoublePoint GetCentroid() const;
    // Rounded length of the edge from vertex 0 to 1 (GetWidth) or 0 to 3
    // (GetHeight); -1.0 for an empty list.
    [[nodiscard]] double GetWidth() const;
    [[nodiscard]] double GetHeight() const;
    // The platform region of the rounded vertices (alternate fill) holds the
    // rounded point: right and bottom boundary pixels lie outside.
    [[nodiscard]] BOOL PtInPolygon(const CDoublePoint& point) const;
    // The region box of the rounded vertices grown by 1 on every side;
    // (0, 0, 0, 0) for an empty list.
    [[nodiscard]] CDoubleRect GetBoundingBox() const;

    // count (32-bit int), then x and y of every vertex. Loading refuses a
    // negative count or one larger than the bytes that remain.
    void Serialize(CArchive& ar) override;

    int count = 0;
    CDoublePoint* points = nullptr; // owned; null when count is 0

private:
    void Release();
    void CopyVertices(const CPolygonBase& other);
};
