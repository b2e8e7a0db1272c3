#include "CMetaFileRecorder.h"

#include <QGradient>
#include <QHash>
#include <QLineF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPixmap>
#include <QPolygonF>
#include <QTextItem>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

constexpr UINT kSolid = 0;    // PS_SOLID, BS_SOLID
constexpr UINT kNullPen = 5;  // PS_NULL
constexpr UINT kNullBrush = 1; // BS_NULL
constexpr int kAlternate = 1;
constexpr int kWinding = 2;

// The picture of what has been recorded, which translucent paint is mixed
// with, is kept at most this many pixels on its longer side.
constexpr int kBeneathSize = 512;
// Translucent paint is cut into at most this many pieces by the figures
// beneath it.
constexpr int kMostPieces = 8;
// The most cuts of translucent paint along the figures beneath it in one
// drawing; past them each translucent fill is mixed with the colour most of
// it covers, which keeps the time a drawing takes bounded.
constexpr int kMostCuts = 150;
// Translucent paint over one colour for this share of its area is mixed
// with that colour alone.
constexpr double kOneColour = 0.97;
// A gradient becomes at most this many bands of one colour each.
constexpr int kMostBands = 24;
// Lines thinner than this share of a pixel of the drawing at its own size
// are left out.
constexpr double kHairline = 0.1;
// The thinnest band, in units (the longer side of a picture is 2000).
constexpr double kThinnestBand = 12.0;
// Colour levels between neighbouring bands.
constexpr double kBandStep = 8.0;
// Points closer than this (in units) to the line through their neighbours
// are left out of a figure.
constexpr double kFlatness = 1.0;
// The most dashes one stroke is cut into; a finer pattern is drawn solid.
constexpr int kMostDashes = 4000;
// Embedded pictures are kept at most this many pixels on their longer side.
constexpr int kLargestPicture = 256;

COLORREF ToColorRef(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// The part of a figure inside a convex window, each of its rings cut along
// the window's edges in turn (every ring keeps its direction, so the
// figure's fill rule still holds).
QPainterPath ClipToConvex(const QPainterPath& figure, const QPolygonF& window)
{
    QPolygonF w = window;
    if (w.size() > 1 && w.front() == w.back())
        w.removeLast();
    double area = 0;
    for (qsizetype i = 0; i < w.size(); ++i) {
        const QPointF& a = w[i];
        const QPointF& b = w[(i + 1) % w.size()];
        area += a.x() * b.y() - b.x() * a.y();
    }
    QPainterPath out;
    out.setFillRule(figure.fillRule());
    if (w.size() < 3 || area == 0)
        return out;
    const double side = area > 0 ? 1.0 : -1.0;
    for (QPolygonF ring : figure.toSubpathPolygons()) {
        for (qsizetype e = 0; e < w.size() && !ring.isEmpty(); ++e) {
            const QPointF a = w[e], d = w[(e + 1) % w.size()] - a;
            auto inside = [&](const QPointF& p) { return side * (d.x() * (p.y() - a.y()) - d.y() * (p.x() - a.x())); };
            QPolygonF kept;
            for (qsizetype i = 0; i < ring.size(); ++i) {
                const QPointF& p = ring[i];
                const QPointF& q = ring[(i + 1) % ring.size()];
                const double sp = inside(p), sq = inside(q);
                if (sp >= 0)
                    kept << p;
                if ((sp >= 0) != (sq >= 0))
                    kept << p + (q - p) * (sp / (sp - sq));
            }
            ring = kept;
        }
        if (ring.size() >= 3)
            out.addPolygon(ring), out.closeSubpath();
    }
    return out;
}

QColor Blend(const QColor& paint, QRgb beneath)
{
    const double a = paint.alphaF();
    auto mix = [a](int v, int b) { return int(std::lround(v * a + b * (1 - a))); };
    return QColor(mix(paint.red(), qRed(beneath)), mix(paint.green(), qGreen(beneath)),
                  mix(paint.blue(), qBlue(beneath)));
}

// The colour of a gradient at t (0 to 1) between its stops, alpha included.
QColor StopColour(const QGradientStops& stops, double t)
{
    if (stops.isEmpty())
        return QColor();
    if (t <= stops.front().first)
        return stops.front().second;
    for (int i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].first) {
            const QGradientStop& a = stops[i - 1];
            const QGradientStop& b = stops[i];
            const double span = b.first - a.first;
            const double f = span > 0 ? (t - a.first) / span : 1.0;
            auto lerp = [f](float x, float y) { return float(x + (y - x) * f); };
            return QColor::fromRgbF(lerp(a.second.redF(), b.second.redF()), lerp(a.second.greenF(), b.second.greenF()),
                                    lerp(a.second.blueF(), b.second.blueF()),
                                    lerp(a.second.alphaF(), b.second.alphaF()));
        }
    }
    return stops.back().second;
}

