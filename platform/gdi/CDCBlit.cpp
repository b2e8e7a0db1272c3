// Block transfers of the device context: between bitmaps with the ternary
// raster operations, and images onto painter targets.

#include "CDC.h"
#include "DcHelpers.h"
#include "DcState.h"
#include "FastPaths.h"
#include "GdiPath.h"
#include "PrinterDevice.h"
#include "RasterOps.h"
#include "ScanConvert.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

using gdi::DcState;
using namespace gdi::detail;

// --- Block transfers --------------------------------------------------------

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop)
{
    if (!source)
        return PatBlt(x, y, width, height, rop);
    // The source extent in its own logical units follows the destination's
    // extent converted through the source's mapping, as the platform does.
    return StretchBlt(x, y, width, height, source, xSrc, ySrc, width, height, rop);
}

namespace {

// The pixels of a block from corner a to corner b: a negative extent runs
// back from a and holds a's own pixel, as when a picture is mirrored by
// StretchBlt (x = width - 1, extent -width).
QRect MirroredRect(QPoint a, QPoint b)
{
    const int l = b.x() < a.x() ? b.x() + 1 : a.x();
    const int r = b.x() < a.x() ? a.x() + 1 : b.x();
    const int t = b.y() < a.y() ? b.y() + 1 : a.y();
    const int bt = b.y() < a.y() ? a.y() + 1 : b.y();
    if (l >= r || t >= bt)
        return QRect();
    return QRect(QPoint(l, t), QPoint(r - 1, bt - 1));
}

// The source pixel, counted from the source's edge, that the middle of
// destination pixel d falls on at f source pixels per destination pixel.
int SourceOffset(int d, double f)
{
    const double v = (d + 0.5) * f;
    return v < double(INT_MAX) ? int(v) : INT_MAX;
}

// One row of a ternary operation between a source and a destination row of
// equal length, with the same results as gdi::Rop3 pixel by pixel.
void RopRow(DWORD rop, QRgb pattern, const QRgb* src, QRgb* dst, int n)
{
    switch ((rop >> 16) & 0xFF) {
    case 0xCC: // SRCCOPY
        for (int i = 0; i < n; ++i)
            dst[i] = src[i] | 0xFF000000u;
        return;
    case 0x88: // SRCAND
        for (int i = 0; i < n; ++i)
            dst[i] = (src[i] & dst[i]) | 0xFF000000u;
        return;
    case 0xEE: // SRCPAINT
        for (int i = 0; i < n; ++i)
            dst[i] = src[i] | dst[i] | 0xFF000000u;
        return;
    case 0x66: // SRCINVERT
        for (int i = 0; i < n; ++i)
            dst[i] = (src[i] ^ dst[i]) | 0xFF000000u;
        return;
    case 0xAA:
        return;
    default:
        for (int i = 0; i < n; ++i)
            dst[i] = gdi::Rop3(rop, pattern, src[i], dst[i]);
        return;
    }
}

// A row of a pattern operation (no source), as gdi::Rop3 gives it.
void PatRow(DWORD rop, QRgb pattern, QRgb* dst, int n)
{
    switch ((rop >> 16) & 0xFF) {
    case 0x55: // DSTINVERT
        for (int i = 0; i < n; ++i)
            dst[i] = ~dst[i] | 0xFF000000u;
        return;
    case 0xF0: { // PATCOPY
        const QRgb p = pattern | 0xFF000000u;
        for (int i = 0; i < n; ++i)
            dst[i] = p;
        return;
    }
    case 0x00:
        for (int i = 0; i < n; ++i)
            dst[i] = 0xFF000000u;
        return;
    case 0xFF:
        for (int i = 0; i < n; ++i)
            dst[i] = 0xFFFFFFFFu;
        return;
    case 0xAA:
        return;
    default:
        for (int i = 0; i < n; ++i)
            dst[i] = gdi::Rop3(rop, pattern, 0, dst[i]);
        return;
    }
}

} // namespace

