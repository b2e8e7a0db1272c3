/*
 * Records drawing as figures of move, line and curve points in device units, then turns them into
 * a fill, a stroke, a clip or a list of points. BeginPath starts a fresh recording and EndPath
 * finishes it; the calls that use the path answer failure unless it is finished. Filling, stroking
 * and clipping use the path up, while GetPath and FlattenPath leave it in place. On an image the
 * path becomes a region of pixels; on a painter it stays a vector outline with its curves.
 */
#include "GdiPath.h"
#include "CDC.h"
#include "DcState.h"
#include "FastPaths.h"
#include "LruCache.h"
#include "RasterOps.h"
#include "ScanConvert.h"

#include <QPainter>
#include <QLineF>
#include <QPainterPathStroker>

#include <algorithm>

#include <cmath>
#include <string>

namespace gdi {

// The points come back without p0, which the caller already holds, and end on p3. The length of
// the control polygon, never shorter than the curve, gives one step for each two units, kept
// within 1 to 512: a length of 9 gives ceil(4.5) = 5 steps, so four points inside the curve and
// then p3.
QPolygonF FlattenCubic(QPointF p0, QPointF p1, QPointF p2, QPointF p3)
{
    const double length = QLineF(p0, p1).length() + QLineF(p1, p2).length() + QLineF(p2, p3).length();
    const int steps = std::clamp(int(std::ceil(length / 2.0)), 1, 512);
    QPolygonF points;
    points.reserve(steps);
    for (int k = 1; k < steps; ++k) {
        const double t = double(k) / steps;
        const double u = 1.0 - t;
        points << u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    }
    // Added as given, not computed at t = 1, so the next segment joins without a rounding error.
    points << p3;
    return points;
}

void PathRecorder::Begin()
{
    Clear();
    m_open = true;
    m_hasPath = true;
}

void PathRecorder::Clear()
{
    m_points.clear();
    m_figureOpen = false;
    m_open = false;
    m_hasPath = false;
}

// The start point is recorded only when something is drawn, so several moves in a row leave no
// empty figures; the figure begins at the last of them.
void PathRecorder::StartFigureIfNeeded()
{
    if (m_figureOpen)
        return;
    m_points.push_back({m_current, PT_MOVETO});
    m_figureOpen = true;
}

void PathRecorder::MoveTo(QPointF p)
{
    m_current = p;
    // A move ends the figure that was open without closing it.
    m_figureOpen = false;
}

void PathRecorder::LineTo(QPointF p)
{
    StartFigureIfNeeded();
    m_points.push_back({p, PT_LINETO});
    m_current = p;
}

void PathRecorder::CubicTo(QPointF c1, QPointF c2, QPointF p)
{
    StartFigureIfNeeded();
    m_points.push_back({c1, PT_BEZIERTO});
    m_points.push_back({c2, PT_BEZIERTO});
    m_points.push_back({p, PT_BEZIERTO});
    m_current = p;
}

// The close mark is a flag on the figure's last point, not a line of its own. With no figure open
// nothing changes, so a second call in a row has no effect.
void PathRecorder::CloseFigure()
{
    if (!m_figureOpen || m_points.empty())
        return;
    m_points.back().type |= PT_CLOSEFIGURE;
    m_figureOpen = false;
    // The next figure starts where this one began.
    for (auto it = m_points.rbegin(); it != m_points.rend(); ++it) {
        if (it->type == PT_MOVETO) {
            m_current = it->p;
            break;
        }
    }
}

// Appends a Qt path figure by figure. A figure that ends on its own start is turned into one with
// the close mark; one that ends elsewhere stays open.
void PathRecorder::AddPath(const QPainterPath& path)
{
    QPointF start;
    size_t figureStart = m_points.size();
    auto finishFigure = [&]() {
        // Leaves alone a lone move and whatever was recorded before this call.
        if (!m_figureOpen || m_points.size() <= figureStart + 1)
            return;
        const PathPoint& last = m_points.back();
        // A move to A with lines to B, C and A is four points and becomes three, with the mark on
        // C. A curve that ends on A keeps its end point, which it needs, and takes the mark there;
        // so does a single line from A to A.
        if (std::abs(last.p.x() - start.x()) < 1e-9 && std::abs(last.p.y() - start.y()) < 1e-9) {
            // The closing line onto the start point is the close-figure mark.
            if (last.type == PT_LINETO && m_points.size() > figureStart + 2)
                m_points.pop_back();
            m_points.back().type |= PT_CLOSEFIGURE;
            m_figureOpen = false;
            m_current = start;
        }
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            finishFigure();
            m_figureOpen = false;
            start = QPointF(e.x, e.y);
            m_current = start;
            // Recorded at once, unlike in MoveTo, so that figureStart can be the index of this
            // point.
            m_points.push_back({start, PT_MOVETO});
            figureStart = m_points.size() - 1;
            m_figureOpen = true;
            break;
        case QPainterPath::LineToElement:
            LineTo(QPointF(e.x, e.y));
            break;
        case QPainterPath::CurveToElement:
            if (i + 2 < path.elementCount()) {
                const QPainterPath::Element c2 = path.elementAt(i + 1);
                const QPainterPath::Element to = path.elementAt(i + 2);
                CubicTo(QPointF(e.x, e.y), QPointF(c2.x, c2.y), QPointF(to.x, to.y));
                // Qt keeps a cubic as three elements, so the two read ahead are skipped here.
                i += 2;
            }
            break;
        default:
            break;
        }
    }
    finishFigure();
}

