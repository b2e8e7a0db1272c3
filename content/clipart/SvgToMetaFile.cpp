#include "SvgToMetaFile.h"

#include "CDC.h"
#include "CMetaFile.h"
#include "CMetaFileRecorder.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <optional>
#include <cmath>

namespace {

// A length of the root element in CSS pixels (96 to the inch); none for a
// length in per cent or that cannot be read.
std::optional<double> CssPixels(QStringView text)
{
    static const struct {
        const char* unit;
        double pixels;
    } units[] = {{"px", 1.0}, {"pt", 96.0 / 72}, {"pc", 16.0}, {"mm", 96.0 / 25.4}, {"cm", 96.0 / 2.54},
                 {"in", 96.0}};
    const QString t = text.trimmed().toString();
    double factor = 1.0;
    QString number = t;
    for (const auto& u : units) {
        if (t.endsWith(QLatin1String(u.unit))) {
            factor = u.pixels;
            number = t.chopped(2);
            break;
        }
    }
    bool ok = false;
    const double v = number.trimmed().toDouble(&ok);
    if (!ok || !(v > 0) || !std::isfinite(v))
        return std::nullopt;
    return v * factor;
}

// The page the root element asks for: its width and height in CSS pixels,
// as browsers and other renderers size it, and where its view box (when it
// has one) goes on that page.
struct CssPage {
    QRectF page;    // empty when the root gives no absolute size
    bool viewBox = false;
    QString aspect; // the root's preserveAspectRatio
};

CssPage PageOf(const QByteArray& svg)
{
    CssPage out;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        out.viewBox = a.hasAttribute(QLatin1String("viewBox"));
        out.aspect = a.value(QLatin1String("preserveAspectRatio")).toString().simplified();
        const std::optional<double> w = CssPixels(a.value(QLatin1String("width")));
        const std::optional<double> h = CssPixels(a.value(QLatin1String("height")));
        if (w && h)
            out.page = QRectF(0, 0, *w, *h);
        break;
    }
    return out;
}

// Where a view box of the given size lands on a page of cx by cy units: as
// large as fits, placed as the alignment says (centred unless told), or
// stretched over the page for "none".
QRectF PlaceViewBox(const QSizeF& view, double cx, double cy, const QString& aspect)
{
    if (aspect.startsWith(QLatin1String("none")) || view.isEmpty())
        return QRectF(0, 0, cx, cy);
    const double k = std::min(cx / view.width(), cy / view.height());
    const double w = view.width() * k, h = view.height() * k;
    double fx = 0.5, fy = 0.5;
    if (aspect.contains(QLatin1String("xMin")))
        fx = 0;
    else if (aspect.contains(QLatin1String("xMax")))
        fx = 1;
    if (aspect.contains(QLatin1String("YMin")))
        fy = 0;
    else if (aspect.contains(QLatin1String("YMax")))
        fy = 1;
    return QRectF((cx - w) * fx, (cy - h) * fy, w, h);
}

} // namespace

SvgConversion ConvertSvg(const QByteArray& svg, int maxUnits, int unitsPerInch)
{
    SvgConversion result;
    // The SVG reader draws what a clip path should hide; such a drawing
    // would be wrong, and is refused.
    if (svg.contains("clip-path=\"url(") || svg.contains("clip-path='url(") || svg.contains("clip-path:url(")) {
        result.error = QStringLiteral("it uses clip paths, which the SVG reader does not apply");
        return result;
    }
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        result.error = QStringLiteral("not a drawing the SVG reader can read");
        return result;
    }
    // The box is the page in CSS pixels when the root gives one: without a
    // view box the user units are those pixels; a view box is fitted onto
    // the page.
    const CssPage css = PageOf(svg);
    if (!css.page.isEmpty() && !css.viewBox)
        renderer.setViewBox(css.page);
    const QRectF view = renderer.viewBoxF();
    QRectF box = css.page.isEmpty() ? view : css.page;
    if (box.isEmpty())
        box = QRectF(QPointF(0, 0), QSizeF(renderer.defaultSize()));
    if (box.isEmpty() || !std::isfinite(box.width()) || !std::isfinite(box.height())) {
        result.error = QStringLiteral("the drawing has no size");
        return result;
    }
    const double scale = maxUnits / std::max(box.width(), box.height());
    const int cx = std::max(1, int(std::lround(box.width() * scale)));
    const int cy = std::max(1, int(std::lround(box.height() * scale)));
    CMetaFileRecorder recorder(cx, cy, unitsPerInch);
    recorder.SetPixelSize(scale); // a CSS pixel, or a user unit of a drawing without a size
    {
        QPainter painter(&recorder);
        renderer.render(&painter, css.viewBox && !css.page.isEmpty() ? PlaceViewBox(view.size(), cx, cy, css.aspect)
                                                                    : QRectF(0, 0, cx, cy));
    }
    result.figures = recorder.FigureCount();
    if (result.figures == 0) {
        result.error = QStringLiteral("nothing in the drawing can be recorded");
        return result;
    }
    result.metafile = recorder.Writer().Bytes();
    return result;
}

QImage DrawMetaFile(const QByteArray& metafile, int size) { return DrawMetaFile(metafile, QSize(size, size)); }

QImage DrawMetaFile(const QByteArray& metafile, QSize size)
{
    MetaFileError error = MetaFileError::None;
    auto mf = CMetaFile::FromPlaceableBytes(metafile, &error);
    if (!mf || size.isEmpty())
        return {};
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc;
    dc.AttachImage(&image);
    const RECT box = mf->GetBoundingBox();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(box.left, box.top);
    dc.SetWindowExt(box.right - box.left, box.bottom - box.top);
    dc.SetViewportExt(size.width(), size.height());
    PlayMetaFile(dc.GetSafeHdc(), mf.get());
    dc.DeleteDC();
    return image;
}

int DrawnPixels(const QByteArray& metafile, int size)
{
    const QImage image = DrawMetaFile(metafile, size);
    if (image.isNull())
        return -1;
    int drawn = 0;
    for (int y = 0; y < size; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < size; ++x)
            drawn += (row[x] & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
    }
    return drawn;
}
