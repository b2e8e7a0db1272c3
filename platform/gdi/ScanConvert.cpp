#include "ScanConvert.h"
#include "FastPaths.h"
#include "LruCache.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace gdi {

namespace {

// Pixels whose centres lie in [a, b): the first is ceil(a - 0.5).
int CentreIndex(double v)
{
    // Far outside any device: keep the arithmetic in range.
    const double limit = 1 << 30;
    return int(std::ceil(std::clamp(v, -limit, limit) - 0.5));
}

Span CentreSpan(double a, double b)
{
    return Span{CentreIndex(a), CentreIndex(b)};
}

void AppendSpan(std::vector<Span>& spans, Span s)
{
    if (s.x1 <= s.x0)
        return;
    if (!spans.empty() && s.x0 <= spans.back().x1) {
        spans.back().x1 = std::max(spans.back().x1, s.x1);
        return;
    }
    spans.push_back(s);
}

struct Crossing {
    double x;
    int dir;
};

bool SameSpans(const std::vector<Span>& a, const std::vector<Span>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x0 != b[i].x0 || a[i].x1 != b[i].x1)
            return false;
    return true;
}

} // namespace

void RegionBuilder::FlushBand()
{
    for (const Span& s : m_bandSpans)
        m_rects.emplace_back(QPoint(s.x0, m_bandTop), QPoint(s.x1 - 1, m_bandBottom - 1));
    m_bandSpans.clear();
}

void RegionBuilder::AddRow(int y, const std::vector<Span>& spans)
{
    if (spans.empty())
        return;
    if (!m_bandSpans.empty() && y == m_bandBottom && SameSpans(spans, m_bandSpans)) {
        m_bandBottom = y + 1;
        return;
    }
    FlushBand();
    m_bandSpans = spans;
    m_bandTop = y;
    m_bandBottom = y + 1;
}

QRegion RegionBuilder::Finish()
{
    FlushBand();
    QRegion region;
    if (!m_rects.empty())
        region.setRects(m_rects.data(), int(m_rects.size()));
    m_rects.clear();
    return region;
}

namespace {

// A row's spans from its edge crossings under the fill rule.
void RowSpans(std::vector<Crossing>& crossings, int fillMode, std::vector<Span>& spans)
{
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
    spans.clear();
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += (fillMode == 2) ? crossings[i].dir : 1;
        const bool inside = (fillMode == 2) ? winding != 0 : (winding & 1) != 0;
        if (inside)
            AppendSpan(spans, CentreSpan(crossings[i].x, crossings[i + 1].x));
    }
}

// The rows whose centres the points span, from yFirst to yLast - 1, within
// rowFirst to rowLast - 1; false when a point is not finite or there are none.
bool ScanRows(const std::vector<QPolygonF>& polygons, int rowFirst, int rowLast, int& yFirst, int& yLast)
{
    double top = 0, bottom = 0;
    bool any = false;
    for (const QPolygonF& poly : polygons) {
        for (const QPointF& p : poly) {
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                return false;
            top = any ? std::min(top, p.y()) : p.y();
            bottom = any ? std::max(bottom, p.y()) : p.y();
            any = true;
        }
    }
    yFirst = std::max(CentreIndex(top), rowFirst);
    yLast = std::min(CentreIndex(bottom), rowLast);
    return any;
}

// Each edge of the closed polygons that is not horizontal, in their order.
template <class Visit>
void ForEachSlantedEdge(const std::vector<QPolygonF>& polygons, Visit visit)
{
    for (const QPolygonF& poly : polygons) {
        const int n = poly.size();
        for (int i = 0; i < n; ++i) {
            const QPointF a = poly[i];
            const QPointF b = poly[(i + 1) % n];
            if (a.y() != b.y())
                visit(a, b);
        }
    }
}

// Where the edge from a to b crosses the row centre yc, and which way it runs.
Crossing CrossingAt(QPointF a, QPointF b, double yc)
{
    return Crossing{a.x() + (yc - a.y()) * (b.x() - a.x()) / (b.y() - a.y()), a.y() < b.y() ? 1 : -1};
}

