#include "CMetaFileRecorder.h"

#include <QGradient>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextItem>
#include <cmath>

namespace {

constexpr UINT kSolid = 0;    // PS_SOLID, BS_SOLID
constexpr UINT kNullPen = 5;  // PS_NULL
constexpr UINT kNullBrush = 1; // BS_NULL
constexpr int kAlternate = 1;
constexpr int kWinding = 2;

COLORREF ToColorRef(const QColor& c)
{
    // Translucent colours are taken as laid on white paper.
    const double a = c.alphaF();
    auto mix = [a](int v) { return int(std::lround(v * a + 255 * (1 - a))); };
    return RGB(mix(c.red()), mix(c.green()), mix(c.blue()));
}

// The colour a brush paints with: a gradient's is the mean of its stops.
bool BrushColour(const QBrush& brush, double opacity, COLORREF& out)
{
    if (brush.style() == Qt::NoBrush)
        return false;
    QColor colour = brush.color();
    if (const QGradient* g = brush.gradient()) {
        double r = 0, gr = 0, b = 0, a = 0;
        const QGradientStops stops = g->stops();
        if (stops.isEmpty())
            return false;
        for (const QGradientStop& s : stops) {
            r += s.second.redF();
            gr += s.second.greenF();
            b += s.second.blueF();
            a += s.second.alphaF();
        }
        const double n = double(stops.size());
        colour = QColor::fromRgbF(float(r / n), float(gr / n), float(b / n), float(a / n));
    } else if (brush.style() == Qt::TexturePattern) {
        colour = QColor(128, 128, 128);
    }
    colour.setAlphaF(float(colour.alphaF() * opacity));
    if (colour.alpha() == 0)
        return false;
    out = ToColorRef(colour);
    return true;
}

} // namespace

class CMetaFilePaintEngine : public QPaintEngine {
public:
    explicit CMetaFilePaintEngine(CMetaFileWriter& writer) : QPaintEngine(QPaintEngine::AllFeatures), m_writer(writer) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override
    {
        Release();
        return true;
    }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags flags = state.state();
        if (flags & DirtyPen)
            m_pen = state.pen();
        if (flags & DirtyBrush)
            m_brush = state.brush();
        if (flags & DirtyTransform)
            m_transform = state.transform();
        if (flags & DirtyOpacity)
            m_opacity = state.opacity();
    }

    void drawPath(const QPainterPath& path) override
    {
        COLORREF fill = 0;
        if (BrushColour(m_brush, m_opacity, fill))
            Fill(path, fill);
        Stroke(path);
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPainterPath path;
        if (count <= 0)
            return;
        path.moveTo(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        if (mode == PolylineMode) {
            Stroke(path);
            return;
        }
        path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        drawPath(path);
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        QPainterPath path;
        path.addText(p, item.font(), item.text());
        COLORREF colour = 0;
        if (BrushColour(m_pen.brush(), m_opacity, colour))
            Fill(path, colour);
    }

    int figures = 0;

private:
    void Fill(const QPainterPath& path, COLORREF colour)
    {
        const QList<QPolygonF> polygons = path.toSubpathPolygons(m_transform);
        std::vector<std::vector<POINT>> rings;
        for (const QPolygonF& polygon : polygons) {
            std::vector<POINT> ring = Points(polygon);
            if (ring.size() >= 3)
                rings.push_back(std::move(ring));
        }
        if (rings.empty())
            return;
        UsePen(kNullPen, 0, 0);
        UseBrush(kSolid, colour);
        const int mode = path.fillRule() == Qt::WindingFill ? kWinding : kAlternate;
        if (mode != m_fillMode) {
            m_writer.SetPolyFillMode(mode);
            m_fillMode = mode;
        }
        if (rings.size() == 1)
            m_writer.Polygon(rings.front());
        else
            m_writer.PolyPolygon(rings);
        figures += int(rings.size());
    }

    void Stroke(const QPainterPath& path)
    {
        COLORREF colour = 0;
        if (m_pen.style() == Qt::NoPen || !BrushColour(m_pen.brush(), m_opacity, colour))
            return;
        const double scale = std::sqrt(std::abs(m_transform.determinant()));
        const int width = m_pen.isCosmetic() ? 1 : std::max(1, int(std::lround(m_pen.widthF() * scale)));
        UsePen(kSolid, width, colour);
        UseBrush(kNullBrush, 0);
        for (const QPolygonF& polygon : path.toSubpathPolygons(m_transform)) {
            const std::vector<POINT> line = Points(polygon);
            if (line.size() < 2)
                continue;
            m_writer.Polyline(line);
            ++figures;
        }
    }

    static std::vector<POINT> Points(const QPolygonF& polygon)
    {
        std::vector<POINT> out;
        out.reserve(size_t(polygon.size()));
        for (const QPointF& p : polygon) {
            const POINT q{LONG(std::lround(p.x())), LONG(std::lround(p.y()))};
            if (out.empty() || out.back().x != q.x || out.back().y != q.y)
                out.push_back(q);
        }
        return out;
    }

    // Pens and brushes are made when one with other values is needed; the
    // one they replace is deleted once the new one is selected.
    void UsePen(UINT style, int width, COLORREF colour)
    {
        if (m_penSlot >= 0 && m_penStyle == style && m_penWidth == width && m_penColour == colour)
            return;
        const int slot = m_writer.CreatePen(style, width, colour);
        m_writer.SelectObject(slot);
        if (m_penSlot >= 0)
            m_writer.DeleteObject(m_penSlot);
        m_penSlot = slot;
        m_penStyle = style;
        m_penWidth = width;
        m_penColour = colour;
    }

    void UseBrush(UINT style, COLORREF colour)
    {
        if (m_brushSlot >= 0 && m_brushStyle == style && m_brushColour == colour)
            return;
        const int slot = m_writer.CreateBrush(style, colour);
        m_writer.SelectObject(slot);
        if (m_brushSlot >= 0)
            m_writer.DeleteObject(m_brushSlot);
        m_brushSlot = slot;
        m_brushStyle = style;
        m_brushColour = colour;
    }

    void Release()
    {
        // The table is left empty; the player's own pen and brush come back
        // when it ends.
        if (m_penSlot >= 0)
            m_writer.DeleteObject(m_penSlot);
        if (m_brushSlot >= 0)
            m_writer.DeleteObject(m_brushSlot);
        m_penSlot = m_brushSlot = -1;
    }

    CMetaFileWriter& m_writer;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    double m_opacity = 1.0;
    int m_fillMode = 0;
    int m_penSlot = -1;
    UINT m_penStyle = 0;
    int m_penWidth = 0;
    COLORREF m_penColour = 0;
    int m_brushSlot = -1;
    UINT m_brushStyle = 0;
    COLORREF m_brushColour = 0;
};

CMetaFileRecorder::CMetaFileRecorder(int cx, int cy, int unitsPerInch)
    : m_cx(cx), m_cy(cy), m_writer(cx, cy, unitsPerInch), m_engine(std::make_unique<CMetaFilePaintEngine>(m_writer))
{
}

CMetaFileRecorder::~CMetaFileRecorder() = default;

QPaintEngine* CMetaFileRecorder::paintEngine() const { return m_engine.get(); }

int CMetaFileRecorder::FigureCount() const { return m_engine->figures; }

int CMetaFileRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return m_cx;
    case PdmHeight: return m_cy;
    case PdmWidthMM: return int(m_cx * 25.4 / 96);
    case PdmHeightMM: return int(m_cy * 25.4 / 96);
    case PdmNumColors: return 0x7FFFFFFF;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return 0;
    }
}
