#include "SvgToMetaFile.h"

#include "CDC.h"
#include "CMetaFile.h"
#include "CMetaFileRecorder.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

SvgConversion ConvertSvg(const QByteArray& svg, int maxUnits, int unitsPerInch)
{
    SvgConversion result;
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        result.error = QStringLiteral("not a drawing the SVG reader can read");
        return result;
    }
    QRectF box = renderer.viewBoxF();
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
    {
        QPainter painter(&recorder);
        renderer.render(&painter, QRectF(0, 0, cx, cy));
    }
    result.figures = recorder.FigureCount();
    if (result.figures == 0) {
        result.error = QStringLiteral("nothing in the drawing can be recorded");
        return result;
    }
    result.metafile = recorder.Writer().Bytes();
    return result;
}

QImage DrawMetaFile(const QByteArray& metafile, int size)
{
    MetaFileError error = MetaFileError::None;
    auto mf = CMetaFile::FromPlaceableBytes(metafile, &error);
    if (!mf)
        return {};
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc;
    dc.AttachImage(&image);
    const RECT box = mf->GetBoundingBox();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(box.left, box.top);
    dc.SetWindowExt(box.right - box.left, box.bottom - box.top);
    dc.SetViewportExt(size, size);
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