// The general conversion: every edge is tried on every row.
template <class Sink>
void ScanEveryEdge(const std::vector<QPolygonF>& polygons, int fillMode, int rowFirst, int rowLast, Sink sink)
{
    int yFirst = 0, yLast = 0;
    if (!ScanRows(polygons, rowFirst, rowLast, yFirst, yLast))
        return;
    std::vector<Crossing> crossings;
    std::vector<Span> spans;
    for (int y = yFirst; y < yLast; ++y) {
        const double yc = y + 0.5;
        crossings.clear();
        ForEachSlantedEdge(polygons, [&](QPointF a, QPointF b) {
            // Half-open in y so that a vertex shared by two edges counts once.
            const bool down = a.y() < b.y();
            const double y0 = down ? a.y() : b.y();
            const double y1 = down ? b.y() : a.y();
            if (yc >= y0 && yc < y1)
                crossings.push_back(CrossingAt(a, b, yc));
        });
        RowSpans(crossings, fillMode, spans);
        sink(y, spans);
    }
}

// An edge that is not horizontal, as the polygon gives it (from a to b),
// with the rows whose centres it crosses: first to last - 1.
struct Edge {
    QPointF a, b;
    int first, last;
};

// The first row whose centre lies at or below v.
int FirstRowAtOrBelow(double v, int from, int to)
{
    int y = std::clamp(CentreIndex(v), from, to);
    while (y > from && (y - 1) + 0.5 >= v)
        --y;
    while (y < to && y + 0.5 < v)
        ++y;
    return y;
}

// The same crossings row by row, but each row tries only the edges that
// cross it: the edges are sorted by their first row once, and the active
// ones keep the polygons' order so that each row's crossings come in the
// same order as the general conversion's.
template <class Sink>
void ScanActiveEdges(const std::vector<QPolygonF>& polygons, int fillMode, int rowFirst, int rowLast, Sink sink)
{
    int yFirst = 0, yLast = 0;
    if (!ScanRows(polygons, rowFirst, rowLast, yFirst, yLast) || yFirst >= yLast)
        return;
    std::vector<Edge> edges;
    ForEachSlantedEdge(polygons, [&](QPointF a, QPointF b) {
        // Rows y with y0 <= y + 0.5 < y1.
        const int first = FirstRowAtOrBelow(std::min(a.y(), b.y()), yFirst, yLast);
        const int last = FirstRowAtOrBelow(std::max(a.y(), b.y()), yFirst, yLast);
        if (first < last)
            edges.push_back(Edge{a, b, first, last});
    });
    // Edge indices by first row (ties in the polygons' order).
    std::vector<int> byFirst(edges.size());
    for (size_t i = 0; i < edges.size(); ++i)
        byFirst[i] = int(i);
    std::stable_sort(byFirst.begin(), byFirst.end(), [&](int l, int r) { return edges[size_t(l)].first < edges[size_t(r)].first; });

    std::vector<int> active; // in the polygons' order
    std::vector<Crossing> crossings;
    std::vector<Span> spans;
    size_t next = 0;
    for (int y = yFirst; y < yLast; ++y) {
        bool added = false;
        while (next < byFirst.size() && edges[size_t(byFirst[next])].first <= y) {
            active.push_back(byFirst[next++]);
            added = true;
        }
        if (added)
            std::sort(active.begin(), active.end());
        active.erase(std::remove_if(active.begin(), active.end(), [&](int e) { return edges[size_t(e)].last <= y; }),
                     active.end());
        const double yc = y + 0.5;
        crossings.clear();
        for (int e : active)
            crossings.push_back(CrossingAt(edges[size_t(e)].a, edges[size_t(e)].b, yc));
        RowSpans(crossings, fillMode, spans);
        sink(y, spans);
    }
}

