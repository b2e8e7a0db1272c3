#pragma once
// The path of a device context: the figures drawn between BeginPath and
// EndPath, held in device units as points with the platform's point types.

#include "GdiTypes.h"

#include <QPainterPath>
#include <QPointF>
#include <QPolygon>
#include <QPolygonF>

#include <vector>

namespace gdi {

// The points after p0 along a cubic Bezier, about two device units apart,
// the last one p3. (A Qt fill polygon of the open piece would lead back to
// p0 and draw the piece's chord.)
QPolygonF FlattenCubic(QPointF p0, QPointF p1, QPointF p2, QPointF p3);

struct PathPoint {
    QPointF p;
    BYTE type = PT_MOVETO;
};

class PathRecorder {
public:
    void Begin();
    void End() { m_open = false; }
    [[nodiscard]] bool IsOpen() const { return m_open; }
    [[nodiscard]] bool IsClosed() const { return m_hasPath && !m_open; }
    void Clear();

    void MoveTo(QPointF p);
    void LineTo(QPointF p);
    void CubicTo(QPointF c1, QPointF c2, QPointF p);
    void CloseFigure();
    // Every sub-path of the Qt path becomes a figure; a sub-path that ends
    // where it began is closed.
    void AddPath(const QPainterPath& path);
    void AddPolyline(const std::vector<QPolygon>& runs, bool closed);

    [[nodiscard]] const std::vector<PathPoint>& Points() const { return m_points; }
    [[nodiscard]] QPainterPath ToPainterPath(int fillMode) const;
    // Bezier pieces become lines.
    void Flatten();

private:
    void StartFigureIfNeeded();

    std::vector<PathPoint> m_points;
    QPointF m_current;
    bool m_figureOpen = false;
    bool m_open = false;
    bool m_hasPath = false;
};

} // namespace gdi