void PathRecorder::AddPolyline(const std::vector<QPolygon>& runs, bool closed)
{
    for (const QPolygon& run : runs) {
        if (run.isEmpty())
            continue;
        // A run of one point records nothing: it only moves, and CloseFigure then finds no open
        // figure.
        MoveTo(run[0]);
        for (int i = 1; i < run.size(); ++i)
            LineTo(run[i]);
        if (closed)
            CloseFigure();
    }
}

QPainterPath PathRecorder::ToPainterPath(int fillMode) const
{
    QPainterPath path;
    path.setFillRule(fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    for (size_t i = 0; i < m_points.size(); ++i) {
        const PathPoint& pt = m_points[i];
        const BYTE kind = pt.type & ~PT_CLOSEFIGURE;
        if (kind == PT_MOVETO) {
            path.moveTo(pt.p);
        } else if (kind == PT_LINETO) {
            path.lineTo(pt.p);
        } else if (kind == PT_BEZIERTO && i + 2 < m_points.size()) {
            path.cubicTo(pt.p, m_points[i + 1].p, m_points[i + 2].p);
            // Now i stands on the curve's end point, which carries the close mark; that is why the
            // test below reads m_points[i] and not pt.
            i += 2;
        }
        if (m_points[i].type & PT_CLOSEFIGURE)
            path.closeSubpath();
    }
    return path;
}

// Replaces each complete curve by lines that start from the last point already written. The close
// mark passes from the curve's end point to its last line, or the figure would come out open.
void PathRecorder::Flatten()
{
    std::vector<PathPoint> flat;
    for (size_t i = 0; i < m_points.size(); ++i) {
        const PathPoint& pt = m_points[i];
        const BYTE kind = pt.type & ~PT_CLOSEFIGURE;
        if (kind != PT_BEZIERTO || i + 2 >= m_points.size() || flat.empty()) {
            flat.push_back(pt);
            continue;
        }
        const QPolygonF poly = FlattenCubic(flat.back().p, pt.p, m_points[i + 1].p, m_points[i + 2].p);
        const BYTE close = m_points[i + 2].type & PT_CLOSEFIGURE;
        for (const QPointF& p : poly)
            flat.push_back({p, PT_LINETO});
        flat.back().type |= close;
        i += 2;
    }
    m_points = std::move(flat);
}

} // namespace gdi

// --- The path members of the device context -----------------------------

BOOL CDC::BeginPath()
{
    if (!m_hDC)
        return FALSE;
    if (!m_path)
        m_path = std::make_unique<gdi::PathRecorder>();
    m_path->Begin();
    // A line drawn before any move then starts at the current position.
    m_path->MoveTo(ToDevice(m_state->position.x, m_state->position.y));
    return TRUE;
}

BOOL CDC::EndPath()
{
    if (!m_path || !m_path->IsOpen())
        return FALSE;
    m_path->End();
    return TRUE;
}