// Hands each converted row (y and its spans) to the sink, top to bottom.
template <class Sink>
void ScanPolygons(const std::vector<QPolygonF>& polygons, int fillMode, int rowFirst, int rowLast, Sink sink)
{
    if (UseFast(kFastScanConversion))
        ScanActiveEdges(polygons, fillMode, rowFirst, rowLast, sink);
    else
        ScanEveryEdge(polygons, fillMode, rowFirst, rowLast, sink);
}

} // namespace

namespace {

// What a polygon scan conversion depends on, as bytes: the rule, the rows and
// every point exactly.
std::string CoverageKey(char kind, const std::vector<QPolygonF>& polygons, int fillMode, int rowFirst, int rowLast)
{
    std::string key(1, kind);
    const int head[3] = {fillMode, rowFirst, rowLast};
    key.append(reinterpret_cast<const char*>(head), sizeof head);
    for (const QPolygonF& poly : polygons) {
        const qsizetype n = poly.size();
        key.append(reinterpret_cast<const char*>(&n), sizeof n);
        key.append(reinterpret_cast<const char*>(poly.constData()), size_t(n) * sizeof(QPointF));
    }
    return key;
}

// Covered pixels found before, by exact points: a page drawn again converts
// none of its shapes again.
constexpr size_t kMostCoverageBytes = size_t(16) << 20;

LruCache<std::string, QRegion>& KeptCoverage()
{
    static DrawingCache<std::string, QRegion> kept(kMostCoverageBytes);
    return kept;
}

LruCache<std::string, QRect>& KeptBounds()
{
    static DrawingCache<std::string, QRect> kept(kMostCoverageBytes / 4);
    return kept;
}

QRegion ConvertPolygons(const std::vector<QPolygonF>& polygons, int fillMode, int rowFirst, int rowLast)
{
    RegionBuilder builder;
    ScanPolygons(polygons, fillMode, rowFirst, rowLast,
                 [&](int y, const std::vector<Span>& spans) { builder.AddRow(y, spans); });
    return builder.Finish();
}

QRect ConvertBounds(const QPolygonF& polygon, int fillMode)
{
    int left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    ScanPolygons(std::vector<QPolygonF>{polygon}, fillMode, kRowMin, kRowMax,
                 [&](int y, const std::vector<Span>& spans) {
                     if (spans.empty())
                         return;
                     left = any ? std::min(left, spans.front().x0) : spans.front().x0;
                     right = any ? std::max(right, spans.back().x1) : spans.back().x1;
                     if (!any)
                         top = y;
                     bottom = y + 1;
                     any = true;
                 });
    return any ? QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) : QRect();
}

} // namespace

QRegion PolygonCoverage(const std::vector<QPolygonF>& polygons, int fillMode, int rowFirst, int rowLast)
{
    if (!UseFast(kFastCoverage))
        return ConvertPolygons(polygons, fillMode, rowFirst, rowLast);
    const std::string key = CoverageKey('R', polygons, fillMode, rowFirst, rowLast);
    if (const QRegion* kept = KeptCoverage().Find(key))
        return *kept;
    const QRegion region = ConvertPolygons(polygons, fillMode, rowFirst, rowLast);
    KeptCoverage().Insert(key, region, key.size() + size_t(region.rectCount()) * sizeof(QRect) + 64);
    return region;
}

QRect PolygonCoverageBounds(const QPolygonF& polygon, int fillMode)
{
    if (!UseFast(kFastCoverage))
        return ConvertBounds(polygon, fillMode);
    const std::string key = CoverageKey('B', {polygon}, fillMode, kRowMin, kRowMax);
    if (const QRect* kept = KeptBounds().Find(key))
        return *kept;
    const QRect bounds = ConvertBounds(polygon, fillMode);
    KeptBounds().Insert(key, bounds, key.size() + 64);
    return bounds;
}

QRegion PolygonCoverage(const QPolygonF& polygon, int fillMode, int rowFirst, int rowLast)
{
    return PolygonCoverage(std::vector<QPolygonF>{polygon}, fillMode, rowFirst, rowLast);
}

