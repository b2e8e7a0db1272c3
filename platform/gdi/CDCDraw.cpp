// The drawing members of the device context: pens and fills, lines, shapes.

#include "CDC.h"
#include "DcHelpers.h"
#include "DcState.h"
#include "FastPaths.h"
#include "LruCache.h"
#include "GdiPath.h"
#include "PrinterDevice.h"
#include "RasterOps.h"
#include "ScanConvert.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

using gdi::DcState;
using namespace gdi::detail;

// A shape in device units: the pixels it covers drawn with a pen, drawn
// without one, its outline for one-pixel pens, and its outline path for wide
// pens and painter targets.
struct CDC::Shape {
    // Built from the right and bottom edges r and b. DrawShape takes the border and the dash gaps
    // away from it before filling, so it has to contain the outline's pixels.
    QRegion withPen;
    // For rectangles and curves this is built from r - 1 and b - 1, one column and one row short
    // of withPen; polygons use one region for both.
    QRegion noPen;
    std::vector<QPolygon> runs; // one-pixel outline, as polylines
    // Whether the last point of a run is joined back to its first; lines set it to false.
    bool closedRuns = true;
    // Set by the curved shapes. The ring serves one-pixel pens; for wider ones DrawShape flattens
    // the path instead.
    bool useRing = false;       // the ring below replaces the runs
    QRegion ring;
    QPainterPath path;          // the outline through the corners, device units
    // False for lines and arcs, which have no inside: DrawShape then leaves the brush alone.
    bool fill = true;
};

// --- Pens and fills ---------------------------------------------------------

bool CDC::NeedsCoverage() const
{
    // Painter targets and open paths take a shape as its outline path, so working out its pixels
    // there would be wasted. Callers may leave the regions empty when this is false.
    return IsRasterTarget() && !(m_path && m_path->IsOpen());
}

// The area in which coverage is worked out. A bitmap of 100 by 50 gives QRect(-2, -2, 104, 54),
// that is columns -2 to 101 and rows -2 to 51, so a coordinate far outside costs no extra pixels.
QRect CDC::CoverageBounds() const
{
    if (!IsRasterTarget())
        return gdi::kNoBounds;
    constexpr int kMargin = 2;
    return QRect(-kMargin, -kMargin, std::max(m_width, 1) + 2 * kMargin, std::max(m_height, 1) + 2 * kMargin);
}

// The mask drops the cap and join bits that share the style word, so a null pen is recognised
// whatever else is set there.
bool CDC::HasPen() const { return (m_state->pen.lopnStyle & PS_STYLE_MASK) != PS_NULL; }
bool CDC::HasBrush() const { return m_state->brush.lbStyle != BS_NULL; }

// The width in device pixels, at least 1. Only the horizontal scale counts: a width of 3 at a
// scale of 2 or -2 gives 6, and 4 at 0.1 rounds to 0 and is raised to 1.
int CDC::DevicePenWidth() const
{
    const int w = m_state->pen.lopnWidth.x;
    // Widths 0 and 1 mean one device pixel at whatever scale, so they return before the scaling.
    if (w <= 1)
        return 1;
    return std::max(1, RoundToInt(w * std::abs(ScaleX())));
}

namespace {

// Pen outlines traced before (their pixels and the gaps of their dashes), by
// everything the tracing reads; the least recently used go first.
struct TracedPen {
    // The gaps stay empty for solid pens and for pens wider than one pixel.
    QRegion on, gaps;
};

// Eight mebibytes, measured in the costs that PenRegion hands to Insert.
constexpr size_t kMostPenBytes = size_t(8) << 20;

// One cache serves the device contexts together, so a key must hold whatever can differ between
// two of them and change the tracing.
gdi::LruCache<std::string, TracedPen>& TracedPens()
{
    static gdi::DrawingCache<std::string, TracedPen> kept(kMostPenBytes);
    return kept;
}

// An estimate for the cache's budget: the rectangles alone, without the region's own bookkeeping.
size_t RegionBytes(const QRegion& r) { return size_t(r.rectCount()) * sizeof(QRect); }

} // namespace

// Gives the same pixels as TracePen but looks for an earlier tracing first. The gaps pointer may
// be null when the caller has no use for them.
QRegion CDC::PenRegion(const std::vector<QPolygon>& runs, bool closed, QRegion* gaps) const
{
    if (!gdi::UseFast(gdi::kFastCoverage))
        return TracePen(runs, closed, gaps);
    const QRect bounds = CoverageBounds();
    // Whatever TracePen reads besides the points. If it comes to depend on another setting, that
    // must be added here, or a stale outline would be returned. The colour is left out because a
    // region holds positions only.
    const int head[9] = {DevicePenWidth(), int(m_state->pen.lopnStyle), closed ? 1 : 0, m_height,
                         IsRasterTarget() ? 1 : 0, bounds.left(), bounds.top(), bounds.right(), bounds.bottom()};
    // The length is passed explicitly because the raw bytes contain zeros, which would otherwise
    // end the string.
    std::string key(reinterpret_cast<const char*>(head), sizeof head);
    for (const QPolygon& run : runs) {
        const qsizetype n = run.size();
        // The point count keeps the runs apart: five points split as 2 and 3 join up differently
        // from the same five split as 3 and 2, and need different keys.
        key.append(reinterpret_cast<const char*>(&n), sizeof n);
        key.append(reinterpret_cast<const char*>(run.constData()), size_t(n) * sizeof(QPoint));
    }
    if (const TracedPen* kept = TracedPens().Find(key)) {
        if (gaps)
            *gaps = kept->gaps;
        return kept->on;
    }
    TracedPen traced;
    // Gaps are traced even if this caller passed null, because a later caller with the same key
    // may ask for them.
    traced.on = TracePen(runs, closed, &traced.gaps);
    if (gaps)
        *gaps = traced.gaps;
    // Copied before traced is moved into the cache. QRegion shares its data, so the copy is cheap.
    const QRegion on = traced.on;
    // The flat 64 gives even a tiny outline some weight, so that many small entries still count
    // towards the limit.
    const size_t cost = key.size() + RegionBytes(traced.on) + RegionBytes(traced.gaps) + 64;
    TracedPens().Insert(key, std::move(traced), cost);
    return on;
}