BOOL CDC::AbortPath()
{
    if (m_path)
        m_path->Clear();
    return TRUE;
}

BOOL CDC::CloseFigure()
{
    if (!m_path || !m_path->IsOpen())
        return FALSE;
    m_path->CloseFigure();
    return TRUE;
}

BOOL CDC::FlattenPath()
{
    if (!m_path || !m_path->IsClosed())
        return FALSE;
    m_path->Flatten();
    return TRUE;
}

// A count of 0 asks for the number of points, and the buffers may then be null. A buffer that is
// too small gets -1 and nothing is written. Curves come out as control points unless FlattenPath
// was called before.
int CDC::GetPath(LPPOINT points, LPBYTE types, int count) const
{
    if (!m_path || !m_path->IsClosed())
        return -1;
    const auto& all = m_path->Points();
    const int n = int(all.size());
    if (count == 0)
        return n;
    if (count < n || !points || !types)
        return -1;
    const gdi::DcState& s = *m_state;
    for (int i = 0; i < n; ++i) {
        const QPointF d = all[size_t(i)].p;
        // Takes the device point back to logical units: with a viewport origin of 10, a scale of 2
        // and a window origin of 5, device 30 gives (30 - 10) / 2 + 5 = 15.
        const double x = (d.x() - s.viewportOrg.x) / ScaleX() + s.windowOrg.x;
        const double y = (d.y() - s.viewportOrg.y) / ScaleY() + s.windowOrg.y;
        points[i] = POINT{LONG(std::lround(x)), LONG(std::lround(y))};
        types[i] = all[size_t(i)].type;
    }
    return n;
}

namespace {

// The pixels a closed path fills within rows -1 to rowLast - 1, every
// figure closed. They depend on nothing but the points as recorded (curves
// by their control points), the rule and the rows: a path filled again, a
// kept headline outline each frame, is not flattened and converted again.
QRegion FilledPath(const gdi::PathRecorder& path, int polyFillMode, int rowLast)
{
    auto convert = [&] {
        std::vector<QPolygonF> polys;
        for (const QPolygonF& poly : path.ToPainterPath(polyFillMode).toSubpathPolygons())
            polys.push_back(poly);
        return gdi::PolygonCoverage(polys, polyFillMode == WINDING ? 2 : 1, -1, rowLast);
    };
    if (!gdi::UseFast(gdi::kFastPathFills))
        return convert();
    static gdi::DrawingCache<std::string, QRegion> kept(size_t(8) << 20);
    const std::vector<gdi::PathPoint>& points = path.Points();
    // The raw bytes of the rule, the row limit and each point's coordinates and type, so only an
    // exactly equal path matches. With 4-byte ints, four points make 8 + 4 * 17 = 76 bytes.
    std::string key;
    key.reserve(sizeof(int) * 2 + points.size() * (sizeof(QPointF) + 1));
    const int head[2] = {polyFillMode, rowLast};
    key.append(reinterpret_cast<const char*>(head), sizeof head);
    for (const gdi::PathPoint& pt : points) {
        const double xy[2] = {pt.p.x(), pt.p.y()};
        key.append(reinterpret_cast<const char*>(xy), sizeof xy);
        key.push_back(char(pt.type));
    }
    if (const QRegion* found = kept.Find(key))
        return *found;
    const QRegion region = convert();
    // The cost is the entry's rough size in bytes: the key, the region's rectangles and a flat 64.
    kept.Insert(key, region, key.size() + size_t(region.rectCount()) * sizeof(QRect) + 64);
    return region;
}

} // namespace

BOOL CDC::FillPath()
{
    if (!m_path || !m_path->IsClosed())
        return FALSE;
    if (GetImage()) {
        // For a height of 100 this covers rows -1 to 100, one beyond the image on either side.
        PaintFill(FilledPath(*m_path, m_state->polyFillMode, m_height + 1), true);
    } else if (m_painter) {
        SavePainter(*m_painter);
        PainterApplyState(*m_painter, false, true);
        m_painter->drawPath(m_path->ToPainterPath(m_state->polyFillMode));
        m_painter->restore();
    }
    // The path is used up even when there was neither an image nor a painter to draw on.
    m_path->Clear();
    return TRUE;
}