namespace {

struct EllipseGeom {
    double cx, cy, a, b;
};

EllipseGeom Geometry(const QRectF& box)
{
    const QRectF n = box.normalized();
    return {n.center().x(), n.center().y(), n.width() / 2.0, n.height() / 2.0};
}

// The covered x range of the ellipse on the row whose centre is yc.
bool EllipseRow(const EllipseGeom& g, double yc, double& xa, double& xb)
{
    if (g.a <= 0 || g.b <= 0)
        return false;
    const double dy = (yc - g.cy) / g.b;
    if (dy <= -1.0 || dy >= 1.0)
        return false;
    const double hw = g.a * std::sqrt(1.0 - dy * dy);
    xa = g.cx - hw;
    xb = g.cx + hw;
    return true;
}

// The span of the row kept inside the bounds' columns.
Span Bounded(Span s, const QRect& bounds)
{
    return Span{std::max(s.x0, bounds.left()), std::min(s.x1, bounds.right() + 1)};
}

// The ellipse's rows within the bounds, each given to fill with the span of
// the row the ellipse covers, to add its spans to.
template <typename Fill>
QRegion EllipseRows(const QRectF& box, const QRect& bounds, Fill fill)
{
    const EllipseGeom g = Geometry(box);
    RegionBuilder builder;
    std::vector<Span> spans;
    const int yFirst = std::max(CentreIndex(g.cy - g.b), bounds.top());
    const int yLast = std::min(CentreIndex(g.cy + g.b), bounds.bottom() + 1);
    for (int y = yFirst; y < yLast; ++y) {
        double xa, xb;
        if (!EllipseRow(g, y + 0.5, xa, xb))
            continue;
        spans.clear();
        fill(g, y, Bounded(CentreSpan(xa, xb), bounds), spans);
        builder.AddRow(y, spans);
    }
    return builder.Finish();
}

template <typename Keep>
QRegion EllipseCoverageIf(const QRectF& box, const QRect& bounds, Keep keep)
{
    return EllipseRows(box, bounds, [&](const EllipseGeom& g, int y, Span row, std::vector<Span>& spans) {
        Span run{0, 0};
        bool open = false;
        for (int x = row.x0; x < row.x1; ++x) {
            const bool in = keep(QPointF(x + 0.5 - g.cx, y + 0.5 - g.cy));
            if (in && !open) {
                run.x0 = x;
                open = true;
            } else if (!in && open) {
                run.x1 = x;
                AppendSpan(spans, run);
                open = false;
            }
        }
        if (open) {
            run.x1 = row.x1;
            AppendSpan(spans, run);
        }
    });
}

double Cross(QPointF a, QPointF b) { return a.x() * b.y() - a.y() * b.x(); }

// Screen directions (y down) turned into the mathematical sense (y up).
QPointF Up(QPointF p) { return QPointF(p.x(), -p.y()); }

// The part of the row from x0 to x1 - 1 where test holds, test being
// monotone along the row (it holds on a prefix, a suffix, all or none of
// it): its ends are tried and the change between them found by halving.
template <typename Test>
Span RunWhere(int x0, int x1, Test test)
{
    if (x0 >= x1)
        return Span{x0, x0};
    const bool first = test(x0);
    if (first == test(x1 - 1))
        return first ? Span{x0, x1} : Span{x0, x0};
    int lo = x0 + 1, hi = x1 - 1; // the first x at which the answer differs from x0's
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (test(mid) != first)
            hi = mid;
        else
            lo = mid + 1;
    }
    return first ? Span{x0, lo} : Span{lo, x1};
}

Span Common(Span a, Span b) { return Span{std::max(a.x0, b.x0), std::min(a.x1, b.x1)}; }

