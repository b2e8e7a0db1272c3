/*
 * Keeps a heap array of vertices with its count and answers geometric questions about it. Copies
 * are deep and moves hand the array over, so two lists don't share one and Release can free it.
 * Width, height, hit test and bounding box work on vertices rounded to integers, while Offset and
 * GetCentroid use the stored doubles. Loading builds a separate list and moves it in at the end.
 */
#include "CPolygonBase.h"

#include "CArchive.h"
#include "CRgn.h"
#include "CVector2.h"
#include "LoadedValues.h"

#include <utility>
#include <vector>

IMPLEMENT_SERIAL(CPolygonBase, CObject, 0)

namespace {
// Bytes of one stored vertex: two doubles.
constexpr int kVertexBytes = 16;

std::vector<POINT> RoundedVertices(const CPolygonBase& list)
{
    std::vector<POINT> out(size_t(list.count));
    for (int i = 0; i < list.count; ++i) {
        out[size_t(i)].x = RoundToInt(list.points[i].x);
        out[size_t(i)].y = RoundToInt(list.points[i].y);
    }
    return out;
}

double RoundedDistance(const CDoublePoint& a, const CDoublePoint& b)
{
    // Each end is rounded before the subtraction: x from 0.4 to 2.6 counts as 3, not 2.2.
    // Subtracting as doubles keeps far-apart integers from overflowing.
    const CVector2 v(double(RoundToInt(b.x)) - double(RoundToInt(a.x)),
                     double(RoundToInt(b.y)) - double(RoundToInt(a.y)));
    return v.Length();
}
}

CPolygonBase::CPolygonBase(int n)
{
    if (n <= 0)
        return;
    points = new CDoublePoint[size_t(n)];
    count = n;
}

CPolygonBase::CPolygonBase(const CPolygonBase& other) : CObject()
{
    CopyVertices(other);
}

// The source is left as an empty list (count 0, null array), so its destructor frees nothing.
CPolygonBase::CPolygonBase(CPolygonBase&& other) noexcept
    : CObject(), count(std::exchange(other.count, 0)), points(std::exchange(other.points, nullptr))
{
}

CPolygonBase& CPolygonBase::operator=(const CPolygonBase& other)
{
    // Releasing first would free the very array about to be copied.
    if (&other == this)
        return *this;
    Release();
    CopyVertices(other);
    return *this;
}

CPolygonBase& CPolygonBase::operator=(CPolygonBase&& other) noexcept
{
    if (&other == this)
        return *this;
    Release();
    count = std::exchange(other.count, 0);
    points = std::exchange(other.points, nullptr);
    return *this;
}

CPolygonBase::~CPolygonBase()
{
    Release();
}

void CPolygonBase::Release()
{
    delete[] points;
    // Both members are reset because CopyVertices returns early for an empty source and relies on
    // finding an empty list here.
    points = nullptr;
    count = 0;
}

// The list must be empty on entry, since the old pointer is overwritten without being freed. count
// is set after the allocation, so if new throws the list is still a valid empty one.
void CPolygonBase::CopyVertices(const CPolygonBase& other)
{
    if (other.count <= 0)
        return;
    points = new CDoublePoint[size_t(other.count)];
    count = other.count;
    for (int i = 0; i < count; ++i)
        points[i] = other.points[i];
}

void CPolygonBase::Offset(const CDoublePoint& vector)
{
    for (int i = 0; i < count; ++i)
        points[i] += vector;
}

CDoublePoint CPolygonBase::GetCentroid() const
{
    // A list of one vertex has nothing but its closing vertex; answer it as is.
    if (count < 2)
        return count == 1 ? points[0] : CDoublePoint(0.0, 0.0);
    // For the closed square (0,0), (2,0), (2,2), (0,2), (0,0) the first four vertices sum to
    // (4,4), which divided by 4 gives (1,1). Counting the closing vertex would pull the result
    // towards the first corner.
    CDoublePoint sum(0.0, 0.0);
    for (int i = 0; i < count - 1; ++i)
        sum += points[i];
    return CDoublePoint(sum.x / (count - 1), sum.y / (count - 1));
}

double CPolygonBase::GetWidth() const
{
    if (count < 2)
        return count == 0 ? -1.0 : 0.0;
    return RoundedDistance(points[0], points[1]);
}

double CPolygonBase::GetHeight() const
{
    // The edge ends at vertex 3, so one to three vertices answer 0.0.
    if (count < 4)
        return count == 0 ? -1.0 : 0.0;
    return RoundedDistance(points[0], points[3]);
}

BOOL CPolygonBase::PtInPolygon(const CDoublePoint& point) const
{
    if (count <= 0)
        return FALSE;
    const std::vector<POINT> vertices = RoundedVertices(*this);
    CRgn region;
    if (!region.CreatePolygonRgn(vertices.data(), count, ALTERNATE))
        return FALSE;
    const BOOL inside = region.PtInRegion(RoundToInt(point.x), RoundToInt(point.y));
    region.DeleteObject();
    return inside;
}

CDoubleRect CPolygonBase::GetBoundingBox() const
{
    if (count <= 0)
        return CDoubleRect(0.0, 0.0, 0.0, 0.0);
    const std::vector<POINT> vertices = RoundedVertices(*this);
    // The box of the polygon's region, without the region itself.
    CRect box(PolygonRegionBox(vertices.data(), count, ALTERNATE));
    // A box of (0, 0, 10, 5) becomes (-1, -1, 11, 6).
    box.InflateRect(1, 1);
    return CDoubleRect(box.left, box.top, box.right, box.bottom);
}

void CPolygonBase::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << LONG(count);
        for (int i = 0; i < count; ++i)
            ar << points[i].x << points[i].y;
        return;
    }
    LONG n = 0;
    ar >> n;
    // A damaged file can claim any count; refuse it before allocating.
    if (n < 0)
        AfxThrowArchiveException(CArchiveException::generic);
    ar.CheckRemaining(ULONGLONG(n) * kVertexBytes);
    // Vertices are read into a local list, so an exception halfway frees it and leaves this
    // polygon as it was.
    CPolygonBase loaded(static_cast<int>(n));
    for (int i = 0; i < loaded.count; ++i) {
        ar >> loaded.points[i].x >> loaded.points[i].y;
        CheckLoadedValue(loaded.points[i].x);
        CheckLoadedValue(loaded.points[i].y);
    }
    *this = std::move(loaded);
}
