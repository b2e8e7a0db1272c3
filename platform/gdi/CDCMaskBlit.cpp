// A picture put through a mask in one pass over the destination, or, as the
// reference, in the four block transfers it stands for.

#include "CDC.h"
#include "FastPaths.h"

namespace {

// Whether the context maps its logical (0, 0) to (w, h) one to one onto the
// device pixels from (0, 0): a picture read from its own top-left pixel.
bool ReadsFromOrigin(const CDC& dc, int w, int h)
{
    return dc.ToDevice(0, 0) == QPointF(0, 0) && dc.ToDevice(w, h) == QPointF(w, h);
}

// One row of the picture put through the mask: the destination's pixels
// where the mask is white, the picture's where it is black. It stays a
// function of its own: inlined into the blit's loops the row is no longer
// vectorised by the compiler, and runs a few times slower.
[[gnu::noinline]] void MaskRow(QRgb* d, const QRgb* m, const QRgb* p, int count)
{
    for (int i = 0; i < count; ++i)
        d[i] = (((d[i] & m[i]) | (p[i] & ~m[i])) & 0x00FFFFFFu) | 0xFF000000u;
}

} // namespace

BOOL CDC::BlitThroughMask(int x, int y, int width, int height, CDC* picture, CDC* mask)
{
    if (!m_hDC || !picture || !mask || !picture->m_hDC || !mask->m_hDC)
        return FALSE;
    const QImage* pictureImage = picture->GetImage();
    const QImage* maskImage = mask->GetImage();
    QImage* target = GetImage();
    if (gdi::UseFast(gdi::kFastBlit) && target && pictureImage && maskImage && width > 0 && height > 0 &&
        target->depth() == 32 && pictureImage->format() == QImage::Format_RGB32 &&
        maskImage->format() == QImage::Format_RGB32 && target->constBits() != pictureImage->constBits() &&
        target->constBits() != maskImage->constBits() && pictureImage->rect().contains(QRect(0, 0, width, height)) &&
        maskImage->rect().contains(QRect(0, 0, width, height)) && ReadsFromOrigin(*picture, width, height) &&
        ReadsFromOrigin(*mask, width, height)) {
        const QPoint d0 = ToDevicePoint(x, y);
        const QPoint d1 = ToDevicePoint(x + width, y + height);
        if (d1 - d0 == QPoint(width, height)) {
            const QRect dest(d0, QSize(width, height));
            uchar* const bits = target->bits();
            const qsizetype stride = target->bytesPerLine();
            for (const QRect& r : ClipToDevice(QRegion(dest))) {
                for (int dy = r.top(); dy <= r.bottom(); ++dy) {
                    const int sy = dy - dest.top();
                    const int sx = r.left() - dest.left();
                    MaskRow(reinterpret_cast<QRgb*>(bits + dy * stride) + r.left(),
                            reinterpret_cast<const QRgb*>(maskImage->constScanLine(sy)) + sx,
                            reinterpret_cast<const QRgb*>(pictureImage->constScanLine(sy)) + sx, r.width());
                }
            }
            return TRUE;
        }
    }
    // The reference: the four transfers, the mask and picture put back
    // afterwards (the kept copies share their pixels until written).
    QImage* maskPixels = mask->GetImage();
    QImage* picturePixels = picture->GetImage();
    if (!maskPixels || !picturePixels)
        return FALSE;
    const QImage savedMask = *maskPixels;
    const QImage savedPicture = *picturePixels;
    const BOOL done = BitBlt(x, y, width, height, mask, 0, 0, SRCAND);
    if (done) {
        mask->PatBlt(0, 0, width, height, DSTINVERT);
        picture->BitBlt(0, 0, width, height, mask, 0, 0, SRCAND);
        BitBlt(x, y, width, height, picture, 0, 0, SRCPAINT);
    }
    *maskPixels = savedMask;
    *picturePixels = savedPicture;
    return done;
}