// The ellipse's rows, each cut to the spans the sweep gives it. Each half-plane
// test of a pixel centre, c - k x (x + 0.5 - cx) against zero, is monotone in
// x as the floating-point operations that make it are, so each keeps one run
// of the row: the same pixels as the test made at every pixel.
template <typename Cut>
QRegion EllipseCoverageCut(const QRectF& box, const QRect& bounds, Cut cut)
{
    return EllipseRows(box, bounds, [&](const EllipseGeom& g, int y, Span row, std::vector<Span>& spans) {
        const double py = y + 0.5 - g.cy;
        cut(row, [&](int x) { return QPointF(x + 0.5 - g.cx, py); }, spans);
    });
}

} // namespace

QRegion EllipseCoverage(const QRectF& box, const QRect& bounds)
{
    const EllipseGeom g = Geometry(box);
    RegionBuilder builder;
    std::vector<Span> spans;
    const int yFirst = std::max(CentreIndex(g.cy - g.b), bounds.top());
    const int yLast = std::min(CentreIndex(g.cy + g.b), bounds.bottom() + 1);
    for (int y = yFirst; y < yLast; ++y) {
        double xa, xb;
        if (!EllipseRow(g, y + 0.5, xa, xb))
            continue;
        spans.clear();
        AppendSpan(spans, Bounded(CentreSpan(xa, xb), bounds));
        builder.AddRow(y, spans);
    }
    return builder.Finish();
}

bool InSweep(QPointF s, QPointF e, QPointF p)
{
    s = Up(s);
    e = Up(e);
    p = Up(p);
    const double se = Cross(s, e);
    const double dot = s.x() * e.x() + s.y() * e.y();
    if (se == 0 && dot > 0)
        return true; // start and end on one radial: the whole turn
    if (se > 0)      // a sweep of less than a half turn
        return Cross(s, p) >= 0 && Cross(p, e) >= 0;
    // A sweep of a half turn or more: everything but the sweep from e to s.
    return !(Cross(e, p) > 0 && Cross(p, s) > 0);
}

QPointF RadialPoint(const QRectF& box, QPointF towards)
{
    const EllipseGeom g = Geometry(box);
    const double dx = towards.x() - g.cx;
    const double dy = towards.y() - g.cy;
    if ((dx == 0 && dy == 0) || g.a <= 0 || g.b <= 0)
        return QPointF(g.cx + g.a, g.cy);
    const double t = 1.0 / std::sqrt((dx * dx) / (g.a * g.a) + (dy * dy) / (g.b * g.b));
    return QPointF(g.cx + dx * t, g.cy + dy * t);
}

QRegion PieCoverage(const QRectF& box, QPointF start, QPointF end, const QRect& bounds)
{
    const EllipseGeom g = Geometry(box);
    const QPointF s(start.x() - g.cx, start.y() - g.cy);
    const QPointF e(end.x() - g.cx, end.y() - g.cy);
    if (!UseFast(kFastSweeps))
        return EllipseCoverageIf(box, bounds, [&](QPointF p) { return InSweep(s, e, p); });
    // InSweep's tests, a row at a time.
    const QPointF su = Up(s), eu = Up(e);
    const double se = Cross(su, eu);
    const bool whole = se == 0 && su.x() * eu.x() + su.y() * eu.y() > 0;
    return EllipseCoverageCut(box, bounds, [&](Span row, auto centre, std::vector<Span>& spans) {
        if (whole) {
            AppendSpan(spans, row);
            return;
        }
        if (se > 0) {
            const Span from = RunWhere(row.x0, row.x1, [&](int x) { return Cross(su, Up(centre(x))) >= 0; });
            const Span to = RunWhere(row.x0, row.x1, [&](int x) { return Cross(Up(centre(x)), eu) >= 0; });
            AppendSpan(spans, Common(from, to));
            return;
        }
        // Everything but the sweep from e to s.
        const Span afterEnd = RunWhere(row.x0, row.x1, [&](int x) { return Cross(eu, Up(centre(x))) > 0; });
        const Span beforeStart = RunWhere(row.x0, row.x1, [&](int x) { return Cross(Up(centre(x)), su) > 0; });
        const Span gap = Common(afterEnd, beforeStart);
        if (gap.x1 <= gap.x0) {
            AppendSpan(spans, row);
            return;
        }
        AppendSpan(spans, Span{row.x0, gap.x0});
        AppendSpan(spans, Span{gap.x1, row.x1});
    });
}