bool CDC::FastBlit(const QRect& dest, const QImage& src, const QRect& srcRect, DWORD rop)
{
    if (src.format() != QImage::Format_RGB32 || !src.rect().contains(srcRect) || srcRect.size() != dest.size())
        return false;
    if (QImage* target = GetImage()) {
        if (target->depth() != 32 || target->constBits() == src.constBits())
            return false; // a block onto itself goes through a copy
        const QRgb pattern = ColorToPixel(m_state->brush.lbColor);
        const QRegion clip = ClipToDevice(QRegion(dest));
        const int ox = srcRect.left() - dest.left();
        const int oy = srcRect.top() - dest.top();
        for (const QRect& r : clip) {
            for (int dy = r.top(); dy <= r.bottom(); ++dy) {
                const auto* srow = reinterpret_cast<const QRgb*>(src.constScanLine(dy + oy)) + (r.left() + ox);
                auto* drow = reinterpret_cast<QRgb*>(target->scanLine(dy)) + r.left();
                RopRow(rop, pattern, srow, drow, r.width());
            }
        }
        return true;
    }
    if (!m_painter || ((rop >> 16) & 0xFF) != 0xCC)
        return false;
    const QTransform t = m_painter->transform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx()) || t.dy() != std::round(t.dy()))
        return false;
    // Only the part of the picture that the painter's device and clip can
    // show is drawn.
    QRect visible = dest;
    if (const QPaintDevice* device = m_painter->device())
        visible &= t.inverted().mapRect(QRect(0, 0, device->width(), device->height()));
    if (m_state->hasClip)
        visible &= m_state->clip.boundingRect();
    if (visible.isEmpty())
        return true;
    SavePainter(*m_painter);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter->drawImage(visible.topLeft(), src, visible.translated(srcRect.topLeft() - dest.topLeft()));
    m_painter->restore();
    return true;
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc,
                     int srcWidth, int srcHeight, DWORD rop)
{
    if (!m_hDC)
        return FALSE;
    if (!gdi::Rop3UsesSource(rop))
        return PatBlt(x, y, width, height, rop);
    if (!source || !source->m_hDC)
        return FALSE;
    QImage* srcImage = source->GetImage();
    if (!srcImage)
        return FALSE;
    const QPointF s0 = source->ToDevice(xSrc, ySrc);
    const QPointF s1 = source->ToDevice(xSrc + srcWidth, ySrc + srcHeight);
    const QRect srcRect = MirroredRect(QPoint(RoundToInt(s0.x()), RoundToInt(s0.y())),
                                       QPoint(RoundToInt(s1.x()), RoundToInt(s1.y())));
    // A reversed source is turned here; a reversed destination is turned by
    // StretchImage, so both together cancel out.
    const bool mirrorX = s1.x() < s0.x();
    const bool mirrorY = s1.y() < s0.y();
    if (gdi::UseFast(gdi::kFastBlit) && !mirrorX && !mirrorY) {
        const QPoint d0 = ToDevicePoint(x, y);
        const QPoint d1 = ToDevicePoint(x + width, y + height);
        if (d1.x() >= d0.x() && d1.y() >= d0.y()) {
            const QRect dest = MirroredRect(d0, d1);
            if (dest.isEmpty() || srcRect.isEmpty())
                return srcRect.isEmpty() ? FALSE : TRUE;
            if (FastBlit(dest, *srcImage, srcRect, rop))
                return TRUE;
        }
    }
    QImage part = srcImage->copy(srcRect);
    if (mirrorX || mirrorY)
        part = part.mirrored(mirrorX, mirrorY);
    const RECT dest{x, y, x + width, y + height};
    return StretchImage(part, dest, part.rect(), rop);
}