// The largest change of any colour channel, alpha included, over the stops.
double StopsChange(const QGradientStops& stops)
{
    double change = 0;
    for (int i = 1; i < stops.size(); ++i) {
        const QColor& a = stops[i - 1].second;
        const QColor& b = stops[i].second;
        change += std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                            std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())});
    }
    return change;
}

// The colour one pen or brush paints with where it cannot be banded: a
// gradient's is the mean of its stops.
std::optional<QColor> PlainColour(const QBrush& brush, double opacity)
{
    if (brush.style() == Qt::NoBrush)
        return std::nullopt;
    QColor colour = brush.color();
    if (const QGradient* g = brush.gradient()) {
        const QGradientStops stops = g->stops();
        if (stops.isEmpty())
            return std::nullopt;
        double r = 0, gr = 0, b = 0, a = 0;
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
        return std::nullopt;
    return colour;
}

double Distance(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF d = b - a;
    const double len2 = d.x() * d.x() + d.y() * d.y();
    if (len2 <= 0)
        return std::hypot(p.x() - a.x(), p.y() - a.y());
    const double t = std::clamp(((p.x() - a.x()) * d.x() + (p.y() - a.y()) * d.y()) / len2, 0.0, 1.0);
    return std::hypot(p.x() - (a.x() + t * d.x()), p.y() - (a.y() + t * d.y()));
}

// Leaves out the points that lie within the flatness of the line through
// the points kept on either side (Douglas and Peucker).
void Simplify(const QPolygonF& in, int first, int last, std::vector<bool>& keep)
{
    std::vector<std::pair<int, int>> spans{{first, last}};
    while (!spans.empty()) {
        auto [a, b] = spans.back();
        spans.pop_back();
        double worst = 0;
        int at = -1;
        for (int i = a + 1; i < b; ++i) {
            const double d = Distance(in[i], in[a], in[b]);
            if (d > worst) {
                worst = d;
                at = i;
            }
        }
        if (at >= 0 && worst > kFlatness) {
            keep[size_t(at)] = true;
            spans.push_back({a, at});
            spans.push_back({at, b});
        }
    }
}

std::vector<POINT> Points(const QPolygonF& polygon)
{
    std::vector<POINT> out;
    const int n = polygon.size();
    if (n == 0)
        return out;
    std::vector<bool> keep(size_t(n), false);
    keep.front() = keep.back() = true;
    if (n > 2)
        Simplify(polygon, 0, n - 1, keep);
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        if (!keep[size_t(i)])
            continue;
        const POINT q{LONG(std::lround(polygon[i].x())), LONG(std::lround(polygon[i].y()))};
        if (out.empty() || out.back().x != q.x || out.back().y != q.y)
            out.push_back(q);
    }
    return out;
}

UINT PenStyle(const QPen& pen)
{
    UINT style = kSolid;
    switch (pen.capStyle()) {
    case Qt::FlatCap:
        style |= PS_ENDCAP_FLAT;
        break;
    case Qt::SquareCap:
        style |= PS_ENDCAP_SQUARE;
        break;
    default:
        style |= PS_ENDCAP_ROUND;
        break;
    }
    switch (pen.joinStyle()) {
    case Qt::MiterJoin:
    case Qt::SvgMiterJoin:
        style |= PS_JOIN_MITER;
        break;
    case Qt::BevelJoin:
        style |= PS_JOIN_BEVEL;
        break;
    default:
        style |= PS_JOIN_ROUND;
        break;
    }
    return style;
}