// The pixels a pen lays along the runs (and, for a dashed pen, the gaps
// between its dashes).
QRegion CDC::TracePen(const std::vector<QPolygon>& runs, bool closed, QRegion* gaps) const
{
    // Wide pens are stroked as a solid outline and return without writing to gaps; the dash
    // pattern further down applies to one-pixel pens.
    const int width = DevicePenWidth();
    if (width > 1) {
        // Wide pens: round ends and joins, centred on the pixel centres.
        QPainterPath path;
        for (const QPolygon& run : runs) {
            if (run.isEmpty())
                continue;
            // Device points name pixels by their top left corner, so half a pixel is added to
            // reach the centre: (3, 4) becomes (3.5, 4.5).
            path.moveTo(run[0] + QPointF(0.5, 0.5));
            for (int i = 1; i < run.size(); ++i)
                path.lineTo(run[i] + QPointF(0.5, 0.5));
            // Closing the figure puts a join at its first corner; merely drawing back to the start
            // would leave two caps there.
            if (closed)
                path.closeSubpath();
        }
        QPainterPathStroker stroker;
        stroker.setWidth(width);
        stroker.setCapStyle(PenCap(m_state->pen.lopnStyle));
        stroker.setJoinStyle(PenJoin(m_state->pen.lopnStyle));
        stroker.setMiterLimit(kPenMiterLimit);
        // A stroke can overlap itself at joins and tight turns. Mode 2 is the winding rule, as in
        // PolyPolygon, which keeps such overlaps filled where the alternate rule would punch
        // holes.
        const QList<QPolygonF> polys = stroker.createStroke(path).toFillPolygons();
        // A bitmap needs no more than its own rows and one beyond each end; a painter target has
        // no such limit.
        const int top = -1, bottom = std::max(m_height, 1) + 1;
        return gdi::PolygonCoverage(std::vector<QPolygonF>(polys.begin(), polys.end()), 2,
                                    IsRasterTarget() ? top : gdi::kRowMin,
                                    IsRasterTarget() ? bottom : gdi::kRowMax);
    }
    // Lengths in pixels, drawn and skipped by turns: even parts are dashes, odd parts gaps. An
    // empty pattern means a solid pen.
    const std::vector<int> pattern = StylePattern(m_state->pen.lopnStyle & PS_STYLE_MASK);
    long long patternLength = 0;
    for (int n : pattern)
        patternLength += n;
    const QRect bounds = CoverageBounds();
    std::vector<QPoint> on, off;
    // The place in the pattern is kept outside the loops, so dashes carry on round corners and
    // from one run to the next instead of restarting at each segment.
    size_t part = 0;
    int left = pattern.empty() ? 0 : pattern[0];
    // Moves the dash pattern on by steps pixels.
    auto advance = [&](long long steps) {
        if (pattern.empty() || patternLength <= 0)
            return;
        // Whole repeats change nothing, so they are dropped first. With 4 on and 2 off, 15 steps
        // become 3, which leaves 1 pixel of the first dash.
        steps %= patternLength;
        while (steps > 0) {
            const long long take = std::min<long long>(steps, left);
            steps -= take;
            left -= int(take);
            if (left == 0) {
                part = (part + 1) % pattern.size();
                left = pattern[part];
            }
        }
    };
    for (const QPolygon& run : runs) {
        const int n = run.size();
        // An open run of n points has n - 1 segments; a closed one has a further segment from the
        // last point to the first. An empty run gives no segments either way.
        const int segments = closed ? n : n - 1;
        // A closed figure that collapsed to one point still shows that pixel
        // (the outline of a one-pixel rectangle).
        if (closed && n > 0 && std::all_of(run.begin(), run.end(), [&](const QPoint& p) { return p == run[0]; })) {
            on.push_back(run[0]);
            continue;
        }
        for (int i = 0; i < segments; ++i) {
            const QPoint from = run[i], to = run[(i + 1) % n];
            long long skipped = 0;
            // Only pixels inside the bounds come back. Those passed over before the first of them
            // are counted in skipped, and the pattern moves on by that many so that the visible
            // dashes stay in phase.
            const std::vector<QPoint> pixels = gdi::LinePixels(from, to, bounds, &skipped);
            advance(skipped);
            for (const QPoint& p : pixels) {
                if (pattern.empty()) {
                    on.push_back(p);
                    continue;
                }
                (part % 2 == 0 ? on : off).push_back(p);
                // The part is used up by this pixel, so the next pixel starts the following one.
                if (--left == 0) {
                    part = (part + 1) % pattern.size();
                    left = pattern[part];
                }
            }
            // A line takes as many steps as its longer axis. From (0, 0) to (10, 4) that is 10;
            // with 3 skipped and 5 returned, the pattern moves on by the remaining 2. The
            // subtraction is done in 64 bits because far apart coordinates could overflow an int.
            const long long steps = std::max(std::llabs(static_cast<long long>(to.x()) - from.x()),
                                             std::llabs(static_cast<long long>(to.y()) - from.y()));
            advance(steps - skipped - static_cast<long long>(pixels.size()));
        }
    }
    if (gaps)
        *gaps = gdi::PixelRegion(std::move(off));
    return gdi::PixelRegion(std::move(on));
}

// Paints device pixels into the bitmap, cut to the clip and combined by the current raster
// operation. A target without an image, an empty region or a null brush leaves things as they are.
void CDC::PaintFill(const QRegion& region, bool useBrush)
{
    QImage* image = GetImage();
    if (!image || region.isEmpty())
        return;
    gdi::Paint paint;
    if (useBrush) {
        if (!HasBrush())
            return;
        paint.colour = ColorToPixel(m_state->brush.lbColor);
        if (m_state->brush.lbStyle == BS_HATCHED) {
            paint.hatch = int(m_state->brush.lbHatch);
            // The spaces between hatch lines are painted in the background colour in OPAQUE mode;
            // otherwise the pixels there show through.
            paint.opaqueGaps = m_state->bkMode == OPAQUE;
            paint.background = ColorToPixel(m_state->bkColour);
        }
    }
    gdi::PaintRegion(*image, ClipToDevice(region), paint, m_state->rop2);
}