BOOL CDC::StrokePath()
{
    if (!m_path || !m_path->IsClosed())
        return FALSE;
    if (IsRasterTarget()) {
        // Without a pen nothing is drawn, yet the path is still cleared and the call succeeds.
        if (HasPen()) {
            std::vector<QPolygon> closedRuns, openRuns;
            gdi::PathRecorder flat = *m_path;
            flat.Flatten();
            QPolygon run;
            bool closed = false;
            // Sorts the run gathered so far by whether its figure was closed; a run of fewer than
            // two points is dropped.
            auto flush = [&]() {
                if (run.size() >= 2)
                    (closed ? closedRuns : openRuns).push_back(run);
                run.clear();
                closed = false;
            };
            for (const gdi::PathPoint& p : flat.Points()) {
                if ((p.type & ~PT_CLOSEFIGURE) == PT_MOVETO)
                    flush();
                run << QPoint(int(std::lround(p.p.x())), int(std::lround(p.p.y())));
                if (p.type & PT_CLOSEFIGURE) {
                    closed = true;
                    flush();
                }
            }
            // The last figure, when open, has no move after it to end it.
            flush();
            QImage* image = GetImage();
            gdi::Paint pen;
            pen.colour = ColorToPixel(m_state->pen.lopnColor);
            // One region for all figures, so a pixel where they cross goes through the raster
            // operation once; with an XOR pen, painting it twice would undo it.
            QRegion border = PenRegion(closedRuns, true, nullptr).united(PenRegion(openRuns, false, nullptr));
            gdi::PaintRegion(*image, ClipToDevice(border), pen, m_state->rop2);
        }
    } else if (m_painter) {
        SavePainter(*m_painter);
        PainterApplyState(*m_painter, true, false);
        m_painter->drawPath(m_path->ToPainterPath(m_state->polyFillMode));
        m_painter->restore();
    }
    m_path->Clear();
    return TRUE;
}

BOOL CDC::StrokeAndFillPath()
{
    if (!m_path || !m_path->IsClosed())
        return FALSE;
    // FillPath clears the path, so a copy is put back for the stroke, which is drawn second to lie
    // over the fill and clears the path again.
    gdi::PathRecorder keep = *m_path;
    FillPath();
    *m_path = keep;
    return StrokePath();
}

BOOL CDC::SelectClipPath(int mode)
{
    if (!m_path || !m_path->IsClosed())
        return FALSE;
    // A path without a figure (only what drew outside it, a picture, came
    // between BeginPath and EndPath) outlines nothing to clip to.
    const auto& points = m_path->Points();
    if (std::none_of(points.begin(), points.end(), [](const gdi::PathPoint& p) { return p.type != PT_MOVETO; })) {
        m_path->Clear();
        return FALSE;
    }
    const QPainterPath outline = m_path->ToPainterPath(m_state->polyFillMode);
    std::vector<QPolygonF> polys;
    for (const QPolygonF& poly : outline.toSubpathPolygons())
        polys.push_back(poly);
    CRgn rgn;
    rgn.SetRegion(gdi::PolygonCoverage(polys, m_state->polyFillMode == WINDING ? 2 : 1));
    // The path is gone from here on, even if selecting the region fails.
    m_path->Clear();
    const bool hadClip = m_state->hasClip;
    // Read before SelectClipRgn replaces the clip, since the outline may need the earlier clip as
    // its base.
    const QRegion base = m_state->clip;
    if (SelectClipRgn(&rgn, mode) == ERROR)
        return FALSE;
    // The clip the outline makes alone, or within the clip before.
    if (mode == RGN_COPY || mode == RGN_AND) {
        m_state->outline = outline;
        // Remembering the resulting clip lets a later change of clip show that the outline no
        // longer applies.
        m_state->outlineClip = m_state->clip;
        // RGN_AND with no earlier clip has nothing to intersect with, so the outline stands alone
        // as for RGN_COPY.
        m_state->outlineHasBase = mode == RGN_AND && hadClip;
        m_state->outlineBase = m_state->outlineHasBase ? base : QRegion();
    }
    return TRUE;
}