// The dashes of a line along its points: the pieces that the pattern (in
// units, on then off, from offset on) paints.
std::vector<QPolygonF> Dashes(const QPolygonF& line, const std::vector<double>& pattern, double offset)
{
    std::vector<QPolygonF> out;
    double total = 0;
    for (double d : pattern)
        total += d;
    if (pattern.empty() || total <= 0)
        return {line};
    size_t part = 0;
    double left = pattern[0];
    offset = std::fmod(offset, total);
    if (offset < 0)
        offset += total;
    while (offset > 0) {
        const double take = std::min(offset, left);
        offset -= take;
        left -= take;
        if (left <= 0) {
            part = (part + 1) % pattern.size();
            left = pattern[part];
        }
    }
    QPolygonF current;
    if (part % 2 == 0)
        current << line[0];
    for (int i = 1; i < line.size(); ++i) {
        QPointF from = line[i - 1];
        const QPointF to = line[i];
        double length = std::hypot(to.x() - from.x(), to.y() - from.y());
        while (length > 0) {
            const double step = std::min(length, left);
            const QPointF at = from + (to - from) * (step / length);
            if (part % 2 == 0)
                current << at;
            length -= step;
            left -= step;
            from = at;
            if (left <= 1e-9) {
                if (part % 2 == 0 && current.size() >= 2)
                    out.push_back(current);
                current.clear();
                part = (part + 1) % pattern.size();
                left = pattern[part];
                if (part % 2 == 0)
                    current << at;
                if (out.size() > size_t(kMostDashes))
                    return {line};
            }
        }
    }
    if (part % 2 == 0 && current.size() >= 2)
        out.push_back(current);
    return out;
}

} // namespace