// Turns the context's pen, brush, background and raster operation into painter settings. Call it
// after SavePainter and before the matching restore, since it overwrites the painter's own
// settings and may switch its clipping off.
void CDC::PainterApplyState(QPainter& p, bool pen, bool brush) const
{
    p.setRenderHint(QPainter::Antialiasing, false);
    if (pen && HasPen()) {
        const int width = DevicePenWidth();
        QPen qpen(ToQColor(m_state->pen.lopnColor));
        // A cosmetic pen of width 0 stays one device pixel wide under whatever transform the
        // painter has.
        qpen.setWidth(width <= 1 ? 0 : width);
        qpen.setCosmetic(width <= 1);
        qpen.setCapStyle(PenCap(m_state->pen.lopnStyle));
        qpen.setJoinStyle(PenJoin(m_state->pen.lopnStyle));
        qpen.setMiterLimit(kPenMiterLimit);
        switch (m_state->pen.lopnStyle & PS_STYLE_MASK) {
        case PS_DASH:
            qpen.setStyle(Qt::DashLine);
            break;
        case PS_DOT:
            qpen.setStyle(Qt::DotLine);
            break;
        case PS_DASHDOT:
            qpen.setStyle(Qt::DashDotLine);
            break;
        case PS_DASHDOTDOT:
            qpen.setStyle(Qt::DashDotDotLine);
            break;
        default:
            // Other styles keep the solid line a new QPen starts with.
            break;
        }
        p.setPen(qpen);
    } else {
        // Set explicitly, or the painter would go on using whatever pen it had before.
        p.setPen(Qt::NoPen);
    }
    if (brush && HasBrush()) {
        if (m_state->brush.lbStyle == BS_HATCHED)
            p.setBrush(QBrush(ToQColor(m_state->brush.lbColor), HatchStyle(m_state->brush.lbHatch)));
        else
            p.setBrush(QBrush(ToQColor(m_state->brush.lbColor)));
    } else {
        p.setBrush(Qt::NoBrush);
    }
    // Decides whether the gaps of dashed lines and hatches are filled with the background colour
    // set next.
    p.setBackgroundMode(m_state->bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    p.setBackground(QBrush(ToQColor(m_state->bkColour)));
    // Engines without raster operations keep their present composition mode, so rop2 has no effect
    // on them.
    if (p.paintEngine() && p.paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
        p.setCompositionMode(CompositionFor(m_state->rop2));
    // A painter of another's (a window's) draws shapes unclipped where the
    // context has no clip, whatever clip its owner gave it.
    if (!m_state->hasClip && !IsPrintJobPainter(p))
        p.setClipping(false);
}

bool CDC::IsPrintJobPainter(const QPainter& p) const
{
    // Compared by address: what matters is being the job's very painter, not having equal
    // settings.
    return m_printJob && &p == m_printJob->Painter();
}

// Saves the painter and gives it the context's clip. Each call must be paired with one restore by
// the caller. For the print job the clip is set before the save and outlives the restore; for
// other painters it is set after, so the restore brings back the owner's clip.
void CDC::SavePainter(QPainter& p)
{
    if (IsPrintJobPainter(p)) {
        // The painter keeps its clip from one drawing to the next (set
        // outside the drawing's save and restore), and a clip is set only
        // when the context's changes: a PDF writer writes a clip out in
        // full each time it is set, and a graded fill is many shapes in one.
        const bool on = m_state->hasClip;
        // An outline whose pixels are none (thinner than one) shows nothing.
        const bool outline = on && !m_state->outline.isEmpty() && !m_state->clip.isEmpty() &&
                             m_state->clip == m_state->outlineClip;
        // When known is false the painter's clip can't be relied on, so it is set even if the
        // remembered values happen to match.
        if (!m_painterClip.known || on != m_painterClip.on || outline != m_painterClip.outline ||
            (on && m_state->clip != m_painterClip.region)) {
            if (outline) {
                // The base region goes in first and the outline is then intersected with it; in
                // the other order the region would replace the outline.
                if (m_state->outlineHasBase)
                    p.setClipRegion(m_state->outlineBase);
                p.setClipPath(m_state->outline, m_state->outlineHasBase ? Qt::IntersectClip : Qt::ReplaceClip);
            } else if (on) {
                p.setClipRegion(m_state->clip);
            } else {
                p.setClipping(false);
            }
            // Remembers what was just set, for comparison at the next drawing.
            m_painterClip.known = true;
            m_painterClip.on = on;
            m_painterClip.outline = outline;
            m_painterClip.region = on ? m_state->clip : QRegion();
        }
        p.save();
        return;
    }
    p.save();
    if (m_state->hasClip)
        p.setClipRegion(m_state->clip);
}

// Sends a finished shape to one of three places: the open path, the painter or the bitmap. On a
// bitmap the fill comes first, then the outline, then the dash gaps.
void CDC::DrawShape(const Shape& shape)
{
    if (!m_hDC)
        return;
    // Tested before the target and the pen, because an open path collects outlines without showing
    // anything.
    if (m_path && m_path->IsOpen()) {
        m_path->AddPath(shape.path);
        return;
    }
    if (!IsRasterTarget()) {
        if (!m_painter)
            return;
        SavePainter(*m_painter);
        PainterApplyState(*m_painter, true, shape.fill);
        // Fills and strokes in one call, using the brush and pen just applied.
        m_painter->drawPath(shape.path);
        m_painter->restore();
        return;
    }
    // With no outline to keep clear of, the smaller region is filled whole.
    if (!HasPen()) {
        if (shape.fill)
            PaintFill(shape.noPen, true);
        return;
    }
    QRegion gaps;
    QRegion border;
    if (DevicePenWidth() > 1) {
        std::vector<QPolygon> runs = shape.runs;
        if (shape.useRing) {
            // A curve's pixel ring is one pixel thick and can't be widened, so the path is
            // flattened into polygons, rounded to whole pixels, and stroked like straight runs.
            runs.clear();
            for (const QPolygonF& poly : shape.path.toSubpathPolygons())
                runs.push_back(poly.toPolygon());
        }
        border = PenRegion(runs, shape.closedRuns, nullptr);
    } else if (shape.useRing) {
        border = shape.ring;
    } else {
        border = PenRegion(shape.runs, shape.closedRuns, &gaps);
    }
    // Outline and gap pixels are left out of the fill so that none is painted twice. Under an
    // operation such as R2_XORPEN a second pass would change the result.
    if (shape.fill)
        PaintFill(shape.withPen.subtracted(border).subtracted(gaps), true);
    QImage* image = GetImage();
    gdi::Paint pen;
    pen.colour = ColorToPixel(m_state->pen.lopnColor);
    gdi::PaintRegion(*image, ClipToDevice(border), pen, m_state->rop2);
    // In transparent mode the gaps keep what was on the bitmap before, since the fill left them
    // out too.
    if (!gaps.isEmpty() && m_state->bkMode == OPAQUE) {
        gdi::Paint bk;
        bk.colour = ColorToPixel(m_state->bkColour);
        gdi::PaintRegion(*image, ClipToDevice(gaps), bk, m_state->rop2);
    }
}

// Draws runs with the pen alone. The same points also go into a path, which painter targets need.
void CDC::DrawOutlineOnly(const std::vector<QPolygon>& runs, bool closed)
{
    Shape shape;
    shape.runs = runs;
    shape.closedRuns = closed;
    shape.fill = false;
    for (const QPolygon& run : runs) {
        if (run.isEmpty())
            continue;
        shape.path.moveTo(run[0]);
        for (int i = 1; i < run.size(); ++i)
            shape.path.lineTo(run[i]);
        if (closed)
            shape.path.closeSubpath();
    }
    if (m_path && m_path->IsOpen()) {
        // In a path an open polyline continues the current figure.
        m_path->AddPolyline(runs, closed);
        return;
    }
    // Comes after the path test because a null pen shows nothing on a target, yet its lines still
    // belong in an open path.
    if (!HasPen())
        return;
    DrawShape(shape);
}

// --- Lines ------------------------------------------------------------------

CPoint CDC::MoveTo(int x, int y)
{
    // The position is kept in logical units and converted when used, so a change of mapping
    // between two calls applies to the start of the next line as well.
    const CPoint old = m_state->position;
    m_state->position = CPoint(x, y);
    if (m_path && m_path->IsOpen())
        m_path->MoveTo(ToDevice(x, y));
    return old;
}

BOOL CDC::LineTo(int x, int y)
{
    if (!m_hDC)
        return FALSE;
    const CPoint from = m_state->position;
    m_state->position = CPoint(x, y);
    if (m_path && m_path->IsOpen()) {
        // Paths take the unrounded device position; drawing on a target goes through ToDevicePoint
        // and whole pixels.
        m_path->LineTo(ToDevice(x, y));
        return TRUE;
    }
    QPolygon run;
    run << ToDevicePoint(from.x, from.y) << ToDevicePoint(x, y);
    DrawOutlineOnly({run}, false);
    return TRUE;
}

CPoint CDC::GetCurrentPosition() const { return m_state->position; }

// Neither reads nor moves the current position, unlike PolylineTo.
BOOL CDC::Polyline(const POINT* points, int count)
{
    if (!m_hDC || !points || count < 2)
        return FALSE;
    if (m_path && m_path->IsOpen()) {
        m_path->MoveTo(ToDevice(points[0].x, points[0].y));
        for (int i = 1; i < count; ++i)
            m_path->LineTo(ToDevice(points[i].x, points[i].y));
        return TRUE;
    }
    QPolygon run;
    for (int i = 0; i < count; ++i)
        run << ToDevicePoint(points[i].x, points[i].y);
    DrawOutlineOnly({run}, false);
    return TRUE;
}

BOOL CDC::PolylineTo(const POINT* points, int count)
{
    if (!m_hDC || !points || count < 1)
        return FALSE;
    if (m_path && m_path->IsOpen()) {
        for (int i = 0; i < count; ++i)
            m_path->LineTo(ToDevice(points[i].x, points[i].y));
        m_state->position = CPoint(points[count - 1]);
        return TRUE;
    }
    std::vector<POINT> all;
    // The current position becomes the first point, so even a single point gives the two that
    // Polyline demands.
    all.push_back(m_state->position);
    all.insert(all.end(), points, points + count);
    // Set only after the old position has been copied into the list.
    m_state->position = CPoint(points[count - 1]);
    return Polyline(all.data(), int(all.size()));
}

namespace {

// A cubic Bezier as short line pieces in device units.
void FlattenBezier(QPolygon& run, QPointF p0, QPointF p1, QPointF p2, QPointF p3)
{
    const QPolygonF poly = gdi::FlattenCubic(p0, p1, p2, p3);
    for (int i = 0; i < poly.size(); ++i) {
        const QPoint p(RoundToInt(poly[i].x()), RoundToInt(poly[i].y()));
        // Short pieces often round to the same pixel: (4.2, 7.1) and (4.4, 7.3) both give (4, 7).
        // Dropping repeats avoids segments of no length.
        if (run.isEmpty() || run.last() != p)
            run << p;
    }
    // Makes the run finish on the curve's rounded end, where the next curve of a chain starts.
    const QPoint end(RoundToInt(p3.x()), RoundToInt(p3.y()));
    if (run.isEmpty() || run.last() != end)
        run << end;
}

} // namespace

BOOL CDC::PolyBezier(const POINT* points, int count)
{
    // One start point and three more for each curve, so 4, 7, 10 and so on are accepted.
    if (!points || count < 4 || (count - 1) % 3 != 0)
        return FALSE;
    // PolyBezierTo starts from the current position, so that is lent to it and put back
    // afterwards, whether or not the drawing succeeded.
    const CPoint keep = m_state->position;
    m_state->position = CPoint(points[0]);
    if (m_path && m_path->IsOpen())
        m_path->MoveTo(ToDevice(points[0].x, points[0].y));
    const BOOL ok = PolyBezierTo(points + 1, count - 1);
    m_state->position = keep;
    return ok;
}

BOOL CDC::PolyBezierTo(const POINT* points, int count)
{
    if (!m_hDC || !points || count < 3 || count % 3 != 0)
        return FALSE;
    if (m_path && m_path->IsOpen()) {
        // A path keeps the curves as cubics; flattening is left for targets drawn at once.
        for (int i = 0; i + 2 < count; i += 3)
            m_path->CubicTo(ToDevice(points[i].x, points[i].y), ToDevice(points[i + 1].x, points[i + 1].y),
                            ToDevice(points[i + 2].x, points[i + 2].y));
        m_state->position = CPoint(points[count - 1]);
        return TRUE;
    }
    // The whole chain goes into one run, so joins and dashes continue from curve to curve.
    QPolygon run;
    QPointF from = ToDevice(m_state->position.x, m_state->position.y);
    run << QPoint(RoundToInt(from.x()), RoundToInt(from.y()));
    for (int i = 0; i + 2 < count; i += 3) {
        const QPointF c1 = ToDevice(points[i].x, points[i].y);
        const QPointF c2 = ToDevice(points[i + 1].x, points[i + 1].y);
        const QPointF to = ToDevice(points[i + 2].x, points[i + 2].y);
        FlattenBezier(run, from, c1, c2, to);
        // The unrounded end starts the next curve, so rounding errors don't add up along the
        // chain.
        from = to;
    }
    m_state->position = CPoint(points[count - 1]);
    DrawOutlineOnly({run}, false);
    return TRUE;
}

// --- Shapes -----------------------------------------------------------------

namespace {

// Device rectangle corners in order, normalised.
void NormalRect(QPoint a, QPoint b, int& l, int& t, int& r, int& bt)
{
    // Callers may give the corners in either order, and a mapping with a negative scale swaps them
    // too.
    l = std::min(a.x(), b.x());
    r = std::max(a.x(), b.x());
    t = std::min(a.y(), b.y());
    bt = std::max(a.y(), b.y());
}

QPolygon BorderRun(int l, int t, int r, int b)
{
    QPolygon run;
    // The right and bottom edges lie just outside the shape, so the border runs on r - 1 and b -
    // 1: edges 0 and 10 give pixels 0 and 9. The last side is left for the closing segment.
    run << QPoint(l, t) << QPoint(r - 1, t) << QPoint(r - 1, b - 1) << QPoint(l, b - 1);
    return run;
}

} // namespace

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    if (!m_hDC)
        return FALSE;
    int l, t, r, b;
    NormalRect(ToDevicePoint(x1, y1), ToDevicePoint(x2, y2), l, t, r, b);
    if (m_path && m_path->IsOpen()) {
        QPainterPath p;
        // An open path gets the rectangle from unrounded coordinates and without the one-pixel
        // reduction used for drawing.
        p.addPolygon(QPolygonF(QRectF(QPointF(ToDevice(x1, y1)), QPointF(ToDevice(x2, y2)))));
        p.closeSubpath();
        m_path->AddPath(p);
        return TRUE;
    }
    Shape shape;
    shape.noPen = RectRegion(l, t, r - 1, b - 1);
    // Without a pen a bitmap takes only the fill's own pixels.
    if (!NeedsCoverage() || HasPen()) {
        shape.withPen = RectRegion(l, t, r, b);
        // An empty rectangle has no border. One of a single pixel gives four equal points, which
        // TracePen shows as that pixel.
        if (r - l >= 1 && b - t >= 1)
            shape.runs.push_back(BorderRun(l, t, r, b));
        // The path passes through the border pixels, hence one less in width and height.
        shape.path.addRect(QRectF(l, t, r - l - 1, b - t - 1));
    }
    DrawShape(shape);
    return TRUE;
}

BOOL CDC::Rectangle(LPCRECT rect)
{
    return rect ? Rectangle(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    if (!m_hDC)
        return FALSE;
    int l, t, r, b;
    NormalRect(ToDevicePoint(x1, y1), ToDevicePoint(x2, y2), l, t, r, b);
    Shape shape;
    shape.useRing = true;
    if (NeedsCoverage()) {
        const QRect bounds = CoverageBounds();
        // As for a rectangle without a pen, the box is one pixel smaller on the right and bottom.
        shape.noPen = gdi::EllipseCoverage(QRectF(QPointF(l, t), QPointF(r - 1, b - 1)), bounds);
        // Without a pen only the fill's own pixels are painted.
        if (HasPen()) {
            shape.withPen = gdi::EllipseCoverage(QRectF(QPointF(l, t), QPointF(r, b)), bounds);
            // The one-pixel outline is the full ellipse less one set in by a pixel on each side: a
            // box from 0 to 10 loses the ellipse from 1 to 9.
            shape.ring = shape.withPen.subtracted(
                gdi::EllipseCoverage(QRectF(QPointF(l + 1, t + 1), QPointF(r - 1, b - 1)), bounds));
        }
    }
    // Built for bitmaps as well, because DrawShape strokes it when the pen is wider than one
    // pixel.
    shape.path.addEllipse(QRectF(l, t, r - l - 1, b - t - 1));
    DrawShape(shape);
    return TRUE;
}

BOOL CDC::Ellipse(LPCRECT rect)
{
    return rect ? Ellipse(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

namespace {

enum class ArcKind { Arc, Pie, Chord };

// The outline path of an arc, pie or chord through the ellipse of box.
QPainterPath ArcPath(const QRectF& box, QPointF start, QPointF end, ArcKind kind)
{
    const QPointF c = box.center();
    auto angle = [&](QPointF p) {
        // Device y grows downwards while Qt measures arc angles counter-clockwise, so y is
        // negated: a point straight above the centre gives 90 degrees.
        return std::atan2(-(p.y() - c.y()), p.x() - c.x()) * 180.0 / M_PI;
    };
    const double a0 = angle(start);
    double sweep = angle(end) - a0;
    // Keeps the sweep counter-clockwise. From 170 to -170 the difference is -340, which becomes
    // 20; equal directions give 0 and so a full turn of 360.
    while (sweep <= 0)
        sweep += 360.0;
    QPainterPath path;
    if (kind == ArcKind::Pie) {
        // From the centre out to the arc's start, in the same figure (an
        // arcMoveTo would begin a new one and leave a chord).
        QPainterPath start;
        start.arcMoveTo(box, a0);
        path.moveTo(c);
        path.lineTo(start.currentPosition());
    } else {
        path.arcMoveTo(box, a0);
    }
    path.arcTo(box, a0, sweep);
    // Closing draws a chord's straight side, or a pie's second radial back to the centre; a plain
    // arc stays open.
    if (kind != ArcKind::Arc)
        path.closeSubpath();
    return path;
}

} // namespace

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (!m_hDC)
        return FALSE;
    int l, t, r, b;
    NormalRect(ToDevicePoint(x1, y1), ToDevicePoint(x2, y2), l, t, r, b);
    const QPointF s = ToDevice(x3, y3), e = ToDevice(x4, y4);
    const QRectF outer(QPointF(l, t), QPointF(r, b));
    const QRectF inner(QPointF(l + 1, t + 1), QPointF(r - 1, b - 1));
    Shape shape;
    shape.useRing = true;
    const QRectF pathBox(l, t, r - l - 1, b - t - 1);
    if (!NeedsCoverage()) {
        shape.path = ArcPath(pathBox, s, e, ArcKind::Pie);
        DrawShape(shape);
        return TRUE;
    }
    const QRect bounds = CoverageBounds();
    shape.noPen = gdi::PieCoverage(QRectF(QPointF(l, t), QPointF(r - 1, b - 1)), s, e, bounds);
    // Without a pen only the fill's own pixels are painted.
    if (!HasPen()) {
        // The path is still empty here, which is fine because DrawShape reads only noPen for a
        // bitmap without a pen.
        DrawShape(shape);
        return TRUE;
    }
    shape.path = ArcPath(pathBox, s, e, ArcKind::Pie);
    shape.withPen = gdi::PieCoverage(outer, s, e, bounds);
    // The arc and the two radials from the centre.
    const QPointF c = QRectF(QPointF(l, t), QPointF(r - 1, b - 1)).center();
    const QPointF ps = gdi::RadialPoint(QRectF(QPointF(l, t), QPointF(r - 1, b - 1)), s);
    const QPointF pe = gdi::RadialPoint(QRectF(QPointF(l, t), QPointF(r - 1, b - 1)), e);
    std::vector<QPoint> radials;
    // Both radials start from the same rounded centre pixel, so they meet without a gap.
    const QPoint cc(RoundToInt(c.x()), RoundToInt(c.y()));
    long long skipped = 0;
    // The skipped count is of no use here, as these lines carry no dash pattern.
    for (const QPoint& p : gdi::LinePixels(cc, QPoint(RoundToInt(ps.x()), RoundToInt(ps.y())), bounds, &skipped))
        radials.push_back(p);
    for (const QPoint& p : gdi::LinePixels(cc, QPoint(RoundToInt(pe.x()), RoundToInt(pe.y())), bounds, &skipped))
        radials.push_back(p);
    // The radials belong to the outline whichever side of them the sweep
    // lies on.
    const QRegion radialPixels = gdi::PixelRegion(std::move(radials));
    // Taking away the whole inner ellipse leaves just the rim of the slice, so the straight sides
    // must be added back.
    shape.ring = shape.withPen.subtracted(gdi::EllipseCoverage(inner, bounds)).united(radialPixels);
    // Radial pixels can fall just outside the computed slice; adding them keeps the outline within
    // withPen.
    shape.withPen = shape.withPen.united(radialPixels);
    DrawShape(shape);
    return TRUE;
}

BOOL CDC::Pie(LPCRECT rect, POINT start, POINT end)
{
    return rect ? Pie(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y)
                : FALSE;
}

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (!m_hDC)
        return FALSE;
    int l, t, r, b;
    NormalRect(ToDevicePoint(x1, y1), ToDevicePoint(x2, y2), l, t, r, b);
    const QPointF s = ToDevice(x3, y3), e = ToDevice(x4, y4);
    const QRectF outer(QPointF(l, t), QPointF(r, b));
    Shape shape;
    shape.useRing = true;
    // Built before the target is known, since painters, open paths and wide pens use it alike.
    shape.path = ArcPath(QRectF(l, t, r - l - 1, b - t - 1), s, e, ArcKind::Chord);
    if (!NeedsCoverage()) {
        DrawShape(shape);
        return TRUE;
    }
    const QRect bounds = CoverageBounds();
    shape.noPen = gdi::ChordCoverage(QRectF(QPointF(l, t), QPointF(r - 1, b - 1)), s, e, bounds);
    if (!HasPen()) {
        DrawShape(shape);
        return TRUE;
    }
    shape.withPen = gdi::ChordCoverage(outer, s, e, bounds);
    const QRectF mid(QPointF(l, t), QPointF(r - 1, b - 1));
    const QPointF ps = gdi::RadialPoint(mid, s), pe = gdi::RadialPoint(mid, e);
    long long skipped = 0;
    std::vector<QPoint> chord = gdi::LinePixels(QPoint(RoundToInt(ps.x()), RoundToInt(ps.y())),
                                                QPoint(RoundToInt(pe.x()), RoundToInt(pe.y())), bounds, &skipped);
    // The rim comes from the difference of the two ellipses. The straight side is cut to the
    // chord's own pixels, so rounding can't push it outside the shape.
    shape.ring = shape.withPen.subtracted(gdi::EllipseCoverage(QRectF(QPointF(l + 1, t + 1), QPointF(r - 1, b - 1)), bounds))
                     .united(gdi::PixelRegion(std::move(chord)).intersected(shape.withPen));
    DrawShape(shape);
    return TRUE;
}

BOOL CDC::Chord(LPCRECT rect, POINT start, POINT end)
{
    return rect ? Chord(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y)
                : FALSE;
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (!m_hDC)
        return FALSE;
    int l, t, r, b;
    NormalRect(ToDevicePoint(x1, y1), ToDevicePoint(x2, y2), l, t, r, b);
    const QPointF s = ToDevice(x3, y3), e = ToDevice(x4, y4);
    Shape shape;
    shape.fill = false;
    shape.useRing = true;
    const QRectF outer(QPointF(l, t), QPointF(r, b));
    if (NeedsCoverage())
        shape.ring = gdi::PieCoverage(outer, s, e, CoverageBounds())
                         .subtracted(gdi::EllipseCoverage(QRectF(QPointF(l + 1, t + 1), QPointF(r - 1, b - 1)),
                                                          CoverageBounds()));
    shape.path = ArcPath(QRectF(l, t, r - l - 1, b - t - 1), s, e, ArcKind::Arc);
    // Without a pen there is nothing to show, but an open path must still receive the arc.
    if (!HasPen() && !(m_path && m_path->IsOpen()))
        return TRUE;
    DrawShape(shape);
    return TRUE;
}

BOOL CDC::Arc(LPCRECT rect, POINT start, POINT end)
{
    return rect ? Arc(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y)
                : FALSE;
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int width, int height)
{
    if (!m_hDC)
        return FALSE;
    int l, t, r, b;
    NormalRect(ToDevicePoint(x1, y1), ToDevicePoint(x2, y2), l, t, r, b);
    // The arguments are the full size of the corner ellipse, so they are halved into radii: a
    // width of 8 at scale 1 gives 4. The absolute value serves mirrored mappings.
    const double rw = std::abs(width * ScaleX()) / 2.0, rh = std::abs(height * ScaleY()) / 2.0;
    auto cover = [&](double dl, double dt, double dr, double db) {
        QPainterPath p;
        p.addRoundedRect(QRectF(QPointF(dl, dt), QPointF(dr, db)), rw, rh);
        const QRect bounds = CoverageBounds();
        // QRect's bottom is the last row inside, so one is added to get the end of the range.
        return gdi::PolygonCoverage(p.toFillPolygon(), 2, bounds.top(), bounds.bottom() + 1);
    };
    Shape shape;
    shape.useRing = true;
    if (NeedsCoverage()) {
        shape.noPen = cover(l, t, r - 1, b - 1);
        if (HasPen()) {
            shape.withPen = cover(l, t, r, b);
            shape.ring = shape.withPen.subtracted(cover(l + 1, t + 1, r - 1, b - 1));
        }
    }
    shape.path.addRoundedRect(QRectF(l, t, r - l - 1, b - t - 1), rw, rh);
    DrawShape(shape);
    return TRUE;
}

BOOL CDC::RoundRect(LPCRECT rect, POINT corner)
{
    return rect ? RoundRect(rect->left, rect->top, rect->right, rect->bottom, corner.x, corner.y) : FALSE;
}

BOOL CDC::Polygon(const POINT* points, int count)
{
    if (!points || count < 2)
        return FALSE;
    const int counts[] = {count};
    return PolyPolygon(points, counts, 1);
}

// Reads the polygons from one array, one after another, with counts giving each one's length.
// Together they form a single shape, so overlaps follow the fill mode across all of them.
BOOL CDC::PolyPolygon(const POINT* points, const int* counts, int polygonCount)
{
    if (!m_hDC || !points || !counts || polygonCount < 1)
        return FALSE;
    Shape shape;
    std::vector<QPolygonF> polys;
    int at = 0;
    for (int k = 0; k < polygonCount; ++k) {
        // Returns before anything is drawn or recorded, so one polygon that is too short rejects
        // the whole call.
        if (counts[k] < 2)
            return FALSE;
        QPolygon run;
        for (int i = 0; i < counts[k]; ++i)
            run << ToDevicePoint(points[at + i].x, points[at + i].y);
        at += counts[k];
        polys.push_back(QPolygonF(run));
        shape.runs.push_back(run);
        shape.path.addPolygon(QPolygonF(run));
        shape.path.closeSubpath();
    }
    // Of two nested squares running the same way, winding (2) fills the inner one while alternate
    // (1) leaves it as a hole. The path gets the same rule, so painters and bitmaps agree.
    const int mode = m_state->polyFillMode == WINDING ? 2 : 1;
    shape.path.setFillRule(mode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
    if (m_path && m_path->IsOpen()) {
        // Built afresh because shape.path holds rounded points, whereas an open path takes the
        // unrounded ones.
        QPainterPath p;
        at = 0;
        for (int k = 0; k < polygonCount; ++k) {
            QPolygonF poly;
            for (int i = 0; i < counts[k]; ++i)
                poly << ToDevice(points[at + i].x, points[at + i].y);
            at += counts[k];
            p.addPolygon(poly);
            p.closeSubpath();
        }
        m_path->AddPath(p);
        return TRUE;
    }
    if (NeedsCoverage()) {
        shape.withPen = gdi::PolygonCoverage(polys, mode, -1, m_height + 1);
        // A polygon covers the same pixels with or without a pen; with one, DrawShape takes the
        // border out of the fill.
        shape.noPen = shape.withPen;
    }
    DrawShape(shape);
    return TRUE;
}

void CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    if (!m_hDC || !rect || !brush || !brush->GetSafeHandle())
        return;
    // The brush and raster operation are changed only for this fill, then the whole state is put
    // back. An early return added in between would leave them changed.
    DcState keep = *m_state;
    m_state->brush = brush->GetLog();
    // The rectangle is painted plainly, whatever raster operation the context has selected.
    m_state->rop2 = R2_COPYPEN;
    const QRegion region(DeviceRect(ToDevicePoint(rect->left, rect->top), ToDevicePoint(rect->right, rect->bottom)));
    if (IsRasterTarget()) {
        PaintFill(region, true);
    } else if (m_painter) {
        SavePainter(*m_painter);
        PainterApplyState(*m_painter, false, true);
        m_painter->fillRect(region.boundingRect(), m_painter->brush());
        m_painter->restore();
    }
    *m_state = keep;
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF colour)
{
    // The temporary brush lives until FillRect has put the old state back.
    CBrush brush(colour);
    FillRect(rect, &brush);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour)
{
    // Negative sizes are allowed and reach back from x or y, which Draw3dRect uses for its right
    // and bottom edges.
    const RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, colour);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush)
{
    if (!rect || !brush)
        return;
    // Four strips one logical unit thick, taken inside the rectangle. They overlap at the corners,
    // which does no harm because FillRect overwrites instead of combining.
    const RECT top{rect->left, rect->top, rect->right, rect->top + 1};
    const RECT bottom{rect->left, rect->bottom - 1, rect->right, rect->bottom};
    const RECT left{rect->left, rect->top, rect->left + 1, rect->bottom};
    const RECT right{rect->right - 1, rect->top, rect->right, rect->bottom};
    for (const RECT* r : {&top, &bottom, &left, &right})
        FillRect(r, brush);
}

void CDC::InvertRect(LPCRECT rect)
{
    if (!rect)
        return;
    PatBlt(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (rect)
        Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft,
                   bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    // The top and left strips stop one short, leaving the top right and bottom left corners to the
    // second colour. With x = 0 and cx = 10 the top covers 0 to 8, and the right strip reaches
    // back from 10 to cover column 9.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

BOOL CDC::FillRgn(CRgn* region, CBrush* brush)
{
    if (!m_hDC || !region || !brush || !brush->GetSafeHandle())
        return FALSE;
    DcState keep = *m_state;
    m_state->brush = brush->GetLog();
    m_state->rop2 = R2_COPYPEN;
    if (IsRasterTarget()) {
        // The region is used as device pixels: no mapping is applied to it, just the clip.
        PaintFill(region->GetRegion(), true);
    } else if (m_painter) {
        SavePainter(*m_painter);
        PainterApplyState(*m_painter, false, true);
        QPainterPath path;
        path.addRegion(region->GetRegion());
        m_painter->drawPath(path);
        m_painter->restore();
    }
    *m_state = keep;
    return TRUE;
}

BOOL CDC::PaintRgn(CRgn* region)
{
    if (!m_hDC || !region)
        return FALSE;
    if (IsRasterTarget()) {
        // Here the current brush works with the current raster operation.
        PaintFill(region->GetRegion(), true);
        return TRUE;
    }
    // A painter target needs the selected brush object, since FillRgn takes a brush and not the
    // stored settings; without one the call fails. FillRgn then paints with R2_COPYPEN.
    CBrush* brush = m_state->brushObject;
    return brush ? FillRgn(region, brush) : FALSE;
}

BOOL CDC::InvertRgn(CRgn* region)
{
    if (!m_hDC || !region)
        return FALSE;
    if (QImage* image = GetImage()) {
        gdi::Paint paint;
        // R2_NOT flips what is on the bitmap, so the paint's colour is left at its default.
        gdi::PaintRegion(*image, ClipToDevice(region->GetRegion()), paint, R2_NOT);
    }
    return TRUE;
}

BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int width, int height)
{
    if (!m_hDC || !region || !brush)
        return FALSE;
    const QRegion r = region->GetRegion();
    QRegion inner = r;
    // A pixel stays in the inner part only if the region still covers it after each shift up to
    // width sideways and height up or down. Sizes 3 and 2 make 7 * 5 = 35 intersections, so the
    // cost grows with their product. Sizes of 0 leave an empty frame.
    for (int dx = -width; dx <= width; ++dx)
        for (int dy = -height; dy <= height; ++dy)
            inner = inner.intersected(r.translated(dx, dy));
    CRgn frame;
    frame.SetRegion(r.subtracted(inner));
    return FillRgn(&frame, brush);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF colour)
{
    QImage* image = GetImage();
    const QPoint p = ToDevicePoint(x, y);
    if (!image) {
        if (m_painter) {
            SavePainter(*m_painter);
            // Set after SavePainter, so the restore brings the painter's own pen back.
            m_painter->setPen(ToQColor(colour));
            m_painter->drawPoint(p);
            m_painter->restore();
            return colour;
        }
        return COLORREF(-1);
    }
    // A point outside the clip is not written, and the result of -1 tells the caller so.
    if (!DeviceClip().contains(p))
        return COLORREF(-1);
    // Written straight into the row as a 32-bit pixel, so the raster operation does not apply.
    reinterpret_cast<QRgb*>(image->scanLine(p.y()))[p.x()] = ColorToPixel(colour);
    return colour & 0xFFFFFF;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    QImage* image = GetImage();
    const QPoint p = ToDevicePoint(x, y);
    // Tested against the image and not the clip: a pixel that can't be drawn on may still be read.
    if (!image || !image->rect().contains(p))
        return COLORREF(-1);
    return PixelToColor(reinterpret_cast<const QRgb*>(image->constScanLine(p.y()))[p.x()]);
}

// --- Line walker ------------------------------------------------------------

BOOL LineDDA(int x1, int y1, int x2, int y2, LINEDDAPROC callback, LPARAM data)
{
    if (!callback)
        return FALSE;
    // Works on the coordinates as given, without a device context, mapping or bounds, so a long
    // line means a callback for each of its pixels.
    for (const QPoint& p : gdi::LinePixels(QPoint(x1, y1), QPoint(x2, y2)))
        callback(p.x(), p.y(), data);
    return TRUE;
}