BOOL CDC::StretchImage(const QImage& image, const RECT& destLogical, const QRect& srcRect, DWORD rop)
{
    if (!m_hDC || image.isNull() || srcRect.isEmpty())
        return FALSE;
    const QPoint d0 = ToDevicePoint(destLogical.left, destLogical.top);
    const QPoint d1 = ToDevicePoint(destLogical.right, destLogical.bottom);
    const QRect dest = MirroredRect(d0, d1);
    if (dest.isEmpty())
        return TRUE;
    const bool mirrorX = d1.x() < d0.x(), mirrorY = d1.y() < d0.y();
    const QImage src = image.convertToFormat(QImage::Format_RGB32);
    const QRgb pattern = ColorToPixel(m_state->brush.lbColor);
    if (QImage* target = GetImage()) {
        const QRegion clip = ClipToDevice(QRegion(dest));
        const double fx = double(srcRect.width()) / dest.width();
        const double fy = double(srcRect.height()) / dest.height();
        if (gdi::UseFast(gdi::kFastBlit)) {
            // The same source pixel for each destination column and row as
            // below, looked up once per column instead of per pixel; only the
            // columns the clip lets through (a destination far larger than
            // the device, a damaged page's, costs no more than the device).
            const QRect span = clip.boundingRect();
            std::vector<int> columns(size_t(std::max(span.width(), 0)));
            for (int dx = span.left(); dx <= span.right(); ++dx) {
                const int rx0 = dx - dest.left();
                const int rx = mirrorX ? dest.width() - 1 - rx0 : rx0;
                const int sx = std::clamp(srcRect.left() + SourceOffset(rx, fx), srcRect.left(), srcRect.right());
                columns[size_t(dx - span.left())] = sx < 0 || sx >= src.width() ? -1 : sx;
            }
            const bool copy = ((rop >> 16) & 0xFF) == 0xCC;
            for (const QRect& r : clip) {
                for (int dy = r.top(); dy <= r.bottom(); ++dy) {
                    int ry = dy - dest.top();
                    if (mirrorY)
                        ry = dest.height() - 1 - ry;
                    const int sy = std::clamp(srcRect.top() + SourceOffset(ry, fy), srcRect.top(), srcRect.bottom());
                    if (sy < 0 || sy >= src.height())
                        continue;
                    const auto* srow = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
                    auto* drow = reinterpret_cast<QRgb*>(target->scanLine(dy));
                    const int* col = columns.data() - span.left();
                    for (int dx = r.left(); dx <= r.right(); ++dx) {
                        const int sx = col[dx];
                        if (sx < 0)
                            continue;
                        drow[dx] = copy ? (srow[sx] | 0xFF000000u) : gdi::Rop3(rop, pattern, srow[sx], drow[dx]);
                    }
                }
            }
            return TRUE;
        }
        for (const QRect& r : clip) {
            for (int dy = r.top(); dy <= r.bottom(); ++dy) {
                int ry = dy - dest.top();
                if (mirrorY)
                    ry = dest.height() - 1 - ry;
                const int sy = std::clamp(srcRect.top() + SourceOffset(ry, fy), srcRect.top(), srcRect.bottom());
                if (sy < 0 || sy >= src.height())
                    continue;
                const auto* srow = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
                auto* drow = reinterpret_cast<QRgb*>(target->scanLine(dy));
                for (int dx = r.left(); dx <= r.right(); ++dx) {
                    int rx = dx - dest.left();
                    if (mirrorX)
                        rx = dest.width() - 1 - rx;
                    const int sx = std::clamp(srcRect.left() + SourceOffset(rx, fx), srcRect.left(), srcRect.right());
                    if (sx < 0 || sx >= src.width())
                        continue;
                    drow[dx] = gdi::Rop3(rop, pattern, srow[sx], drow[dx]);
                }
            }
        }
        return TRUE;
    }
    if (!m_painter)
        return FALSE;
    // A painter cannot combine with what is under it: the masking operations
    // are drawn as the colours they let through (white is clear for AND,
    // black for OR), which is what the masked fills rely on; an inverted copy
    // is drawn inverted, and every other operation as a plain copy.
    const DWORD table = (rop >> 16) & 0xFF;
    QImage piece;
    if (table == 0x88 || table == 0xEE) {
        // The source's part (black beyond the source), turned, in one pass
        // with the clear colour made transparent, its colour kept: a
        // printer's encoder blends the picture's edges with it.
        const bool inside = src.rect().contains(srcRect);
        const QImage from = inside ? src : src.copy(srcRect);
        const QRect part = inside ? srcRect : from.rect();
        const QRgb clear = table == 0x88 ? 0xFFFFFFFFu : 0xFF000000u;
        const int w = part.width();
        const int h = part.height();
        piece = QImage(w, h, QImage::Format_ARGB32);
        for (int yy = 0; yy < h; ++yy) {
            const auto* srow =
                reinterpret_cast<const QRgb*>(from.constScanLine(part.top() + (mirrorY ? h - 1 - yy : yy))) +
                part.left();
            auto* drow = reinterpret_cast<QRgb*>(piece.scanLine(yy));
            for (int xx = 0; xx < w; ++xx) {
                const QRgb pixel = srow[mirrorX ? w - 1 - xx : xx] | 0xFF000000u;
                drow[xx] = pixel == clear ? pixel & 0x00FFFFFFu : pixel;
            }
        }
    } else {
        piece = src.copy(srcRect).mirrored(mirrorX, mirrorY);
        if (table == 0x33)
            piece.invertPixels();
    }
    if (IsPrintJobPainter(*m_painter))
        piece = m_printJob->Shared(piece);
    SavePainter(*m_painter);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter->drawImage(QRectF(dest), piece);
    m_painter->restore();
    return TRUE;
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    if (!m_hDC)
        return FALSE;
    const QRect dest = DeviceRect(ToDevicePoint(x, y), ToDevicePoint(x + width, y + height));
    if (dest.isEmpty())
        return TRUE;
    if (QImage* target = GetImage()) {
        const QRegion clip = ClipToDevice(QRegion(dest));
        const bool hatched = m_state->brush.lbStyle == BS_HATCHED;
        const QRgb colour = ColorToPixel(m_state->brush.lbColor);
        const QRgb bk = ColorToPixel(m_state->bkColour);
        if (!hatched && gdi::UseFast(gdi::kFastBlit)) {
            for (const QRect& r : clip)
                for (int yy = r.top(); yy <= r.bottom(); ++yy)
                    PatRow(rop, colour, reinterpret_cast<QRgb*>(target->scanLine(yy)) + r.left(), r.width());
            return TRUE;
        }
        for (const QRect& r : clip) {
            for (int yy = r.top(); yy <= r.bottom(); ++yy) {
                auto* row = reinterpret_cast<QRgb*>(target->scanLine(yy));
                for (int xx = r.left(); xx <= r.right(); ++xx) {
                    QRgb pat = colour;
                    if (hatched && !gdi::HatchBit(int(m_state->brush.lbHatch), xx, yy))
                        pat = bk;
                    row[xx] = gdi::Rop3(rop, pat, 0, row[xx]);
                }
            }
        }
        return TRUE;
    }
    if (!m_painter)
        return FALSE;
    const DWORD table = (rop >> 16) & 0xFF;
    SavePainter(*m_painter);
    if (table == 0x55) {
        if (m_painter->paintEngine() && m_painter->paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
            m_painter->setCompositionMode(QPainter::RasterOp_NotDestination);
            m_painter->fillRect(dest, Qt::white);
        }
    } else if (table == 0x00) {
        m_painter->fillRect(dest, Qt::black);
    } else if (table == 0xFF) {
        m_painter->fillRect(dest, Qt::white);
    } else if (table == 0xF0 && HasBrush()) {
        PainterApplyState(*m_painter, false, true);
        m_painter->fillRect(dest, m_painter->brush());
    }
    m_painter->restore();
    return TRUE;
}