class CMetaFilePaintEngine : public QPaintEngine {
public:
    CMetaFilePaintEngine(CMetaFileWriter& writer, int cx, int cy)
        : QPaintEngine(QPaintEngine::AllFeatures), m_writer(writer)
    {
        m_beneathScale = std::min(1.0, double(kBeneathSize) / std::max({cx, cy, 1}));
        m_beneath = QImage(std::max(1, int(std::ceil(cx * m_beneathScale))),
                           std::max(1, int(std::ceil(cy * m_beneathScale))), QImage::Format_RGB32);
        m_beneath.fill(Qt::white);
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override
    {
        Flush();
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
        if (flags & DirtyClipEnabled)
            m_clipOn = state.isClipEnabled();
        if (flags & (DirtyClipPath | DirtyClipRegion)) {
            QPainterPath clip;
            if (flags & DirtyClipPath)
                clip = state.transform().map(state.clipPath());
            else
                clip.addRegion(state.transform().map(state.clipRegion()));
            switch (state.clipOperation()) {
            case Qt::NoClip:
                m_hasClip = false;
                break;
            case Qt::IntersectClip:
                m_clip = m_hasClip ? m_clip.intersected(clip) : clip;
                m_hasClip = true;
                break;
            default:
                m_clip = clip;
                m_hasClip = true;
                break;
            }
            m_clipOn = true;
        }
    }

    void drawPath(const QPainterPath& path) override
    {
        QPainterPath device = m_transform.map(path);
        device.setFillRule(path.fillRule());
        const bool clipped = Clipping();
        if (clipped)
            device = device.intersected(m_clip);
        // The SVG reader fills a shape and then strokes it as a second
        // drawing of the same path: a plain fill waits for that stroke, and
        // the two become one figure with both pen and brush.
        if (m_pending && !clipped && m_brush.style() == Qt::NoBrush && m_transform == m_pending->transform &&
            path == m_pending->logical && TryFilledOutline(path, device))
            return;
        Flush();
        if (!clipped && m_pen.style() == Qt::NoPen && m_brush.style() == Qt::SolidPattern) {
            m_pending = Pending{path, device, m_brush, m_opacity, m_transform};
            return;
        }
        FillBrush(path, device, m_brush);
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

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        Flush();
        const QRect part = sr.toAlignedRect().intersected(image.rect());
        if (part.isEmpty())
            return;
        const QRectF target = m_transform.mapRect(r);
        const RECT dest{LONG(std::lround(target.left())), LONG(std::lround(target.top())),
                        LONG(std::lround(target.right())), LONG(std::lround(target.bottom()))};
        if (dest.right <= dest.left || dest.bottom <= dest.top)
            return;
        QImage picture = image.copy(part).convertToFormat(QImage::Format_ARGB32);
        const int longest = std::max(picture.width(), picture.height());
        const int wanted = std::min<int>(kLargestPicture, std::max(dest.right - dest.left, dest.bottom - dest.top));
        if (longest > wanted && wanted > 0)
            picture = picture.scaled(std::max(1, picture.width() * wanted / longest),
                                     std::max(1, picture.height() * wanted / longest), Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation);
        // Translucent pixels: painted where they are more than half
        // covering, left out where less. A picture with holes is written as
        // a mask (its holes white) ANDed in and the picture (its holes
        // black) ORed over it.
        bool holes = false;
        QImage mask(picture.size(), QImage::Format_RGB32);
        QImage colours(picture.size(), QImage::Format_RGB32);
        const double alpha = m_opacity;
        for (int y = 0; y < picture.height(); ++y) {
            const QRgb* src = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            auto* m = reinterpret_cast<QRgb*>(mask.scanLine(y));
            auto* c = reinterpret_cast<QRgb*>(colours.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                const bool shown = qAlpha(src[x]) * alpha >= 128;
                holes |= !shown;
                m[x] = shown ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
                c[x] = shown ? (src[x] | 0xFF000000u) : qRgb(0, 0, 0);
            }
        }
        if (holes) {
            m_writer.StretchDib(dest, mask, SRCAND, true);
            m_writer.StretchDib(dest, colours, SRCPAINT);
        } else {
            m_writer.StretchDib(dest, colours, SRCCOPY);
        }
        ++figures;
        QPainter p(&m_beneath);
        p.scale(m_beneathScale, m_beneathScale);
        p.drawImage(QRectF(target), picture);
        QPainterPath covered;
        covered.addRect(target);
        m_figures.push_back({covered, target, QColor(), false});
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        Flush();
        QPainterPath path;
        path.addText(p, item.font(), item.text());
        QPainterPath device = m_transform.map(path);
        if (Clipping())
            device = device.intersected(m_clip);
        FillBrush(path, device, m_pen.brush());
    }

    int figures = 0;

private:
    bool Clipping() const { return m_hasClip && m_clipOn; }

    // --- What lies beneath ---------------------------------------------------

    // The colour most of the figure's area covers so far (white paper where
    // nothing is recorded) and the share of the area it covers.
    struct Beneath {
        QRgb colour = qRgb(255, 255, 255);
        double share = 1.0;
    };

    Beneath ColoursBeneath(const QPainterPath& device) const
    {
        const QRectF box = QRectF(device.boundingRect().topLeft() * m_beneathScale,
                                  device.boundingRect().bottomRight() * m_beneathScale);
        const QRect area = box.toAlignedRect().intersected(m_beneath.rect());
        if (area.isEmpty())
            return {};
        QImage mask(area.size(), QImage::Format_RGB32);
        mask.fill(Qt::black);
        {
            QPainter p(&mask);
            p.translate(-area.topLeft());
            p.scale(m_beneathScale, m_beneathScale);
            p.fillPath(device, Qt::white);
        }
        QHash<QRgb, int> counts;
        int total = 0;
        for (int y = 0; y < area.height(); ++y) {
            const QRgb* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
            const QRgb* b = reinterpret_cast<const QRgb*>(m_beneath.constScanLine(area.top() + y)) + area.left();
            for (int x = 0; x < area.width(); ++x)
                if (m[x] & 0xFF) {
                    ++counts[b[x] | 0xFF000000u];
                    ++total;
                }
        }
        if (counts.isEmpty())
            return {m_beneath.pixel(area.center()), 1.0};
        Beneath best;
        int most = -1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.value() > most) {
                most = it.value();
                best.colour = it.key();
            }
        }
        best.share = double(most) / total;
        return best;
    }

    QRgb ColourBeneath(const QPainterPath& device) const { return ColoursBeneath(device).colour; }

    void PaintBeneath(const QPainterPath& device, const QColor& colour)
    {
        QPainter p(&m_beneath);
        p.scale(m_beneathScale, m_beneathScale);
        p.fillPath(device, colour);
    }

    // The opaque colour a paint leaves on what is recorded beneath it.
    QColor Laid(const QColor& paint, const QPainterPath& device) const
    {
        if (paint.alpha() >= 255)
            return QColor(paint.red(), paint.green(), paint.blue());
        return Blend(paint, ColourBeneath(device));
    }

    // --- Fills ---------------------------------------------------------------

    // A figure recorded: what it covers and the colour it leaves, unless it
    // is a picture of many colours.
    struct Figure {
        QPainterPath path;
        QRectF box;
        QColor colour;
        bool known = true;
    };

    // A fill waiting for the stroke of the same path.
    struct Pending {
        QPainterPath logical;
        QPainterPath device;
        QBrush brush;
        double opacity = 1.0;
        QTransform transform;
    };

    void Flush()
    {
        if (!m_pending)
            return;
        const Pending p = *m_pending;
        m_pending.reset();
        const double opacity = std::exchange(m_opacity, p.opacity);
        FillBrush(p.logical, p.device, p.brush);
        m_opacity = opacity;
    }

    // The waiting fill and this stroke of the same closed path as one figure
    // with both pen and brush, when both are plain.
    bool TryFilledOutline(const QPainterPath& path, const QPainterPath& device)
    {
        if (m_pen.style() != Qt::SolidLine || m_pen.brush().style() != Qt::SolidPattern)
            return false;
        const QList<QPolygonF> polygons = device.toSubpathPolygons();
        if (polygons.isEmpty())
            return false;
        for (const QPolygonF& polygon : polygons)
            if (polygon.size() < 3 || !polygon.isClosed())
                return false;
        QColor fill = m_pending->brush.color();
        fill.setAlphaF(float(fill.alphaF() * m_pending->opacity));
        QColor line = m_pen.color();
        line.setAlphaF(float(line.alphaF() * m_opacity));
        if (fill.alpha() < 255 || line.alpha() == 0)
            return false;
        m_pending.reset();
        const QPainterPath outline = StrokeOutline(path);
        const QColor laidFill = Laid(fill, device);
        const QColor laidLine = line.alpha() >= 255 ? line : Laid(line, outline);
        Recorded(device, laidFill);
        Recorded(outline, laidLine);
        UsePen(PenStyle(m_pen), PenWidth(), ToColorRef(laidLine));
        UseBrush(kSolid, ToColorRef(laidFill));
        WriteRings(polygons, path.fillRule());
        return true;
    }

    void FillBrush(const QPainterPath& logical, const QPainterPath& device, const QBrush& brush)
    {
        if (brush.style() == Qt::NoBrush || device.isEmpty())
            return;
        const QGradient* g = brush.gradient();
        if (g && (g->type() == QGradient::LinearGradient || g->type() == QGradient::RadialGradient) &&
            g->stops().size() >= 2) {
            FillBands(logical, device, brush, *g);
            return;
        }
        if (const std::optional<QColor> colour = PlainColour(brush, m_opacity))
            FillColour(device, *colour);
    }

    // An opaque fill is written as it is. A translucent one is cut along
    // the figures recorded beneath it, from the top down, and each piece is
    // mixed with the colour of the figure it covers (the paper where it
    // covers none); past kMostPieces pieces the rest is mixed with the
    // colour most of it covers.
    void FillColour(const QPainterPath& device, const QColor& paint)
    {
        if (paint.alpha() == 0 || device.isEmpty())
            return;
        if (paint.alpha() >= 255) {
            WriteSolid(device, QColor(paint.red(), paint.green(), paint.blue()));
            return;
        }
        // Over one colour only (mostly so), there is nothing to cut.
        const Beneath under = ColoursBeneath(device);
        if (under.share >= kOneColour || m_cuts >= kMostCuts) {
            WriteSolid(device, Blend(paint, under.colour));
            return;
        }
        std::vector<Figure> laid;
        QPainterPath rest = device;
        size_t i = m_figures.size();
        for (; i > 0 && !rest.isEmpty() && laid.size() < size_t(kMostPieces); --i) {
            const Figure& below = m_figures[i - 1];
            if (!below.box.intersects(rest.controlPointRect()))
                continue;
            if (m_cuts >= kMostCuts)
                break;
            ++m_cuts;
            const QPainterPath piece = rest.intersected(below.path);
            if (piece.isEmpty())
                continue;
            rest = rest.subtracted(below.path);
            laid.push_back({piece, piece.controlPointRect(),
                            below.known ? Blend(paint, below.colour.rgb()) : Laid(paint, piece), true});
        }
        if (!rest.isEmpty())
            laid.push_back({rest, rest.controlPointRect(), i == 0 ? Blend(paint, qRgb(255, 255, 255)) : Laid(paint, rest),
                            true});
        for (const Figure& f : laid)
            WriteSolid(f.path, f.colour);
    }

    void WriteSolid(const QPainterPath& device, const QColor& colour)
    {
        const QList<QPolygonF> polygons = device.toSubpathPolygons();
        if (polygons.isEmpty())
            return;
        Recorded(device, colour);
        UsePen(kNullPen, 0, 0);
        UseBrush(kSolid, ToColorRef(colour));
        WriteRings(polygons, device.fillRule());
    }

    // Keeps what a figure covers, for the translucent paint laid over it.
    void Recorded(const QPainterPath& device, const QColor& colour, bool known = true)
    {
        PaintBeneath(device, colour);
        m_figures.push_back({device, device.controlPointRect(), colour, known});
    }

    // A gradient as bands of one colour each, as many as its change of
    // colour asks for and no more than kMostBands, each mixed with what lies
    // beneath it.
    void FillBands(const QPainterPath& logical, const QPainterPath& device, const QBrush& brush, const QGradient& g)
    {
        // Gradient space to device: the brush's own transform, the box of the
        // figure for gradients given relative to it, then the painter's.
        // The brush's transform works in the box's space for a gradient in
        // the object's box, and in the figure's own for one in its object
        // mode.
        QTransform toDevice = brush.transform();
        const QRectF b = logical.boundingRect();
        const QTransform objectBox(b.width(), 0, 0, b.height(), b.x(), b.y());
        if (g.coordinateMode() == QGradient::ObjectBoundingMode)
            toDevice = toDevice * objectBox;
        else if (g.coordinateMode() == QGradient::ObjectMode)
            toDevice = objectBox * toDevice;
        toDevice = toDevice * m_transform;
        bool invertible = false;
        const QTransform toGradient = toDevice.inverted(&invertible);
        if (!invertible) {
            if (const std::optional<QColor> colour = PlainColour(brush, m_opacity))
                FillColour(device, *colour);
            return;
        }
        const QGradientStops stops = g.stops();
        const QRectF box = toGradient.map(device).boundingRect();
        auto colourAt = [&](double t) {
            QColor c = StopColour(stops, std::clamp(t, 0.0, 1.0));
            c.setAlphaF(float(c.alphaF() * m_opacity));
            return c;
        };
        // The parameter t runs from 0 to 1 over the gradient; bands cover
        // [lo, hi] of it, and what lies outside takes the end colours.
        std::vector<std::pair<QPainterPath, double>> bands; // shape in gradient space, t
        double lo = 0, hi = 1;
        const double reach = 4 * (std::abs(box.width()) + std::abs(box.height()) + 1);
        if (g.type() == QGradient::LinearGradient) {
            const auto& lg = static_cast<const QLinearGradient&>(g);
            const QPointF s = lg.start(), d = lg.finalStop() - lg.start();
            const double len2 = d.x() * d.x() + d.y() * d.y();
            if (len2 <= 0) {
                FillColour(device, colourAt(1));
                return;
            }
            double tmin = 1e300, tmax = -1e300;
            for (const QPointF& c : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
                const double t = ((c.x() - s.x()) * d.x() + (c.y() - s.y()) * d.y()) / len2;
                tmin = std::min(tmin, t);
                tmax = std::max(tmax, t);
            }
            lo = std::clamp(tmin, 0.0, 1.0);
            hi = std::clamp(tmax, 0.0, 1.0);
            const QPointF n = QPointF(-d.y(), d.x()) * (reach / std::sqrt(len2));
            auto strip = [&](double t0, double t1) {
                QPainterPath p;
                p.moveTo(s + d * t0 - n);
                p.lineTo(s + d * t1 - n);
                p.lineTo(s + d * t1 + n);
                p.lineTo(s + d * t0 + n);
                p.closeSubpath();
                return p;
            };
            const double far = reach * reach / std::sqrt(len2) + 2;
            if (tmin < 0)
                bands.push_back({strip(tmin - far, 0), 0.0});
            const QLineF across = toDevice.map(QLineF(s, s + d));
            const int n0 = BandCount(stops, hi - lo, across.length() * (hi - lo));
            for (int i = 0; i < n0 && hi > lo; ++i) {
                const double t0 = lo + (hi - lo) * i / n0, t1 = lo + (hi - lo) * (i + 1) / n0;
                bands.push_back({strip(t0, t1), (t0 + t1) / 2});
            }
            if (tmax > 1)
                bands.push_back({strip(1, tmax + far), 1.0});
        } else {
            const auto& rg = static_cast<const QRadialGradient&>(g);
            const QPointF c = rg.center();
            const double r = rg.radius();
            if (r <= 0) {
                FillColour(device, colourAt(1));
                return;
            }
            double far = 0;
            for (const QPointF& p : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
                far = std::max(far, std::hypot(p.x() - c.x(), p.y() - c.y()) / r);
            hi = std::min(1.0, far);
            auto disc = [&](double t) {
                QPainterPath p;
                p.addEllipse(c, r * t, r * t);
                return p;
            };
            const QLineF across = toDevice.map(QLineF(c, c + QPointF(r, 0)));
            const int n0 = BandCount(stops, hi, across.length() * hi);
            // Each ring is its disc less the one inside; the innermost is a disc.
            QPainterPath inner;
            for (int i = 0; i < n0; ++i) {
                const double t1 = hi * (i + 1) / n0;
                const QPainterPath outer = disc(t1);
                QPainterPath ring = outer;
                if (i > 0) {
                    ring.addPath(inner);
                    ring.setFillRule(Qt::OddEvenFill);
                }
                bands.push_back({ring, hi * (i + 0.5) / n0});
                inner = outer;
            }
            if (far > 1) {
                QPainterPath rest;
                rest.addRect(box.adjusted(-1, -1, 1, 1));
                rest.addPath(inner);
                rest.setFillRule(Qt::OddEvenFill);
                bands.push_back({rest, 1.0});
            }
        }
        // A linear gradient's bands are long strips across the figure, which
        // Qt's path intersection cuts wrongly at times (with spikes out to
        // their far corners): each is first cut to the figure's box, exactly,
        // as both are convex.
        const bool linear = g.type() == QGradient::LinearGradient;
        const QPolygonF around(device.controlPointRect().adjusted(-1, -1, 1, 1));
        for (const auto& [shape, t] : bands) {
            QPainterPath band = toDevice.map(shape);
            if (linear)
                band = ClipToConvex(band, around);
            QPainterPath piece = device.intersected(band);
            if (!piece.isEmpty())
                FillColour(piece, colourAt(t));
        }
    }

    // As many bands as the change of colour over the span of the gradient
    // asks for, none thinner than kThinnestBand units and no more than
    // kMostBands.
    static int BandCount(const QGradientStops& stops, double span, double units)
    {
        const double change = StopsChange(stops) * std::max(0.0, span);
        const int wide = std::max(1, int(units / kThinnestBand));
        return std::clamp(int(std::ceil(change / kBandStep)), 1, std::min(kMostBands, wide));
    }

    // --- Strokes -------------------------------------------------------------

    // A line much thinner than a pixel of the drawing at its own size
    // (drawings shade with such lines) does not show there; a whole pixel
    // at every size would.
    bool Hairline() const
    {
        if (m_pixel <= 0 || m_pen.isCosmetic())
            return false;
        const double width = m_pen.widthF() * std::sqrt(std::abs(m_transform.determinant()));
        return width < m_pixel * kHairline;
    }

    int PenWidth() const
    {
        const double scale = std::sqrt(std::abs(m_transform.determinant()));
        return m_pen.isCosmetic() ? 1 : std::max(1, int(std::lround(m_pen.widthF() * scale)));
    }

    // The area the pen covers, in device units.
    QPainterPath StrokeOutline(const QPainterPath& logical) const
    {
        QPainterPathStroker stroker;
        stroker.setWidth(std::max(1, PenWidth()));
        stroker.setCapStyle(m_pen.capStyle());
        stroker.setJoinStyle(m_pen.joinStyle());
        stroker.setMiterLimit(m_pen.miterLimit());
        if (m_pen.style() != Qt::SolidLine)
            stroker.setDashPattern(m_pen.dashPattern());
        stroker.setDashOffset(m_pen.dashOffset());
        return stroker.createStroke(m_transform.map(logical));
    }

    void Stroke(const QPainterPath& path)
    {
        if (m_pen.style() == Qt::NoPen)
            return;
        const std::optional<QColor> paint = PlainColour(m_pen.brush(), m_opacity);
        if (!paint || Hairline())
            return;
        const QPainterPath outline = StrokeOutline(path);
        if (Clipping()) {
            // A clipped stroke is the clipped area its pen covers.
            FillColour(outline.intersected(m_clip), *paint);
            return;
        }
        const QColor laid = Laid(*paint, outline);
        Recorded(outline, laid);
        const int width = PenWidth();
        UsePen(PenStyle(m_pen), width, ToColorRef(laid));
        UseBrush(kNullBrush, 0);
        // The dash pattern is in pen widths.
        const double unit = m_pen.isCosmetic() ? 1.0 : std::max(1.0, double(width));
        std::vector<double> pattern;
        if (m_pen.style() != Qt::SolidLine)
            for (qreal d : m_pen.dashPattern())
                pattern.push_back(d * unit);
        for (const QPolygonF& polygon : path.toSubpathPolygons(m_transform)) {
            for (const QPolygonF& piece : Dashes(polygon, pattern, m_pen.dashOffset() * unit)) {
                const std::vector<POINT> line = Points(piece);
                if (line.size() < 2)
                    continue;
                m_writer.Polyline(line);
                ++figures;
            }
        }
    }

    // --- Records -------------------------------------------------------------

    void WriteRings(const QList<QPolygonF>& polygons, Qt::FillRule rule)
    {
        std::vector<std::vector<POINT>> rings;
        for (const QPolygonF& polygon : polygons) {
            std::vector<POINT> ring = Points(polygon);
            if (ring.size() >= 2 && ring.front().x == ring.back().x && ring.front().y == ring.back().y)
                ring.pop_back(); // the figure closes by itself
            if (ring.size() >= 3)
                rings.push_back(std::move(ring));
        }
        if (rings.empty())
            return;
        const int mode = rule == Qt::WindingFill ? kWinding : kAlternate;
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

    // Pens and brushes are made when one with other values is needed; the
    // one they replace is deleted once the new one is selected.
    void UsePen(UINT style, int width, COLORREF colour)
    {
        if (style == kNullPen)
            width = 0, colour = 0;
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
    std::optional<Pending> m_pending;
    std::vector<Figure> m_figures;
    int m_cuts = 0;

public:
    double m_pixel = 0; // units of a pixel of the drawing at its own size; 0 when not known
    QPainterPath m_clip;
    bool m_hasClip = false;
    bool m_clipOn = false;
    QImage m_beneath;
    double m_beneathScale = 1.0;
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
    : m_cx(cx), m_cy(cy), m_writer(cx, cy, unitsPerInch),
      m_engine(std::make_unique<CMetaFilePaintEngine>(m_writer, cx, cy))
{
}

CMetaFileRecorder::~CMetaFileRecorder() = default;

QPaintEngine* CMetaFileRecorder::paintEngine() const { return m_engine.get(); }

int CMetaFileRecorder::FigureCount() const { return m_engine->figures; }

void CMetaFileRecorder::SetPixelSize(double units) { m_engine->m_pixel = units; }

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