QRegion ChordCoverage(const QRectF& box, QPointF start, QPointF end, const QRect& bounds)
{
    const EllipseGeom g = Geometry(box);
    const QPointF ps = RadialPoint(box, start) - QPointF(g.cx, g.cy);
    const QPointF pe = RadialPoint(box, end) - QPointF(g.cx, g.cy);
    // The chord keeps the side of the line from ps to pe on which the arc runs
    // counter-clockwise: to the left of ps -> pe in the mathematical sense.
    const QPointF dir = Up(pe - ps);
    auto keep = [&](QPointF p) { return Cross(dir, Up(p - ps)) >= 0; };
    if (!UseFast(kFastSweeps))
        return EllipseCoverageIf(box, bounds, keep);
    return EllipseCoverageCut(box, bounds, [&](Span row, auto centre, std::vector<Span>& spans) {
        AppendSpan(spans, RunWhere(row.x0, row.x1, [&](int x) { return keep(centre(x)); }));
    });
}

std::vector<QPoint> LinePixels(QPoint a, QPoint b)
{
    const QRect everywhere(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX));
    return LinePixels(a, b, everywhere, nullptr);
}

std::vector<QPoint> LinePixels(QPoint a, QPoint b, const QRect& bounds, long long* skipped)
{
    // Bresenham's walk along the longer (major) axis, in 64 bits: the ends
    // may lie anywhere in the integer range.
    std::vector<QPoint> pixels;
    const long long dx = std::llabs(static_cast<long long>(b.x()) - a.x());
    const long long dy = std::llabs(static_cast<long long>(b.y()) - a.y());
    const bool xMajor = dx >= dy;
    const long long major = xMajor ? dx : dy;
    const long long minor = xMajor ? dy : dx;
    const int sMajor = (xMajor ? b.x() > a.x() : b.y() > a.y()) ? 1 : -1;
    const int sMinor = (xMajor ? b.y() > a.y() : b.x() > a.x()) ? 1 : -1;
    const long long start = xMajor ? a.x() : a.y();
    const long long lo = xMajor ? bounds.left() : bounds.top();
    const long long hi = xMajor ? bounds.right() : bounds.bottom();
    // The steps i in [0, major) whose major coordinate start + s * i lies in
    // [lo, hi].
    long long first = sMajor > 0 ? lo - start : start - hi;
    long long last = sMajor > 0 ? hi - start : start - lo;
    first = std::max(first, 0LL);
    last = std::min(last, major - 1);
    if (skipped)
        *skipped = first > last ? major : first;
    if (first > last)
        return pixels;
    // Before step i the walk has taken ceil((2 minor i - major) / (2 major))
    // steps along the minor axis (none while that is not positive), and its
    // error term is 2 minor (i + 1) - major - 2 major k.
    const __int128 num = __int128(2) * minor * first - major;
    const long long k = num <= 0 ? 0 : static_cast<long long>((num + 2 * major - 1) / (2 * major));
    long long err = static_cast<long long>(__int128(2) * minor * (first + 1) - major - __int128(2) * major * k);
    long long u = start + sMajor * first;
    long long v = (xMajor ? a.y() : a.x()) + sMinor * k;
    pixels.reserve(size_t(last - first + 1));
    for (long long i = first; i <= last; ++i) {
        pixels.emplace_back(xMajor ? QPoint(int(u), int(v)) : QPoint(int(v), int(u)));
        if (err > 0) {
            v += sMinor;
            err -= 2 * major;
        }
        err += 2 * minor;
        u += sMajor;
    }
    return pixels;
}

} // namespace gdi
